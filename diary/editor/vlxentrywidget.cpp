/*
 * Shows one row of the document's report model in form fields and table views, and carries the
 * edits made there back to the models. actionGoto loads a report: it cuts the links to the report
 * being left, reverts it, points the mapper at the new row and lets bindSubTables attach the
 * models of the visible tab page. Changes come back through dataChangedHandler, which sets dirty
 * and notes them in the field journal. Because loading discards whatever was not submitted,
 * actionAskForSubmit has to run before a move if the edits are to be kept. m_currentRow is -1
 * while no report is shown, and the methods test it, or document, before they touch a model.
 */
#include "diary/editor/vlxentrywidget.h"

#include "diary/document/connectionfile.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/fieldjournal.h"
#include "diary/document/helpers.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdatawidgetmapper.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/document/wlevent.h"
#include "diary/document/wleventscontroller.h"
#include "diary/editor/vlxcompleter.h"
#include "diary/editor/vlxpickerlineedit.h"
#include "diary/widgets/flatbuttonfocus.h"
#include "diary/widgets/wholetextlineedits.h"
#include "platform/ui/messagebox.h"

#include <QDir>
#include <QLocale>
#include <QSqlError>
#include <QSqlRecord>

#include <algorithm>
#include <initializer_list>
#include <iterator>

// Shared by the whole program and filled by the editor's constructor, so it is empty until an
// editor has been built.
QStringList tabTitles;

