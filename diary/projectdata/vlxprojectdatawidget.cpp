/*
 * Carries a project's data between the open document and three tabs of widgets. An opened document
 * is only noted at first; the first show or exec() binds it, filling the fields through tables
 * that pair column names with widgets. Edits to the fields wait in the widgets until
 * actionSubmit() writes them back through the same tables, while actionRevert() reads the document
 * again. The output formats take another path: each control changes the process-wide value at once
 * and redraws a preview, OK saves those values, and Cancel loads the saved ones back.
 */
#include "diary/projectdata/vlxprojectdatawidget.h"

#include "diary/document/companyoutputformats.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/projectdata/allcompanymodel.h"
#include "diary/projectdata/companyoutputformatsettings.h"
#include "diary/widgets/lineeditwidth.h"
#include "diary/widgets/newrowrefusalbox.h"
#include "diary/widgets/wholetextlineedits.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/modaldialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPair>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QTextEdit>
#include <QVector>

namespace {

// Pairs a column name of the project row with its widget. Loading, storing and clearing all loop
// over these tables, so a field added to one of them takes part in all three.
template <typename Widget>
using Bindings = QVector<QPair<const char *, Widget *>>;

// The columns of the project row and the widgets that show them.
Bindings<QLineEdit> lineBindings(const Ui_VLXProjectDataWidgetClass &ui)
{
    // The first name of each pair must be the column's exact name: it goes unchanged to
    // valueById() and setValueById(), and to the lookup of a new project's starting texts.
    return {{"name", ui.lineEditProjectname},           {"projectnumber", ui.lineEditProjectNumber},
            {"headline_left", ui.lineEditHeadlineLeft}, {"headline_center", ui.lineEditHeadlineCenter},
            {"headline_right", ui.lineEditHeadlineRight}, {"footer_left", ui.lineEditFooterLeft},
            {"footer_center", ui.lineEditFooterCenter}, {"footer_right", ui.lineEditFooterRight}};
}

Bindings<QCheckBox> checkBindings(const Ui_VLXProjectDataWidgetClass &ui)
{
    // Each box is stored as a bool. The first one is treated apart when a document closes: it
    // keeps its tick while the others are cleared.
    return {{"display_empty_categories", ui.checkBoxEmptyCategories},
            {"show_projectname", ui.cb_projectname},
            {"show_projectnumber", ui.cb_projectnumber},
            {"show_headleft", ui.cb_headleft},
            {"show_headcenter", ui.cb_headcenter},
            {"show_headright", ui.cb_headright},
            {"show_footerleft", ui.cb_footleft},
            {"show_footercenter", ui.cb_footcenter},
            {"show_footerright", ui.cb_footright},
            {"show_projectaddress", ui.cb_projectaddress},
            {"show_projectdescription", ui.cb_projectdescription},
            {"show_address1", ui.cb_address1},
            {"show_address2", ui.cb_address2},
            {"show_address3", ui.cb_address3}};
}

// The contents of each tab in a scroll area of its own, so that the dialog keeps its size where they are taller;
// the tab keeps its widgets and names.
void scrollTabContents(QTabWidget *tabs)
{
    // The order of steps matters: setLayout() on the new widget takes the layout, and the widgets
    // it manages, away from the tab. Only then is the tab without a layout and able to accept the
    // outer one; a widget that still has a layout refuses a second.
    for (int index = 0; index < tabs->count(); ++index) {
        QWidget *tab = tabs->widget(index);
        QLayout *layout = tab->layout();
        auto *contents = new QWidget;
        contents->setLayout(layout);
        auto *area = new QScrollArea;
        area->setFrameShape(QFrame::NoFrame);
        // Lets the contents grow with the area, so that they fill a tab that is larger than they
        // need and scroll only in one that is smaller.
        area->setWidgetResizable(true);
        area->setWidget(contents);
        auto *outer = new QVBoxLayout(tab);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(area);
    }
}

Bindings<QTextEdit> textBindings(const Ui_VLXProjectDataWidgetClass &ui)
{
    // These are read back as plain text, so any formatting in the editors is not stored.
    return {{"projectaddress", ui.te_projectaddress}, {"projectdescription", ui.te_projectdescription}};
}

Bindings<QComboBox> participantBindings(const Ui_VLXProjectDataWidgetClass &ui)
{
    // These columns hold company ids, not texts, so loading and storing translate between an id
    // and a row of the combo box through allCompanyModel.
    return {{"address1", ui.combo_address1}, {"address2", ui.combo_address2}, {"address3", ui.combo_address3}};
}

// The preview of a format: the plain fields, then the two that may stand in brackets, sharing one pair when both
// do; two blanks between the fields.
QString formatPreview(const QVector<int> &plainFields, int a, bool aInBrackets, int b, bool bInBrackets)
{
    // The list is indexed by field number. QList::value() gives an empty text for a number outside
    // it, so an unknown field shows nothing instead of failing.
    const QStringList values = VLXProjectDataWidget::formatExampleCompany();
    const QString separator = QStringLiteral("  ");
    QString text;
    for (int field : plainFields) {
        // 0 is the empty choice. Skipping it before the separator is added keeps blanks from
        // piling up: fields 0 and 3 give "Berger", without leading blanks.
        if (field == 0)
            continue;
        if (!text.isEmpty())
            text += separator;
        text += values.value(field);
    }
    // True while a bracket opened for a still waits for its closing partner, which is how b knows
    // whether to join that pair or start its own.
    bool open = false;
    if (a != 0) {
        if (!text.isEmpty())
            text += separator;
        if (aInBrackets) {
            text += QLatin1Char('(');
            open = true;
        }
        text += values.value(a);
        // When both are to be bracketed the pair stays open for b. With a = 4 and b = 1, both in
        // brackets, the result is "(Berger Planung GmbH,  Architekt)"; with only a in brackets it
        // is "(Berger Planung GmbH)  Architekt".
        if (aInBrackets && !bInBrackets) {
            text += QLatin1Char(')');
            open = false;
        }
    }
    if (b != 0) {
        if (!text.isEmpty())
            text += open ? QStringLiteral(",  ") : separator;
        // Reached with no open bracket when a is empty or stands without brackets; b then gets a
        // pair of its own.
        if (bInBrackets && !open)
            text += QLatin1Char('(');
        text += values.value(b);
        if (bInBrackets)
            text += QLatin1Char(')');
    } else if (open) {
        // Both were to be bracketed but b is the empty choice, so the pair left open for it is
        // closed here: a = 4 and b = 0 give "(Berger Planung GmbH)".
        text += QLatin1Char(')');
    }
    return text;
}

// A live row carries the number of its list as category, its frozen copy the negative of it.
// companyFiltersWide() compares the models' filter texts with the wide ones character by
// character, so filters have to be set from these constants.
const char *const NarrowFilter1 = "category = '1'";
const char *const NarrowFilter2 = "category = '2'";
const char *const WideFilter1 = "category = '1' OR category = '-1'";
const char *const WideFilter2 = "category = '2' OR category = '-2'";

} // namespace