namespace {

// Column size modes of VLXTableView::setColumnSize.
enum EntryColumnSizeMode { FixedPixels = 0, PercentOfRest = 2 };

// One visible column of a sub-table. Columns of the model without such a rule stay hidden, as
// bindSubTables hides all of them before it shows these.
struct EntryColumnRule {
    const char *field;
    int mode;
    // Read according to mode: pixels or a percentage. The percentages of a table need not add up
    // to 100; those of the delays are 40, 40 and 10.
    int value;
};

// One sub-table of the report: its view, the document's model of it, the add slot and the visible columns.
struct EntrySubTable {
    // A pointer to a member of the form, not to a widget, so one constant table serves any editor;
    // ui.*table.view gives the view of the editor at hand.
    VLXTableView *Ui_VLXEntryWidgetClass::*view;
    VLXDocument::EntryModel kind;
    // Connected to the view's add button in the constructor; it has to be a member that code
    // outside the class may name, as the table stands outside it.
    void (VLXEntryWidget::*addSlot)();
    QVector<EntryColumnRule> columns;
};

// CurrentChanged is left out, so moving through the cells does not open an editor by itself. Kept
// as an int and turned back into EditTriggers where it is set.
constexpr int EditingTriggers = QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed;

// A view the user cannot edit in, such as the report list: it holds no edit to commit.
bool editsNothing(const QWidget *widget)
{
    // The cast gives null for a widget that is no item view and also for no widget at all; both
    // answer false, so actionAskForSubmit then takes the focus.
    const auto *view = qobject_cast<const QAbstractItemView *>(widget);
    return view && view->editTriggers() == QAbstractItemView::NoEditTriggers;
}

// In the order of binding, submitting and reverting.
const EntrySubTable entrySubTables[] = {
    {&Ui_VLXEntryWidgetClass::entrydataAttendees, VLXDocument::EntryAttendee,
     &VLXEntryWidget::slot_entrydataAttendees_addButtonClicked,
     {{"company_id", PercentOfRest, 50}, {"comment", PercentOfRest, 50}}},
    {&Ui_VLXEntryWidgetClass::entrydataWorkforce, VLXDocument::EntryWorkforce,
     &VLXEntryWidget::slot_entrydataWorkforce_addButtonClicked,
     {{"company_id", PercentOfRest, 30},
      {"comment", PercentOfRest, 30},
      {"person_count", FixedPixels, 30},
      {"person_type", PercentOfRest, 40},
      {"man_hours", FixedPixels, 70}}},
    {&Ui_VLXEntryWidgetClass::entrydataDelay, VLXDocument::EntryDelay,
     &VLXEntryWidget::slot_entrydataDelay_addButtonClicked,
     {{"description", PercentOfRest, 40}, {"company_id", PercentOfRest, 40}, {"date", PercentOfRest, 10}}},
    {&Ui_VLXEntryWidgetClass::entrydataObstruction, VLXDocument::EntryObstruction,
     &VLXEntryWidget::slot_entrydataObstruction_addButtonClicked,
     {{"description", PercentOfRest, 40}, {"company_id", PercentOfRest, 40}, {"date", PercentOfRest, 10}}},
    {&Ui_VLXEntryWidgetClass::entrydataDfcy, VLXDocument::EntryDfcy,
     &VLXEntryWidget::slot_entrydataDfcy_addButtonClicked,
     {{"description", PercentOfRest, 40}, {"company_id", PercentOfRest, 40}, {"date", PercentOfRest, 10}}},
    {&Ui_VLXEntryWidgetClass::entrydataAcceptance, VLXDocument::EntryAcceptance,
     &VLXEntryWidget::slot_entrydataAcceptance_addButtonClicked,
     {{"description", PercentOfRest, 50}, {"company_id", PercentOfRest, 50}}},
    {&Ui_VLXEntryWidgetClass::entrydataDirective, VLXDocument::EntryDirective,
     &VLXEntryWidget::slot_entrydataDirective_addButtonClicked,
     {{"description", PercentOfRest, 50}, {"company_id", PercentOfRest, 50}}},
    {&Ui_VLXEntryWidgetClass::entrydataAuxiliaryService, VLXDocument::EntryAuxiliaryservice,
     &VLXEntryWidget::slot_entrydataAuxiliaryService_addButtonClicked,
     {{"description", PercentOfRest, 50}, {"company_id", PercentOfRest, 50}}},
    {&Ui_VLXEntryWidgetClass::entrydataConstructionMeasures, VLXDocument::EntryConstructionmeasure,
     &VLXEntryWidget::slot_entrydataConstructionMeasures_addButtonClicked,
     {{"description", PercentOfRest, 18},
      {"timefrom", PercentOfRest, 14},
      {"timeto", PercentOfRest, 14},
      {"location", PercentOfRest, 18},
      {"kks", PercentOfRest, 18},
      {"company_id", PercentOfRest, 18}}},
    {&Ui_VLXEntryWidgetClass::entrydataConstructionMaterial, VLXDocument::EntryConstructionmaterial,
     &VLXEntryWidget::slot_entrydataConstructionMaterial_addButtonClicked,
     {{"company_id", PercentOfRest, 17},
      {"material", PercentOfRest, 21},
      {"quantity", FixedPixels, 60},
      {"unit", FixedPixels, 60},
      {"process", PercentOfRest, 12},
      {"note", PercentOfRest, 14},
      {"material_temperature", FixedPixels, 35},
      {"conditions", PercentOfRest, 12},
      {"workflow", PercentOfRest, 12},
      {"document", PercentOfRest, 12}}},
    {&Ui_VLXEntryWidgetClass::entrydataScheduledDelivery, VLXDocument::EntryScheduleddelivery,
     &VLXEntryWidget::slot_entrydataScheduledDelivery_addButtonClicked,
     {{"deliverynumber", PercentOfRest, 10},
      {"deliveryindex", PercentOfRest, 10},
      {"deliverydate", PercentOfRest, 20},
      {"company_id", PercentOfRest, 20},
      {"comment", PercentOfRest, 20},
      {"document", PercentOfRest, 20}}},
    {&Ui_VLXEntryWidgetClass::entrydataTelephoneNotice, VLXDocument::EntryTelephoneNotice,
     &VLXEntryWidget::slot_entrydataTelephoneNotice_addButtonClicked,
     {{"description", PercentOfRest, 42}, {"company_id", PercentOfRest, 42}, {"time", PercentOfRest, 16}}},
    {&Ui_VLXEntryWidgetClass::entrydataConcern, VLXDocument::EntryConcern,
     &VLXEntryWidget::slot_entrydataConcern_addButtonClicked,
     {{"description", PercentOfRest, 60}, {"company_id", PercentOfRest, 40}}},
    {&Ui_VLXEntryWidgetClass::entrydataEquipment, VLXDocument::EntryEquipment,
     &VLXEntryWidget::slot_entrydataEquipment_addButtonClicked,
     {{"equipment", PercentOfRest, 20},
      {"operating_zone", PercentOfRest, 21},
      {"company_id", PercentOfRest, 20},
      {"entry_time", FixedPixels, 50},
      {"exit_time", FixedPixels, 50},
      {"operating_time", FixedPixels, 60},
      {"downtime", FixedPixels, 60},
      {"downtime_reasons", PercentOfRest, 22},
      {"comment", PercentOfRest, 17}}},
};

// The kinds of the report's models that the editor submits and reverts.
QVector<VLXDocument::EntryModel> subTableKinds()
{
    // Built from entrySubTables, so a sub-table added there is also noted in the field journal
    // without a second list to maintain.
    QVector<VLXDocument::EntryModel> kinds;
    for (const EntrySubTable &table : entrySubTables)
        kinds << table.kind;
    return kinds;
}

// The suggestion list of a free field: all in table 14, stored as the category's simple list.
template <typename Edit>
struct EntryCompleterField {
    // A member pointer as in EntrySubTable. The template parameter is the widget class, because
    // line edits and text edits receive their completer in different ways.
    Edit *Ui_VLXEntryWidgetClass::*edit;
    int regIdx;
    // Only marked for translation here; the constructor passes it through tr(). The context given
    // in the marks has to stay the class name, or tr() finds no translation.
    const char *category;
    // Runs from 1 to 9 over the two arrays below without a repeat.
    int columnId;
};

constexpr int EntryCompleterTable = 14;

const EntryCompleterField<VLXCompleterLineEdit> weatherCompleters[] = {
    {&Ui_VLXEntryWidgetClass::entrydataEnvWeather1, 0, QT_TRANSLATE_NOOP("VLXEntryWidget", "Witterung Bewölkung"), 1},
    {&Ui_VLXEntryWidgetClass::entrydataEnvWeather2, 0, QT_TRANSLATE_NOOP("VLXEntryWidget", "Witterung Niederschlag"),
     2},
    {&Ui_VLXEntryWidgetClass::entrydataEnvWeather3, 0, QT_TRANSLATE_NOOP("VLXEntryWidget", "Witterung Wind"), 3},
};

const EntryCompleterField<VLXSpellCheckerCompleterTextEdit> textCompleters[] = {
    {&Ui_VLXEntryWidgetClass::entrydataDeficiencies, 2, QT_TRANSLATE_NOOP("VLXEntryWidget", "Mängel"), 4},
    {&Ui_VLXEntryWidgetClass::entrydataProgress, 0, QT_TRANSLATE_NOOP("VLXEntryWidget", "Leistungsstand"), 5},
    {&Ui_VLXEntryWidgetClass::entrydataTests, 3, QT_TRANSLATE_NOOP("VLXEntryWidget", "Prüfungen"), 6},
    {&Ui_VLXEntryWidgetClass::entrydataIntervention, 4, QT_TRANSLATE_NOOP("VLXEntryWidget", "Eingriffe"), 7},
    {&Ui_VLXEntryWidgetClass::entrydataSpecialIncident, 0, QT_TRANSLATE_NOOP("VLXEntryWidget", "Vorkommnisse"), 8},
    {&Ui_VLXEntryWidgetClass::entrydataNotice, 3, QT_TRANSLATE_NOOP("VLXEntryWidget", "Notizen"), 9},
};

} // namespace

// Builds the form and makes the connections that last as long as the editor. Those that depend on
// a document or a report are made in slotDocumentOpened, actionGoto and bindSubTables.
VLXEntryWidget::VLXEntryWidget(QWidget *parent)
    : QWidget(parent)
{
    // Has to come first: it creates the widgets that the rest of the constructor reaches through
    // ui, and it connects the slots named on_object_signal.
    ui.setupUi(this);
    takeWholeTextsInside(this);
    FlatButtonFocus::showInside(this);

    // The list is global, so without clearing it a second editor would append its captions behind
    // those of the first, and tabTitle would still answer with the old ones.
    tabTitles.clear();
    for (int page = 0; page < ui.tabWidget->count(); ++page)
        tabTitles << ui.tabWidget->tabText(page);

    // There is no document yet, so this leaves the title empty and locks the fields.
    updateGui();

    for (const EntrySubTable &table : entrySubTables)
        connect(ui.*table.view, &VLXTableView::signalButtonAddClicked, this, table.addSlot);
    connect(ui.entrydataConstructionMaterialSample, &QCheckBox::stateChanged, this,
            &VLXEntryWidget::slot_entrydataConstructionMaterialSample_stateChanged);
    connect(ui.entrydataPrintNotice, &QCheckBox::stateChanged, this,
            &VLXEntryWidget::slot_entrydataPrintNotice_stateChanged);
    connect(ui.entrydataPrintTelephoneNotice, &QCheckBox::stateChanged, this,
            &VLXEntryWidget::slot_entrydataPrintTelephoneNotice_stateChanged);
    connect(ui.pushButtonSave, &QPushButton::clicked, this, &VLXEntryWidget::actionSubmit);
    connect(ui.entrydataWorkforce, &VLXTableView::mouseClick4TimeRecording, this,
            &VLXEntryWidget::slot_entrydataWorkforce_startTimeRecording);
    // Qt calls slots in the order of their connection, so the page's tables are bound before the
    // head count is taken from the workforce model.
    connect(ui.tabWidget, &QTabWidget::currentChanged, this, &VLXEntryWidget::bindSubTables);
    connect(ui.tabWidget, &QTabWidget::currentChanged, this, &VLXEntryWidget::updateWorkforceCount);

    for (const EntrySubTable &table : entrySubTables) {
        VLXTableView *view = ui.*table.view;
        view->setEditTriggers(QAbstractItemView::EditTriggers(EditingTriggers));
        view->setDragEnabled(true);
        view->setAcceptDrops(true);
        view->setDropIndicatorShown(true);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
    }

    for (const auto &field : weatherCompleters) {
        VLXCompleterLineEdit *edit = ui.*field.edit;
        // The line edits take the parameters and build their completer themselves; the text edits
        // below are handed a finished one.
        edit->setCompleterId(field.regIdx, tr(field.category), EntryCompleterTable, QString(), field.columnId);
        edit->createCompleter();
    }
    for (const auto &field : textCompleters) {
        VLXSpellCheckerCompleterTextEdit *edit = ui.*field.edit;
        edit->setCompleter(
            new VLXCompleter(field.regIdx, tr(field.category), EntryCompleterTable, QString(), field.columnId, edit));
    }

    // The chosen row of the report list arrives as this event in customEvent. The destructor ends
    // the subscription.
    WlEventsController::instance()->subscribe(this, ReportChosenEvent);

    // Edits are committed by the callers of actionAskForSubmit, never by the user.
    for (QPushButton *button : {ui.pushButtonSave, ui.pushButtonRevert}) {
        button->setEnabled(false);
        button->hide();
    }
}