// Builds the dialog without a document and leaves it disabled until slotDocumentOpened(). accepted
// and rejected are tied to storing and reverting, so the button handlers need only call accept()
// or reject().
VLXProjectDataWidget::VLXProjectDataWidget(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
{
    ui.setupUi(this);
    takeWholeTextsInside(this);
    scrollTabContents(ui.tabWidget);
    setEnabled(false);
    // Each field shows the text a new project starts with whole.
    const QMap<QString, QVariant> newProject = VLXDocument::newProjectRow();
    for (const auto &binding : lineBindings(ui))
        binding.second->setMinimumWidth(
            lineEditWidthFor(binding.second, newProject.value(QLatin1String(binding.first)).toString()));
    ui.tableViewCompanies1->setSortingEnabled(true);
    ui.tableViewCompanies2->setSortingEnabled(true);
    connect(this, &QDialog::accepted, this, &VLXProjectDataWidget::actionSubmit);
    connect(this, &QDialog::rejected, this, &VLXProjectDataWidget::actionRevert);
    connect(ui.pbPrint, &QPushButton::clicked, this, &VLXProjectDataWidget::sl_printProjectData);
    connect(ui.tabWidget, &QTabWidget::currentChanged, this, &VLXProjectDataWidget::slot_tabChanged);

    // The main window makes this dialog before any document: the formats are in force from here on.
    loadFormat2Settings();
    loadFormat1Settings();
    // The choosers need their entries before the stored indexes are set, since a combo box cannot
    // select a row it does not have.
    const QStringList titles = companyOutputFieldTitles();
    for (QComboBox *chooser : {ui.cbxFormat2Field1, ui.cbxFormat2Field2, ui.cbxFormat2Field3, ui.cbxFormat2Field4,
                               ui.cbxFormat1Field1, ui.cbxFormat1Field2, ui.cbxFormat1Field3})
        chooser->addItems(titles);
    setFormat2Controls();
    setFormat1Controls();
    // Connected only now: filling an empty combo box selects row 0 and signals the change, which
    // would overwrite the formats just loaded with the empty choice.
    connectFormatControls();
    updateFormat2Preview();
    updateFormat1Preview();
}

VLXProjectDataWidget::~VLXProjectDataWidget() = default;

void VLXProjectDataWidget::setCurrentTab(int tab)
{
    // Tabs are chosen by their page widget, so the numbers callers pass do not depend on the order
    // of the pages.
    if (tab == 0)
        ui.tabWidget->setCurrentWidget(ui.tab_projectdata);
    else if (tab == 1)
        ui.tabWidget->setCurrentWidget(ui.tab_companylist);
    else
        ui.tabWidget->setCurrentWidget(ui.tab_company_output_format);
}

QStringList VLXProjectDataWidget::formatExampleCompany()
{
    static QStringList exampleCompanyValues;
    // The texts are translated once and then kept. The order must match companyOutputFieldTitles()
    // entry for entry, with index 0 empty for the "- leer -" choice.
    if (exampleCompanyValues.isEmpty()) {
        exampleCompanyValues = QStringList{QString(),
                                           tr("Architekt"),
                                           tr("Jana"),
                                           tr("Berger"),
                                           tr("Berger Planung GmbH"),
                                           tr("Lindenweg 12"),
                                           tr("54321"),
                                           tr("Talheim"),
                                           tr("Tel. 01234 56789"),
                                           tr("Fax 01234 56780"),
                                           tr("Mobil 0170 1234567"),
                                           tr("j.berger@example.org")};
    }
    return exampleCompanyValues;
}

QStringList VLXProjectDataWidget::companyOutputFieldTitles()
{
    // The position in this list is the field number the formats hold, as the choosers' row is used
    // directly as the value. Reordering it would change the meaning of formats already saved.
    return {tr("- leer -"), tr("Typ") + QLatin1Char('/') + tr("Gewerk"), tr("Vorname"), tr("Nachname"), tr("Firma"),
            tr("Straße"),   tr("PLZ"),   tr("Stadt"),  tr("Telefon"), tr("Fax"), tr("Handy"), tr("E-Mail")};
}

void VLXProjectDataWidget::loadFormat2Settings()
{
    loadCompanyOutputFormat2();
}

void VLXProjectDataWidget::loadFormat1Settings()
{
    loadCompanyOutputFormat1();
}

void VLXProjectDataWidget::saveFormat2Settings()
{
    saveCompanyOutputFormat2();
}

void VLXProjectDataWidget::saveFormat1Settings()
{
    saveCompanyOutputFormat1();
}

void VLXProjectDataWidget::setFormat2Controls()
{
    // Once the controls are connected, a control that changes here calls its slot, which writes
    // the same value back and redraws the preview; one that already shows the value signals
    // nothing.
    ui.cbxFormat2Field1->setCurrentIndex(companyOutputFormat2FieldIdx1());
    ui.cbxFormat2Field2->setCurrentIndex(companyOutputFormat2FieldIdx2());
    ui.cbxFormat2Field3->setCurrentIndex(companyOutputFormat2FieldIdx3());
    ui.cbxFormat2Field4->setCurrentIndex(companyOutputFormat2FieldIdx4());
    ui.chbxFormat2Field3InBrackets->setChecked(companyOutputFormat2Field3InBrackets());
    ui.chbxFormat2Field4InBrackets->setChecked(companyOutputFormat2Field4InBrackets());
}

void VLXProjectDataWidget::setFormat1Controls()
{
    ui.cbxFormat1Field1->setCurrentIndex(companyOutputFormat1FieldIdx1());
    ui.cbxFormat1Field2->setCurrentIndex(companyOutputFormat1FieldIdx2());
    ui.cbxFormat1Field3->setCurrentIndex(companyOutputFormat1FieldIdx3());
    ui.chbxFormat1Field2InBrackets->setChecked(companyOutputFormat1Field2InBrackets());
    ui.chbxFormat1Field3InBrackets->setChecked(companyOutputFormat1Field3InBrackets());
}

void VLXProjectDataWidget::connectFormatControls()
{
    // In Qt 5 currentIndexChanged also exists with a text argument, so the int form has to be
    // picked explicitly.
    const auto indexChanged = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(ui.cbxFormat2Field1, indexChanged, this, &VLXProjectDataWidget::slot_updateCompanyOutputFormat2FieldIdx1);
    connect(ui.cbxFormat2Field2, indexChanged, this, &VLXProjectDataWidget::slot_updateCompanyOutputFormat2FieldIdx2);
    connect(ui.cbxFormat2Field3, indexChanged, this, &VLXProjectDataWidget::slot_updateCompanyOutputFormat2FieldIdx3);
    connect(ui.cbxFormat2Field4, indexChanged, this, &VLXProjectDataWidget::slot_updateCompanyOutputFormat2FieldIdx4);
    connect(ui.chbxFormat2Field3InBrackets, &QCheckBox::stateChanged, this,
            &VLXProjectDataWidget::slot_updateCompanyOutputFormat2Field3InBrackets);
    connect(ui.chbxFormat2Field4InBrackets, &QCheckBox::stateChanged, this,
            &VLXProjectDataWidget::slot_updateCompanyOutputFormat2Field4InBrackets);
    connect(ui.cbxFormat1Field1, indexChanged, this, &VLXProjectDataWidget::slot_updateCompanyOutputFormat1FieldIdx1);
    connect(ui.cbxFormat1Field2, indexChanged, this, &VLXProjectDataWidget::slot_updateCompanyOutputFormat1FieldIdx2);
    connect(ui.cbxFormat1Field3, indexChanged, this, &VLXProjectDataWidget::slot_updateCompanyOutputFormat1FieldIdx3);
    connect(ui.chbxFormat1Field2InBrackets, &QCheckBox::stateChanged, this,
            &VLXProjectDataWidget::slot_updateCompanyOutputFormat1Field2InBrackets);
    connect(ui.chbxFormat1Field3InBrackets, &QCheckBox::stateChanged, this,
            &VLXProjectDataWidget::slot_updateCompanyOutputFormat1Field3InBrackets);
}

void VLXProjectDataWidget::syncFormatControls()
{
    // The previews are redrawn explicitly afterwards, because controls that already show the right
    // value send no signal that would do it.
    setFormat2Controls();
    setFormat1Controls();
    updateFormat2Preview();
    updateFormat1Preview();
}

void VLXProjectDataWidget::updateFormat2Preview()
{
    ui.ldtFormat2Example->setText(formatPreview({companyOutputFormat2FieldIdx1(), companyOutputFormat2FieldIdx2()},
                                                companyOutputFormat2FieldIdx3(), companyOutputFormat2Field3InBrackets(),
                                                companyOutputFormat2FieldIdx4(),
                                                companyOutputFormat2Field4InBrackets()));
}

void VLXProjectDataWidget::updateFormat1Preview()
{
    ui.ldtFormat1Example->setText(formatPreview({companyOutputFormat1FieldIdx1()}, companyOutputFormat1FieldIdx2(),
                                                companyOutputFormat1Field2InBrackets(),
                                                companyOutputFormat1FieldIdx3(),
                                                companyOutputFormat1Field3InBrackets()));
}

void VLXProjectDataWidget::slotDocumentOpened(VLXDocument *document)
{
    // Only pointers are taken here. Clearing m_bound makes the next show fill the dialog from this
    // document; a dialog already on screen gets no show event, so it is bound at once.
    projectDocument = document;
    companiesModel1 = document->modelCompany1();
    companiesModel2 = document->modelCompany2();
    m_bound = false;
    resetCompanySortMemory();
    setEnabled(true);
    if (isVisible())
        bindDocument();
}

void VLXProjectDataWidget::bindDocument()
{
    // Both exec() and showEvent() call this, so the second call for the same document must do
    // nothing. Without a document there is nothing to bind.
    if (!projectDocument || m_bound)
        return;
    m_bound = true;
    setUpCompanyList(ui.tableViewCompanies1, companiesModel1);
    // List 1 asks its own question before a row goes.
    ui.tableViewCompanies1->setDeleteOnButton(false);
    setUpCompanyList(ui.tableViewCompanies2, companiesModel2);
    // Has to exist before showDocument(), which asks it for the row of each participant.
    allCompanyModel = new AllCompanyModel(this, VLXDocument::database());
    for (const auto &binding : participantBindings(ui)) {
        binding.second->setModel(allCompanyModel);
        binding.second->setModelColumn(1);
    }
    // Comes after the views and combo boxes have their models, since it sets the current rows; the
    // sort then follows as the step that reads the lists.
    showDocument();
    // The lists open in creation order; the printouts' order stays as the lists elsewhere left it.
    sortCompanyListsByCreation();
}

void VLXProjectDataWidget::setUpCompanyList(VLXCompanyTableView *view, VLXSqlTableModel *model)
{
    view->setModel(model);
    view->setFieldHidden(QStringLiteral("id"), true);
    view->setFieldHidden(QStringLiteral("category"), true);
    // The shares add up to 100: ten columns of 9 and the company name with 10. A changed share
    // needs another one to give way if the sum is to stay.
    static const QVector<QPair<const char *, int>> shares = {
        {"type", 9},   {"firstname", 9}, {"lastname", 9},  {"company", 10}, {"street", 9}, {"plz", 9},
        {"city", 9},   {"telephone", 9}, {"telefax", 9},   {"mobile", 9},   {"email", 9}};
    for (const auto &share : shares)
        view->setColumnSize(QLatin1String(share.first), 2, share.second);
    // Names, addresses and numbers are read whole; what does not fit the width scrolls.
    view->setColumnsFitCellTexts(true);
    view->adjustColumnWidthsWhenShown();
    view->setSortingEnabled(true);
}

void VLXProjectDataWidget::slotDocumentClosed(VLXDocument *)
{
    // Noted before m_bound is cleared, as it decides below whether there is anything to empty.
    const bool filled = m_bound;
    projectDocument = nullptr;
    m_bound = false;
    // With these and projectDocument null, setCompanyFilters() skips both lists and bindDocument()
    // returns at once, so the dialog can still be shown or closed without a document.
    companiesModel1 = nullptr;
    companiesModel2 = nullptr;
    setEnabled(false);
    // Never shown for the document, the dialog holds nothing of it to clear.
    if (!filled)
        return;
    // The views let go of the document's models here, so they no longer refer to them once the
    // document has closed.
    ui.tableViewCompanies1->setModel(nullptr);
    ui.tableViewCompanies2->setModel(nullptr);
    for (const auto &binding : lineBindings(ui))
        binding.second->clear();
    for (const auto &binding : textBindings(ui))
        binding.second->clear();
    for (const auto &binding : checkBindings(ui)) {
        if (binding.second != ui.checkBoxEmptyCategories)
            binding.second->setChecked(false);
    }
    delete allCompanyModel;
    allCompanyModel = nullptr;
}

int VLXProjectDataWidget::exec()
{
    // Must come before the filters are narrowed: binding runs showDocument(), which sets them wide
    // again.
    bindDocument();
    // The modal helper below calls exec() on this dialog again. That inner call only runs Qt's own
    // loop; otherwise it would start the helper anew without end and note the modified flag a
    // second time.
    if (m_running)
        return QDialog::exec();
    setCompanyFilters(true);
    // The state Cancel puts back, taken before the user can change anything.
    modifiedAtExec = documentModified;
    m_running = true;
    const int result = platform::ui::ModalDialog::exec(this);
    m_running = false;
    return result;
}

void VLXProjectDataWidget::slot_rehighlight()
{
    ui.te_projectdescription->slot_rehighlight();
}

void VLXProjectDataWidget::actionRevert()
{
    // An unbound dialog has no models to revert and no participant model to ask.
    if (!m_bound)
        return;
    showDocument();
    resetCompanySort();
}

void VLXProjectDataWidget::showDocument()
{
    // Pending edits in the lists go first, so that what is shown afterwards is what the document
    // holds.
    companiesModel1->revertAll();
    companiesModel2->revertAll();
    VLXSqlTableModel *vlx = projectDocument->modelVlx();
    // The project data is a single row with id 1; actionSubmit() writes to the same one.
    const auto value = [vlx](const char *column) { return vlx->valueById(1, QLatin1String(column)); };
    for (const auto &binding : lineBindings(ui)) {
        binding.second->setText(value(binding.first).toString());
        // The start of a text longer than the field, not its end.
        binding.second->setCursorPosition(0);
    }
    for (const auto &binding : checkBindings(ui))
        binding.second->setCheckState(value(binding.first).toBool() ? Qt::Checked : Qt::Unchecked);
    for (const auto &binding : textBindings(ui))
        binding.second->setText(value(binding.first).toString());
    // The stored company id is turned into a row of the combo box; the row itself is never stored,
    // since it may shift as companies come and go.
    for (const auto &binding : participantBindings(ui))
        binding.second->setCurrentIndex(allCompanyModel->rowOfCompanyId(value(binding.first).toInt()));
    // The sort reads the lists anew; a filter set to what it already is would only read them once more.
    if (!companyFiltersWide())
        setCompanyFilters(false);
}

void VLXProjectDataWidget::actionSubmit()
{
    // Fields that never showed the document hold nothing of it.
    if (!m_bound)
        return;
    // The lists are submitted before the filters change at the end, because setting a filter reads
    // the rows anew and drops what is not submitted.
    companiesModel1->submitAllLogged();
    companiesModel2->submitAllLogged();
    VLXSqlTableModel *vlx = projectDocument->modelVlx();
    const auto setValue = [vlx](const char *column, const QVariant &value) {
        vlx->setValueById(1, QLatin1String(column), value);
    };
    for (const auto &binding : lineBindings(ui))
        setValue(binding.first, binding.second->text());
    for (const auto &binding : checkBindings(ui))
        setValue(binding.first, binding.second->checkState() == Qt::Checked);
    for (const auto &binding : textBindings(ui))
        setValue(binding.first, binding.second->toPlainText());
    // No participant is held as -1 by a new file and as 0 once stored: either stays as it is, a company that is gone
    // becomes 0. What the values change marks the document.
    for (const auto &binding : participantBindings(ui)) {
        // A chosen company with id 5 is written as 5. With nothing chosen the id is 0: a stored 7
        // is then overwritten with 0, while a stored -1 or 0 is not above 0 and is left untouched,
        // so merely pressing OK changes nothing there.
        const int id = allCompanyModel->companyIdAtRow(binding.second->currentIndex());
        if (id != 0 || vlx->valueById(1, QLatin1String(binding.first)).toInt() > 0)
            setValue(binding.first, id);
    }
    vlx->submitAllLogged();
    setCompanyFilters(false);
}

void VLXProjectDataWidget::setCompanyFilters(bool narrow)
{
    // A model is null while no document is open, and exec() and closeEvent() can both come here
    // then.
    if (companiesModel1)
        companiesModel1->setFilter(QLatin1String(narrow ? NarrowFilter1 : WideFilter1));
    if (companiesModel2)
        companiesModel2->setFilter(QLatin1String(narrow ? NarrowFilter2 : WideFilter2));
}

bool VLXProjectDataWidget::companyFiltersWide() const
{
    // Needs both models; showDocument(), the caller, runs only for a bound document. Both lists
    // must be wide, otherwise both filters are set again.
    return companiesModel1->filter() == QLatin1String(WideFilter1)
           && companiesModel2->filter() == QLatin1String(WideFilter2);
}

void VLXProjectDataWidget::resetCompanySort()
{
    // Creation order; the company list printout follows the same memory.
    sortCompanyListsByCreation();
    resetCompanySortMemory();
}

void VLXProjectDataWidget::sortCompanyListsByCreation()
{
    // The qualified call runs Qt's own sort even if the view class has a sortByColumn() of its
    // own. Column 0 stands for creation order here.
    ui.tableViewCompanies1->QTableView::sortByColumn(0, Qt::AscendingOrder);
    ui.tableViewCompanies2->QTableView::sortByColumn(0, Qt::AscendingOrder);
}

void VLXProjectDataWidget::resetCompanySortMemory()
{
    // These values outlive the dialog's own view state: they are also reset when a document opens,
    // so that an order chosen for one file does not carry over to the next.
    companySortField1 = QStringLiteral("id");
    companySortOrder1 = Qt::AscendingOrder;
    companySortField2 = QStringLiteral("id");
    companySortOrder2 = Qt::AscendingOrder;
}

void VLXProjectDataWidget::on_lineEditHeadlineLeft_editingFinished()
{
    // Compares the texts as they stand in the fields, stored or not; two empty fields count as
    // equal and bring no hint. The slot is connected by its name in setupUi(), so renaming it or
    // the field would cut the link.
    if (ui.lineEditHeadlineLeft->text() == ui.lineEditProjectname->text())
        return;
    platform::ui::MessageBox::information(
        this, tr("Projektname"), tr("Bitte denken Sie daran, den Projektnamen in der Kopfzeile zu platzieren (empfohlen)!"));
}

void VLXProjectDataWidget::on_lineEditProjectname_editingFinished()
{
    // The hint belongs to the header line only.
}

void VLXProjectDataWidget::on_pushButtonOk_clicked()
{
    // The formats are saved apart from the document, so they are kept even when none is open.
    // accept() then emits accepted, which runs actionSubmit().
    saveFormat2Settings();
    saveFormat1Settings();
    accept();
}

void VLXProjectDataWidget::on_pushButtonCancel_clicked()
{
    // The controls have already changed the process-wide formats, so hiding the dialog would not
    // undo them; the saved ones are loaded and shown again. reject() then leads to actionRevert()
    // for the project data.
    loadFormat2Settings();
    setFormat2Controls();
    loadFormat1Settings();
    setFormat1Controls();
    documentModified = modifiedAtExec;
    reject();
}

void VLXProjectDataWidget::on_tableViewCompanies1_signalButtonAddClicked()
{
    companyAppended(projectDocument->appendCompany1(QString()));
}

void VLXProjectDataWidget::on_tableViewCompanies1_signalButtonDeleteClicked()
{
    const QModelIndexList selected = ui.tableViewCompanies1->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        documentModified = true;
        return;
    }
    const auto answer = platform::ui::MessageBox::question(
        this, tr("Eintrag entfernen"), tr("Soll der gewählte Eintrag tatsächlich entfernt werden?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer != QMessageBox::Yes)
        return;
    // One row goes for each question: that of the first selected cell, however many cells the
    // selection holds.
    companiesModel1->removeRows(selected.first().row(), 1);
    documentModified = true;
}

void VLXProjectDataWidget::on_tableViewCompanies2_signalButtonAddClicked()
{
    companyAppended(projectDocument->appendCompany2());
}

void VLXProjectDataWidget::companyAppended(int row)
{
    // A negative row means that nothing was appended, so the modified flag stays as it was and the
    // reason is shown instead.
    if (row < 0) {
        NewRowRefusalBox::show(this, projectDocument);
        return;
    }
    documentModified = true;
}

void VLXProjectDataWidget::sl_printProjectData()
{
    // Storing first lets the printout include what was just typed. It also leaves the filters
    // wide, and since the dialog stays open they are narrowed again before the print signal goes
    // out.
    actionSubmit();
    setCompanyFilters(true);
    if (ui.tabWidget->currentWidget() == ui.tab_projectdata)
        emit si_printProjectdata();
    else if (ui.tabWidget->currentWidget() == ui.tab_companylist)
        emit si_printCompanyList();
}

void VLXProjectDataWidget::slot_updateCompanyOutputFormat2FieldIdx1(int index)
{
    // The chooser's row is the field number itself. It has to be set before the preview is
    // redrawn, as the preview reads the process-wide values and not the controls.
    setCompanyOutputFormat2FieldIdx1(index);
    updateFormat2Preview();
}

void VLXProjectDataWidget::slot_updateCompanyOutputFormat2FieldIdx2(int index)
{
    setCompanyOutputFormat2FieldIdx2(index);
    updateFormat2Preview();
}

void VLXProjectDataWidget::slot_updateCompanyOutputFormat2FieldIdx3(int index)
{
    setCompanyOutputFormat2FieldIdx3(index);
    updateFormat2Preview();
}

void VLXProjectDataWidget::slot_updateCompanyOutputFormat2FieldIdx4(int index)
{
    setCompanyOutputFormat2FieldIdx4(index);
    updateFormat2Preview();
}

void VLXProjectDataWidget::slot_updateCompanyOutputFormat2Field3InBrackets(int state)
{
    // Qt::Unchecked is 0, so every other check state counts as in brackets.
    setCompanyOutputFormat2Field3InBrackets(state != 0);
    updateFormat2Preview();
}

void VLXProjectDataWidget::slot_updateCompanyOutputFormat2Field4InBrackets(int state)
{
    setCompanyOutputFormat2Field4InBrackets(state != 0);
    updateFormat2Preview();
}

void VLXProjectDataWidget::slot_updateCompanyOutputFormat1FieldIdx1(int index)
{
    setCompanyOutputFormat1FieldIdx1(index);
    updateFormat1Preview();
}

void VLXProjectDataWidget::slot_updateCompanyOutputFormat1FieldIdx2(int index)
{
    setCompanyOutputFormat1FieldIdx2(index);
    updateFormat1Preview();
}

void VLXProjectDataWidget::slot_updateCompanyOutputFormat1FieldIdx3(int index)
{
    setCompanyOutputFormat1FieldIdx3(index);
    updateFormat1Preview();
}

void VLXProjectDataWidget::slot_updateCompanyOutputFormat1Field2InBrackets(int state)
{
    setCompanyOutputFormat1Field2InBrackets(state != 0);
    updateFormat1Preview();
}

void VLXProjectDataWidget::slot_updateCompanyOutputFormat1Field3InBrackets(int state)
{
    setCompanyOutputFormat1Field3InBrackets(state != 0);
    updateFormat1Preview();
}

void VLXProjectDataWidget::slot_tabChanged(int index)
{
    // Index 2 is the page of output formats, for which sl_printProjectData() has no signal to
    // send.
    ui.pbPrint->setEnabled(index != 2);
}

void VLXProjectDataWidget::on_pbFormat2Defaults_clicked()
{
    // The field numbers give last name, company and type. With only the type in brackets the
    // preview reads "Berger  Berger Planung GmbH  (Architekt)". As with changes by hand, nothing
    // is saved before OK.
    setCompanyOutputFormat2FieldIdx1(0);
    setCompanyOutputFormat2FieldIdx2(3);
    setCompanyOutputFormat2FieldIdx3(4);
    setCompanyOutputFormat2FieldIdx4(1);
    setFormat2Controls();
    // The bracket choices are set through the boxes, after setFormat2Controls() has ticked them
    // from the old values; their slots then pass the change on to the format and the preview.
    ui.chbxFormat2Field3InBrackets->setChecked(false);
    ui.chbxFormat2Field4InBrackets->setChecked(true);
}

void VLXProjectDataWidget::on_pbFormat1Defaults_clicked()
{
    // Company and type, shown as "Berger Planung GmbH  (Architekt)". The brackets again go through
    // the boxes and their slots.
    setCompanyOutputFormat1FieldIdx1(0);
    setCompanyOutputFormat1FieldIdx2(4);
    setCompanyOutputFormat1FieldIdx3(1);
    setFormat1Controls();
    ui.chbxFormat1Field2InBrackets->setChecked(false);
    ui.chbxFormat1Field3InBrackets->setChecked(true);
}

void VLXProjectDataWidget::closeEvent(QCloseEvent *event)
{
    // The title-bar close neither stores nor reverts; the lists drop their unsubmitted changes all the same.
    setCompanyFilters(false);
    // The event is accepted without calling QDialog::closeEvent(), which would call reject() and
    // so start actionRevert().
    event->accept();
}

void VLXProjectDataWidget::showEvent(QShowEvent *event)
{
    // Covers a show that does not come through exec(), and fills the fields before they appear.
    // The format controls are brought up to date on each show, since the process-wide values can
    // change while the dialog is hidden.
    bindDocument();
    QDialog::showEvent(event);
    syncFormatControls();
}