VLXEntryWidget::~VLXEntryWidget()
{
    WlEventsController::instance()->unsubscribe(this);
}

int VLXEntryWidget::currentRow() const
{
    return m_currentRow;
}

QString VLXEntryWidget::tabTitle(int index)
{
    // value() rather than at(): a negative or too large index, or a call before an editor exists,
    // gives an empty string instead of an assertion.
    return tabTitles.value(index);
}

// Reads the id through m_currentRow, so it names another report as soon as that changes. It uses
// document unchecked; callers test it first.
int VLXEntryWidget::currentEntryId() const
{
    return document->modelEntryAll()->value(m_currentRow, IdField).toInt();
}

int VLXEntryWidget::entryCount() const
{
    return document ? document->modelEntryAll()->rowCount() : 0;
}

// Element i belongs to entrySubTables[i], and a table without a model yet keeps its place as null.
// actionGoto relies on this to find the view of each model.
QVector<VLXSqlTableModel *> VLXEntryWidget::subTableModels(int entryId) const
{
    QVector<VLXSqlTableModel *> models;
    for (const EntrySubTable &table : entrySubTables)
        models << document->existingEntryModel(table.kind, entryId);
    return models;
}

// Reached in two ways: by the document's entryModelMade signal when a model is made later, and
// directly from actionGoto for models that exist already. The unique connection keeps a model met
// both ways from reporting each change twice.
void VLXEntryWidget::followEntryModel(VLXDocument::EntryModel kind, int entryId, VLXSqlTableModel *model)
{
    // The order matters: currentEntryId reads the document. Models of another report are passed
    // over, or their changes would mark the shown report as changed.
    if (!document || m_currentRow == -1 || entryId != currentEntryId())
        return;
    // Only kinds in entrySubTables are followed, as actionGoto disconnects only those when the
    // report is left.
    const bool subTable = std::any_of(std::begin(entrySubTables), std::end(entrySubTables),
                                      [kind](const EntrySubTable &table) { return table.kind == kind; });
    if (subTable)
        connect(model, &QAbstractItemModel::dataChanged, this, &VLXEntryWidget::dataChangedHandler,
                Qt::UniqueConnection);
}

// Starts from the state without a report, so that the first load has nothing to revert. The mapper
// made here lives until slotDocumentClosed deletes it.
void VLXEntryWidget::slotDocumentOpened(VLXDocument *openedDocument)
{
    document = openedDocument;
    connect(document, &VLXDocument::entryModelMade, this, &VLXEntryWidget::followEntryModel, Qt::UniqueConnection);
    connect(document->fieldJournal(), &FieldJournal::refused, this, &VLXEntryWidget::showFieldJournalRefused,
            Qt::UniqueConnection);
    mapper = new VLXDataWidgetMapper(this);
    // With -1 actionGoto skips its leaving branch. Otherwise it would call actionRevert, which
    // discards the field journal before it could be restored below.
    m_currentRow = -1;
    mapEntryFields();
    // The report whose left fields a crashed diary kept beside its working copy is shown with them, as it was left.
    FieldJournal *journal = document->fieldJournal();
    // The row is -1 when the journal names no report; a negative row, also for a report no longer
    // found, opens the first report instead.
    const int leftRow = journal->takenUpEntry() > 0 ? document->modelEntryAll()->rowById(journal->takenUpEntry()) : -1;
    if (leftRow < 0) {
        actionToFirst();
        return;
    }
    moveTo(leftRow);
    // Has to follow the move: the left fields go on top of the loaded report, and loading
    // afterwards would overwrite them.
    journal->restore();
}

void VLXEntryWidget::slotDocumentClosed(VLXDocument *)
{
    // The document deletes its models next, and the views let go of them then: the report is neither reverted
    // nor unbound view by view, which would only read and rebuild what is going away.
    delete mapper;
    // updateGui and updateWorkforceCount test this pointer, so it must not be left pointing at the
    // deleted mapper.
    mapper = nullptr;
    m_currentRow = -1;
    document = nullptr;
    dirty = false;
    // Only after mapper and document are null, so that it clears the title and the head count and
    // locks the fields without reading a model.
    updateGui();
    emit currentRowChanged(m_currentRow);
}

// Needs the mapper and the document, so slotDocumentOpened calls it after setting both. It is done
// once per document; a change of report only moves the mapper's row.
void VLXEntryWidget::mapEntryFields()
{
    VLXAllEntryTableModel *entries = document->modelEntryAll();
    mapper->setModel(entries);
    // A field writes its value into the model when it loses the focus or Enter is pressed.
    // actionAskForSubmit depends on this when it takes the focus away.
    mapper->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
    // Each row names the widget property the mapper reads and writes. The text edits need
    // plainText spelled out, as the default property of a QTextEdit is its HTML.
    const struct {
        QWidget *widget;
        const char *column;
        const char *property;
    } mappings[] = {
        {ui.entrydataInspectionDate, "inspection_date", "date"},
        {ui.entrydataInspectionTimeFrom, "inspection_time_from", "time"},
        {ui.entrydataInspectionTimeTo, "inspection_time_to", "time"},
        {ui.entrydataEnvTime, "env_time", "time"},
        {ui.entrydataEnvWeather1, "env_weather1", "text"},
        {ui.entrydataEnvWeather2, "env_weather2", "text"},
        {ui.entrydataEnvWeather3, "env_weather3", "text"},
        {ui.entrydataEnvTemperature, "env_temperature", "text"},
        {ui.entrydataEnvHumidity, "env_humidity", "text"},
        {ui.entrydataProgress, "progress", "plainText"},
        {ui.entrydataDeficiencies, "deficiencies", "plainText"},
        {ui.entrydataTests, "tests", "plainText"},
        {ui.entrydataIntervention, "interventions", "plainText"},
        {ui.entrydataSpecialIncident, "special_incidents", "plainText"},
        {ui.entrydataNotice, "notice", "plainText"},
        {ui.entrydataConstructionMaterialSample, "construction_material_sample", "checked"},
        {ui.entrydataPrintTelephoneNotice, "print_telephone_notice", "checked"},
        {ui.entrydataPrintNotice, "print_notice", "checked"},
    };
    // Columns are looked up by name, so their order in the table does not matter here.
    for (const auto &mapping : mappings)
        mapper->addMapping(mapping.widget, entries->fieldIndex(QLatin1String(mapping.column)), mapping.property);
}

void VLXEntryWidget::actionGoto(int row, int tab)
{
    // Taken before the revert and the loading and put back at the end, so that merely turning the
    // pages does not mark the document as modified.
    const bool modified = documentModified;

    if (m_currentRow != -1 && document) {
        // The models of the report being left, disconnected before any other report's are asked for.
        const int leftId = currentEntryId();
        // Cut before the revert below, whose dataChanged signals would otherwise mark the report
        // as changed and write to the field journal.
        disconnect(document->modelEntryAll(), nullptr, this, nullptr);
        const QVector<VLXSqlTableModel *> left = subTableModels(leftId);
        for (int i = 0; i < left.size(); ++i) {
            if (!left.at(i))
                continue;
            disconnect(left.at(i), nullptr, this, nullptr);
            // The disconnect above removes only links to the editor. This one goes from the model
            // to the view, so it is cut separately, or the model of the left report could still
            // move the view's current cell.
            disconnect(left.at(i), QOverload<QModelIndex>::of(&VLXSqlTableModel::setItemFocus),
                       ui.*entrySubTables[i].view, &QAbstractItemView::setCurrentIndex);
        }
        // Has to run while m_currentRow still names the report being left, as it finds the models
        // to revert through it.
        actionRevert();
    }

    // With five reports, rows 0 to 4 are taken; 5 or -7 become -1. Without a document entryCount
    // is 0, so the result is -1 and the branch that uses the mapper is not entered.
    m_currentRow = row >= 0 && row < entryCount() ? row : -1;

    if (m_currentRow == -1) {
        // The fields keep what they showed; updateGui locks them.
        for (const EntrySubTable &table : entrySubTables)
            (ui.*table.view)->setModel(nullptr);
    } else {
        mapper->setCurrentIndex(m_currentRow);
        connect(document->modelEntryAll(), &QAbstractItemModel::dataChanged, this,
                &VLXEntryWidget::dataChangedHandler, Qt::UniqueConnection);
        // The models made so far; the others join as they are made, when their page is first shown.
        const int entryId = currentEntryId();
        // Connected here and not in bindSubTables, so that changes in models whose page is hidden
        // count as well.
        for (const EntrySubTable &table : entrySubTables) {
            if (VLXSqlTableModel *model = document->existingEntryModel(table.kind, entryId))
                followEntryModel(table.kind, entryId, model);
        }
        // Callers count pages from 1: tab 3 shows page 2. The default -1 keeps the page that is
        // open.
        if (tab >= 1 && tab <= 7)
            ui.tabWidget->setCurrentIndex(tab - 1);
        // Called directly because currentChanged fires only when the page really changes. If it
        // did fire, this second run finds the models in place and skips those views.
        bindSubTables();
    }

    dirty = false;
    updateGui();
    emit currentRowChanged(m_currentRow);

    // Loading and reverting are no change of the document.
    documentModified = modified;
}

// Runs after each load and each change of page. It may be repeated at will, as a view that already
// has the right model is left alone.
void VLXEntryWidget::bindSubTables()
{
    if (!document || m_currentRow == -1)
        return;
    // The views of the page shown get the report's models, made where needed; those of hidden pages get them,
    // and the models are made, once their page is shown, so that a report opens without reading or laying out
    // what nobody sees.
    const int entryId = currentEntryId();
    QWidget *page = ui.tabWidget->currentWidget();
    for (const EntrySubTable &table : entrySubTables) {
        VLXTableView *view = ui.*table.view;
        // Asks for any depth of nesting, so a view inside a group box or splitter of the page
        // counts as shown.
        const bool shown = page->isAncestorOf(view);
        // entryModel makes a missing model, existingEntryModel answers null instead; the choice
        // between them is what puts off the reading for hidden pages.
        VLXSqlTableModel *model = shown ? document->entryModel(table.kind, entryId)
                                        : document->existingEntryModel(table.kind, entryId);
        // Setting the same model again would lose the selection and lay out the columns anew. It
        // also keeps a hidden view bound that was shown earlier for this report.
        if (view->model() == model)
            continue;
        if (!shown) {
            // Lets go of the model of the report left before; the view gets the new one when its
            // page is shown.
            view->setModel(nullptr);
            continue;
        }
        view->setModel(model);
        // Everything is hidden first, so columns without a rule, such as keys, do not appear.
        // Sizes are set in a second loop, once all visible columns are known, and applied at the
        // end.
        view->hideAllColumns();
        for (const EntryColumnRule &column : table.columns)
            view->setFieldHidden(QLatin1String(column.field), false);
        for (const EntryColumnRule &column : table.columns)
            view->setColumnSize(QLatin1String(column.field), column.mode, column.value);
        view->adjustColumnWidths();
        view->setSortingEnabled(false);
        // Lets the model choose the view's current cell. actionGoto removes this link when the
        // report is left.
        connect(model, QOverload<QModelIndex>::of(&VLXSqlTableModel::setItemFocus), view,
                &QAbstractItemView::setCurrentIndex, Qt::UniqueConnection);
    }
}

// Writes the fields and all models made for the report, then clears dirty and the field journal
// only if everything was taken. After a failure both stay, so the next actionAskForSubmit tries
// again.
bool VLXEntryWidget::actionSubmit()
{
    if (!document)
        return true;
    // Every model is submitted; the first failure is shown once and keeps the report marked as changed.
    QSqlError failure;
    const auto submit = [&failure](VLXSqlTableModel *model) {
        // The submit stands first in the condition, so it runs for each model even after an
        // earlier one failed; only storing the error is skipped then.
        if (!model->submitAllLogged() && !failure.isValid())
            failure = model->lastError();
    };
    // Moves the fields' values into the report model first; otherwise the submit after it would
    // miss what is still only in the widgets.
    mapper->submit();
    submit(document->modelEntryAll());
    for (VLXSqlTableModel *model : subTableModels(currentEntryId())) {
        // A null entry is a table whose model was not made yet, so it holds no edits.
        if (model)
            submit(model);
    }
    // Submitting can reset the model, which costs the mapper its row; this sets it again and
    // refills the fields.
    mapper->setCurrentIndex(m_currentRow);
    const QString refusal = failure.isValid() ? diskRefusal(failure) : QString();
    // Set on every submit, so it is true only if the last one failed at the working copy's file
    // and not at a statement.
    m_editsRefusedByWorkingCopy = !refusal.isEmpty();
    if (failure.isValid()) {
        showSubmitFailure(failure, refusal);
    } else {
        dirty = false;
        document->fieldJournal()->discard();
    }
    updateGui();
    return !failure.isValid();
}

// Decides which box showSubmitFailure shows: an empty answer means that the database refused the
// statement, any other text is the reason of the file or disk.
QString VLXEntryWidget::diskRefusal(const QSqlError &failure) const
{
    // The disk's own error where the working copy fails, which SQLite may not name.
    const QString disk = document->workingCopyFailure();
    return disk.isEmpty() ? ConnectionFile::fileFailure(VLXDocument::database(), failure) : disk;
}

void VLXEntryWidget::showSubmitFailure(const QSqlError &failure, const QString &diskRefusal)
{
    if (diskRefusal.isEmpty()) {
        showSqlError(failure, QStringLiteral("VLXEntryWidget"), QStringLiteral("actionSubmit"), __LINE__);
        return;
    }
    // The three texts are filled in by one arg() call, so a percent sign with a digit in a path or
    // reason is not taken for a place marker.
    platform::ui::MessageBox::critical(
        this, tr("Speicher-Fehler"),
        tr("Die Änderungen am Bericht konnten nicht in die Arbeitskopie %1 geschrieben werden: %2\n\n"
           "Sie bleiben im Bericht stehen. Speichern und Drucken sind erst wieder möglich, wenn sie geschrieben "
           "werden konnten. %3")
            .arg(QDir::toNativeSeparators(document->filepath_working_copy()), diskRefusal,
                 document->saveAsWhileDiskFails()),
        QMessageBox::Ok);
}

// Called by the journal's refused signal. An empty keptAt means that the second place failed too,
// so the input exists only in the widgets and models, and the box is a critical one.
void VLXEntryWidget::showFieldJournalRefused(const QString &reason, const QString &keptAt)
{
    if (!document)
        return;
    const QString file = QDir::toNativeSeparators(document->filepath());
    const QString beside = QDir::toNativeSeparators(WorkingCopy::fieldJournalOf(document->filepath_working_copy()));
    if (keptAt.isEmpty()) {
        platform::ui::MessageBox::critical(
            this, tr("Speicher-Fehler"),
            tr("Die Eingaben im Bericht konnten nicht in %1 gesichert werden: %2\n\nAuch im Ordner des Benutzers "
               "konnten sie nicht gesichert werden. Sie sind nur im Bericht erhalten, bis er gespeichert wird.")
                .arg(beside, reason),
            QMessageBox::Ok);
        return;
    }
    platform::ui::MessageBox::warning(
        this, tr("Speicher-Fehler"),
        tr("Die Eingaben im Bericht konnten nicht in %1 gesichert werden: %2\n\nSie werden stattdessen in %3 "
           "gesichert und beim nächsten Öffnen der Datei %4 wieder angeboten, auch nach einem Absturz oder wenn das "
           "Dokument ohne Speichern geschlossen wird.")
            .arg(beside, reason, QDir::toNativeSeparators(keptAt), file),
        QMessageBox::Ok);
}

// Takes back the edits of the sub-tables and of the report model and refills the fields. It also
// serves actionGoto, which has cut the change signals before, and the revert button, where they
// are still connected.
void VLXEntryWidget::actionRevert()
{
    if (!document)
        return;
    for (VLXSqlTableModel *model : subTableModels(currentEntryId())) {
        if (model)
            model->revertAll();
    }
    document->modelEntryAll()->revertAll();
    mapper->setCurrentIndex(m_currentRow);
    // dirty and the journal are cleared after the reverts: where the models are still connected,
    // their dataChanged signals run dataChangedHandler, which would set both again.
    dirty = false;
    document->fieldJournal()->discard();
    updateGui();
}

bool VLXEntryWidget::actionAskForSubmit()
{
    // Reset before the early return, so that an old refusal is not reported for a call that
    // submitted nothing.
    m_editsRefusedByWorkingCopy = false;
    if (!mapper || !document || m_currentRow == -1)
        return true;
    // The field being edited loses the focus, so the mapper commits it into the model, and a cell its editor. A
    // view that edits nothing keeps it: taken away and given back, it would be painted anew twice.
    if (!editsNothing(window()->focusWidget()))
        setFocus();
    // Checked after the focus has moved and before the submit, as only then has the last field or
    // cell tried to hand over its text.
    if (!datesAndTimesRead())
        return false;
    // The commit above runs dataChangedHandler at once, so dirty already counts the field just
    // left. An unchanged report writes nothing.
    return !dirty || actionSubmit();
}

// Left empty on purpose: QWidget's own handler would call update() and repaint the editor.
void VLXEntryWidget::focusInEvent(QFocusEvent *)
{
}

void VLXEntryWidget::focusOutEvent(QFocusEvent *)
{
}

// Stops at the first text that cannot be read, so the user gets one box and the focus stays at
// that place.
bool VLXEntryWidget::datesAndTimesRead()
{
    for (VLXPickerLineEdit *field : std::initializer_list<VLXPickerLineEdit *>{
             ui.entrydataInspectionDate, ui.entrydataInspectionTimeFrom, ui.entrydataInspectionTimeTo,
             ui.entrydataEnvTime}) {
        // Disabled fields are passed over: in a finished report the user could not correct them
        // and would be stuck.
        if (field->isEnabled() && !field->checkText())
            return false;
    }
    for (const EntrySubTable &table : entrySubTables) {
        if (!(ui.*table.view)->cellsCommitted())
            return false;
    }
    return true;
}

// Receives the changes of the report model and of the shown report's sub-table models alike, and
// tells them apart by the sender.
void VLXEntryWidget::dataChangedHandler(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    const auto *model = qobject_cast<const QSqlTableModel *>(sender());
    // The entry table holds all reports, so the current row has to lie in the changed range: with
    // row 3 current, a change of rows 2 to 4 counts, one of row 5 does not. Sub-table models
    // always count, as only those of the shown report are connected.
    const bool ofReport = !model || model->tableName() != QLatin1String("entry")
                          || (m_currentRow >= topLeft.row() && m_currentRow <= bottomRight.row());
    if (ofReport) {
        dirty = true;
        // A field or cell left; a crash from now on loses nothing of it.
        if (document && m_currentRow != -1)
            document->fieldJournal()->noteChange(currentEntryId(), subTableKinds());
    }
    // Also for another report's change; it only reads again what it shows, and the head count
    // follows the edited workforce.
    updateGui();
}

// Derives title, lock and buttons from the present state alone, so it may be called at any time,
// also without a document.
void VLXEntryWidget::updateGui()
{
    QString title;
    // Locked unless a current report says otherwise, so the fields take no input that would have
    // no row to go to.
    bool locked = true;
    if (mapper && document) {
        if (m_currentRow == -1) {
            title = tr("<b>Kein Bericht ausgewählt.</b>");
        } else {
            const QSqlRecord record = document->modelEntryAll()->record(m_currentRow);
            locked = record.value(QStringLiteral("locked")).toBool();
            const QString number = record.value(QStringLiteral("number")).toString();
            const QDate date = record.value(QStringLiteral("inspection_date")).toDate();
            // The arguments go to the markers in rising order: the number to %0, the date to %1.
            title = tr("<b>Baubericht %0 vom %1.</b>").arg(number, QLocale().toString(date, QLocale::ShortFormat));
        }
    }
    ui.labelEntryInfo->setText(title);
    setEditable(!locked);
    // Finishing takes a report; a finished one may be finished again, which changes nothing.
    ui.pushButtonFinish->setEnabled(mapper && document && m_currentRow != -1);
    updateWorkforceCount();
}

void VLXEntryWidget::setEditable(bool editable)
{
    // Posted on every call, also when the state did not change, so receivers have to bear repeats.
    WlEventsController::instance()->post(ReportEditableEvent, editable);
    // The table views are missing from this list: they are not disabled but set up one by one
    // below, where a finished report loses drag, drop and selection.
    const std::initializer_list<QWidget *> fields = {
        ui.entrydataInspectionDate,   ui.entrydataInspectionTimeFrom, ui.entrydataInspectionTimeTo,
        ui.entrydataEnvWeather1,      ui.entrydataEnvTemperature,     ui.entrydataEnvWeather2,
        ui.entrydataEnvHumidity,      ui.entrydataEnvWeather3,        ui.entrydataEnvTime,
        ui.pushButtonPhotos1,         ui.entrydataProgress,           ui.entrydataDeficiencies,
        ui.pushButtonPhotos2,         ui.pushButtonPhotos3,           ui.entrydataTests,
        ui.entrydataIntervention,     ui.entrydataSpecialIncident,    ui.entrydataNotice,
        ui.entrydataConstructionMaterialSample, ui.entrydataPrintTelephoneNotice, ui.entrydataPrintNotice};
    for (QWidget *widget : fields)
        widget->setEnabled(editable);
    for (const EntrySubTable &table : entrySubTables) {
        VLXTableView *view = ui.*table.view;
        view->setDragEnabled(editable);
        view->setAcceptDrops(editable);
        view->setDropIndicatorShown(editable);
    }
    for (const EntrySubTable &table : entrySubTables) {
        VLXTableView *view = ui.*table.view;
        if (editable) {
            view->setEditTriggers(QAbstractItemView::EditTriggers(EditingTriggers));
            view->setSelectionMode(QAbstractItemView::SingleSelection);
            view->setSelectionBehavior(QAbstractItemView::SelectRows);
        } else {
            view->setEditTriggers(QAbstractItemView::AllEditTriggers);
            view->setSelectionMode(QAbstractItemView::NoSelection);
        }
    }
}

// Adds up the person counts from the model and not from the database, so edits not yet submitted
// are included.
void VLXEntryWidget::updateWorkforceCount()
{
    // The old number must not stay beside an empty title, so the label is cleared first.
    if (!mapper || !document || m_currentRow == -1) {
        ui.labelWorkforceCount->setText(QString());
        return;
    }
    // Counted when its page is shown, which reads the report's workforce for its table anyway.
    if (!ui.tabWidget->currentWidget()->isAncestorOf(ui.labelWorkforceCount))
        return;
    VLXSqlTableModel *workforce = document->modelEntryWorkforce(currentEntryId());
    // An SQL model can read its rows in portions, so its plain rowCount() may fall short of the
    // table and the sum would be too small.
    const int rows = rowCountFetched(workforce);
    int persons = 0;
    // An empty or unreadable count adds 0: rows with 4, nothing and 3 give 7 persons.
    for (int row = 0; row < rows; ++row)
        persons += workforce->value(row, QStringLiteral("person_count")).toInt();
    ui.labelWorkforceCount->setText(tr("%1 Personen").arg(persons, 0, 10));
}

// Connected by its name in setupUi. The question is asked here and not in actionRevert, because
// actionGoto calls that one without wanting a box.
void VLXEntryWidget::on_pushButtonRevert_clicked()
{
    if (platform::ui::MessageBox::question(this, tr("Änderungen verwerfen"),
                                           tr("Möchten Sie die Änderungen tatsächlich verwerfen?"),
                                           QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
        != QMessageBox::No)
        actionRevert();
}
