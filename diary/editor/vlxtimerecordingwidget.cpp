/*
 * Edits the time recordings of one workforce row of a report in a modal dialog and works out its
 * man-hours. The caller sets the document, the model and both ids, runs execRecording() and, once
 * it is accepted, reads the person count, hours and person types. The view shows the document's
 * model for the report, while the calculations read the one from setTimeRecordingModel(), so both
 * must be the same. Edits reach the slots as model signals, which fill or empty a row's hours and
 * renew the total. OK submits the rows and collects the results; leaving otherwise reverts them,
 * after a question if something was changed.
 */
#include "diary/editor/vlxtimerecordingwidget.h"

#include "diary/document/cwlsettings.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/helpers.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/widgets/newrowrefusalbox.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/modaldialog.h"

#include <QHeaderView>
#include <QLocale>
#include <QScrollBar>
#include <QSqlError>
#include <QSqlRecord>
#include <QStringList>
#include <QTime>

namespace {

const QString RecordingPersonCount = QStringLiteral("person_count");
const QString RecordingPersonType = QStringLiteral("person_type");
const QString RecordingTimeFrom = QStringLiteral("time_from");
const QString RecordingTimeTo = QStringLiteral("time_to");
const QString RecordingBreaks = QStringLiteral("breaks");
const QString RecordingHours = QStringLiteral("hours");

// Kept sizes are found by these exact texts; another spelling would lose what users have stored.
const QString RecordingColumnWidthsKey = QStringLiteral("TimeRecordingWidget/colums");
const QString RecordingRowHeightsKey = QStringLiteral("TimeRecordingWidget/rows");
const QString RecordingWidthKey = QStringLiteral("TimeRecordingWidget/width");
const QString RecordingHeightKey = QStringLiteral("TimeRecordingWidget/height");

// The column size rules of VLXTableView::setColumnSize.
enum RecordingColumnMode { RecordingFixedWidth = 0, RecordingPercentWidth = 2 };

// 00:00 counts as set; a null value or one that does not convert to a valid time does not.
bool isSetRecordingTime(const QVariant &value)
{
    return !value.isNull() && value.toTime().isValid();
}

// Seconds do not count, so 00:00:10 is midnight too; an invalid time, whose hour is -1, is not.
bool isMidnight(const QTime &time)
{
    return time.hour() == 0 && time.minute() == 0;
}

// From midnight to midnight: 0:00 to 24:00, which the file holds as 00:00 to 00:00.
bool isWholeDay(const QTime &from, const QTime &to)
{
    return isMidnight(from) && isMidnight(to);
}

} // namespace

VLXTimeRecordingWidget::VLXTimeRecordingWidget(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint)
{
    ui.setupUi(this);
    VLXTableView *view = ui.tableViewTimeRecording;
    view->setBigviewButtonVisible(false);
    view->setAddButtonVisible(true);
    view->setDeleteButtonVisible(true);
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                          | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    view->setDragEnabled(false);
    view->setAcceptDrops(false);
    view->setDropIndicatorShown(false);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(view, &VLXTableView::signalButtonAddClicked, this, &VLXTimeRecordingWidget::slot_addButtonClicked);
    connect(view, &VLXTableView::signalButtonDeleteClicked, this, &VLXTimeRecordingWidget::slot_removeButtonClicked);
    connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, &VLXTimeRecordingWidget::saveResizedSizes);
    connect(view->verticalHeader(), &QHeaderView::sectionCountChanged, this,
            &VLXTimeRecordingWidget::slotRowCountChanged);
}

VLXTimeRecordingWidget::~VLXTimeRecordingWidget()
{
    // execRecording() narrows the document's model to one workforce row; this widens the filter to
    // the whole report again.
    if (m_document && m_entryId != 0)
        m_document->modelEntryTimeRecording(m_entryId)->setFilter(QStringLiteral("entry_id = '%1'").arg(m_entryId));
}

void VLXTimeRecordingWidget::setDocument(VLXDocument *document)
{
    m_document = document;
}

void VLXTimeRecordingWidget::setTimeRecordingModel(VLXSqlTableModel *model)
{
    m_model = model;
}

void VLXTimeRecordingWidget::setEntryId(int entryId)
{
    m_entryId = entryId;
}

void VLXTimeRecordingWidget::setWorkforceId(int workforceId)
{
    m_workforceId = workforceId;
}

int VLXTimeRecordingWidget::personCount() const
{
    return m_personCount;
}

double VLXTimeRecordingWidget::manHours() const
{
    // Ask hasManHours() first: when no row has hours, calculateTotalHours() leaves the last sum
    // standing here.
    return m_manHours;
}

bool VLXTimeRecordingWidget::hasManHours() const
{
    return m_hasManHours;
}

QString VLXTimeRecordingWidget::personTypes() const
{
    return m_personTypes;
}

int VLXTimeRecordingWidget::execRecording()
{
    // 0 equals QDialog::Rejected, so to the caller a dialog that could not open looks like a
    // cancelled one.
    if (!m_document || m_entryId == 0)
        return 0;
    VLXSqlTableModel *model = m_document->modelEntryTimeRecording(m_entryId);
    // The model comes from the document and can be bound here more than once, so the connections
    // are unique; a doubled one would run its slot twice for one edit.
    connect(model, &VLXSqlTableModel::hoursChangedByUser, this, &VLXTimeRecordingWidget::slotHoursChangedByUser,
            Qt::UniqueConnection);
    connect(model, &VLXSqlTableModel::timeRecordingTimeChangedByUser, this, &VLXTimeRecordingWidget::slotUpdateHours,
            Qt::UniqueConnection);
    connect(model, &VLXSqlTableModel::calculateHours4TimeRecording, this,
            &VLXTimeRecordingWidget::slotCalculateTotalHours, Qt::UniqueConnection);

    VLXTableView *view = ui.tableViewTimeRecording;
    view->setModel(model);
    model->setFilter(QStringLiteral("entry_id='%1' AND workforce_id='%2'").arg(m_entryId).arg(m_workforceId));

    view->setDragEnabled(true);
    view->setAcceptDrops(true);
    view->setDropIndicatorShown(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->hideAllColumns();
    for (const QString &field :
         {RecordingPersonCount, RecordingPersonType, RecordingTimeFrom, RecordingTimeTo, RecordingBreaks, RecordingHours})
        view->setFieldHidden(field, false);

    m_sizes.clear();
    // Without a full set of kept sizes the defaults apply: 50 pixels for the persons, 70 each for
    // begin, end, breaks and hours, and what is left for the person type. With 600 pixels to
    // share, that is 600 - 50 - 4 * 70 = 270.
    if (!restoreSettings()) {
        view->setColumnSize(RecordingPersonCount, RecordingFixedWidth, 50);
        view->setColumnSize(RecordingPersonType, RecordingPercentWidth, 100);
        for (const QString &field : {RecordingTimeFrom, RecordingTimeTo, RecordingBreaks, RecordingHours})
            view->setColumnSize(field, RecordingFixedWidth, 70);
        m_adjustColumnsOnShow = true;
    }

    view->setSortingEnabled(false);
    connect(model, &QAbstractItemModel::dataChanged, this, &VLXTimeRecordingWidget::dataChangedHandler,
            Qt::UniqueConnection);
    ui.totalHours->setReadOnly(true);
    calculateTotalHours();

    VLXAllEntryTableModel *entries = m_document->modelEntryAll();
    const int entryRow = entries ? entries->rowById(m_entryId) : -1;
    // A report that is not found counts as editable; a locked one is shown without editing and
    // without the cancel button.
    if (entryRow >= 0 && entries->value(entryRow, QStringLiteral("locked")).toInt() == 1) {
        view->setEditingEnabled(false);
        ui.pushButtonCancel->hide();
    }
    return platform::ui::ModalDialog::exec(this);
}

QString VLXTimeRecordingWidget::fieldName(const QModelIndex &index) const
{
    return m_model ? m_model->record().fieldName(index.column()) : QString();
}

// Rows the user removed can stay in the model until they are submitted, so sums and lists over the
// rows must ask here. Needs m_model.
bool VLXTimeRecordingWidget::removalPending(int row) const
{
    // The base marks such rows with "!" in the vertical header.
    return m_model->headerData(row, Qt::Vertical, Qt::DisplayRole).toString() == QLatin1String("!");
}

// Hours are the persons times the span less the breaks, which are in minutes. For 2 persons from
// 00:00 to 00:00 with 60 minutes of breaks: (86400 - 3600) / 3600 = 23, times 2 is 46. A missing
// person count, begin or end empties the hours; missing breaks count as 0.
void VLXTimeRecordingWidget::calculateRowHours(const QModelIndex &index)
{
    if (!m_model || !index.isValid())
        return;
    const int row = index.row();
    const QVariant persons = m_model->value(row, RecordingPersonCount);
    const QVariant from = m_model->value(row, RecordingTimeFrom);
    const QVariant to = m_model->value(row, RecordingTimeTo);
    const int breaks = m_model->value(row, RecordingBreaks).toInt();
    // Times that leave no working time come only from older files; such a row has no hours rather than negative
    // ones.
    if (persons.isNull() || !isSetRecordingTime(from) || !isSetRecordingTime(to)
        || !workingTimeRefusal(row + 1, from.toTime(), to.toTime(), breaks).isEmpty()) {
        // Null rather than 0, so that calculateTotalHours() leaves the row out.
        m_model->setValue(row, RecordingHours, QVariant());
    } else {
        const double hours = (workingSeconds(from.toTime(), to.toTime()) - breaks * 60) / 3600.0;
        m_model->setValue(row, RecordingHours, persons.toInt() * hours);
    }
    calculateTotalHours();
}

int VLXTimeRecordingWidget::workingSeconds(const QTime &from, const QTime &to)
{
    return isWholeDay(from, to) ? 24 * 3600 : secondsUntil(from, to);
}

// Gives an empty text when the times can stand, else the sentence for the user, with rowNumber
// counted from 1. A missing time is no refusal, so a caller that needs both must check them
// itself, as calculateRowHours() does.
QString VLXTimeRecordingWidget::workingTimeRefusal(int rowNumber, const QTime &from, const QTime &to, int breaks)
{
    if (!from.isValid() || !to.isValid())
        return QString();
    const QString format = QStringLiteral("hh:mm");
    // Compares hours and minutes alone: 08:00:00 and 08:00:30 are equal. Midnight to midnight
    // passes as a whole day.
    if (from.hour() == to.hour() && from.minute() == to.minute() && !isWholeDay(from, to))
        return tr("In Zeile %1 sind Beginn und Ende gleich (%2). Die Eingabe wurde nicht übernommen.")
            .arg(rowNumber)
            .arg(from.toString(format));
    // Breaks may fill the whole span: 1440 minutes in a whole day are 86400 seconds and pass,
    // giving 0 hours, while 1441 are refused.
    if (breaks * 60 > workingSeconds(from, to))
        return tr("In Zeile %1 sind die Pausen (%2 min) länger als die Zeit von %3 bis %4. Die Eingabe wurde nicht "
                  "übernommen.")
            .arg(rowNumber)
            .arg(breaks)
            .arg(from.toString(format), isWholeDay(from, to) ? QStringLiteral("24:00") : to.toString(format));
    return QString();
}

void VLXTimeRecordingWidget::calculateTotalHours()
{
    // Cleared first, so that both early returns leave it false.
    m_hasManHours = false;
    if (!m_model)
        return;
    double sum = 0;
    int counted = 0;
    const int rows = rowCountFetched(m_model);
    for (int row = 0; row < rows; ++row) {
        const QVariant hours = m_model->value(row, RecordingHours);
        if (!hours.isNull() && !removalPending(row)) {
            sum += hours.toDouble();
            ++counted;
        }
    }
    // Tests the rows counted, not the sum: rows that come to 0 hours still give a total of 0,
    // while an empty field means that no row has hours.
    if (counted == 0) {
        ui.totalHours->clear();
        return;
    }
    // The two decimals are for display; m_manHours keeps the unrounded sum.
    ui.totalHours->setText(QLocale().toString(sum, 'f', 2));
    m_manHours = sum;
    m_hasManHours = true;
}

int VLXTimeRecordingWidget::sumPersonCount() const
{
    int sum = 0;
    const int rows = rowCountFetched(m_model);
    for (int row = 0; row < rows; ++row) {
        const QVariant persons = m_model->value(row, RecordingPersonCount);
        if (!persons.isNull() && !removalPending(row))
            sum += persons.toInt();
    }
    return sum;
}

// Lists a type once, in the order of the rows: A, B, A gives "A, B". Types that differ in case
// count as two. Needs m_model.
void VLXTimeRecordingWidget::collectPersonTypes()
{
    QStringList types;
    const int rows = rowCountFetched(m_model);
    for (int row = 0; row < rows; ++row) {
        const QString type = m_model->value(row, RecordingPersonType).toString();
        if (!type.isEmpty() && !removalPending(row) && !types.contains(type))
            types << type;
    }
    // An empty text, not a null one: the workforce row's column takes no NULL.
    m_personTypes = types.isEmpty() ? QStringLiteral("") : types.join(QStringLiteral(", "));
}

void VLXTimeRecordingWidget::dataChangedHandler(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    documentModified = true;
    m_changesMade = true;
    if (topLeft != bottomRight)
        return;
    // Only the person count leads to a computation, so the hours that calculateRowHours() writes
    // cannot start another one from here.
    if (fieldName(topLeft) == RecordingPersonCount)
        calculateRowHours(topLeft);
}

// Follows a time or the breaks changed by the user. A cleared begin or end empties the hours if
// the other time is set; a new value computes them once persons, begin and end are there.
void VLXTimeRecordingWidget::slotUpdateHours(QModelIndex index, bool cleared)
{
    if (!m_model)
        return;
    documentModified = true;
    m_changesMade = true;
    const int row = index.row();
    const bool personsSet = !m_model->value(row, RecordingPersonCount).isNull();
    const bool fromSet = isSetRecordingTime(m_model->value(row, RecordingTimeFrom));
    const bool toSet = isSetRecordingTime(m_model->value(row, RecordingTimeTo));
    const QString field = fieldName(index);
    if (cleared) {
        // Hours typed by hand stay while the other time is empty as well.
        if ((field == RecordingTimeFrom && toSet) || (field == RecordingTimeTo && fromSet)) {
            m_model->setValue(row, RecordingHours, QVariant());
            calculateTotalHours();
        }
    } else if (personsSet && fromSet && toSet
               && (field == RecordingTimeFrom || field == RecordingTimeTo || field == RecordingBreaks)) {
        calculateRowHours(index);
    }
}

// Typed hours need not match the times, so begin, end and breaks are emptied and the total takes
// the hours as they stand.
void VLXTimeRecordingWidget::slotHoursChangedByUser(QModelIndex index)
{
    if (!m_model)
        return;
    // Hours typed by hand replace the computation.
    for (const QString &field : {RecordingTimeFrom, RecordingTimeTo, RecordingBreaks})
        m_model->setValue(index.row(), field, QVariant());
    calculateTotalHours();
}

void VLXTimeRecordingWidget::slotCalculateTotalHours()
{
    calculateTotalHours();
}

void VLXTimeRecordingWidget::slot_addButtonClicked()
{
    if (!m_document)
        return;
    if (m_document->appendEntryTimeRecording(m_entryId, m_workforceId) < 0) {
        NewRowRefusalBox::show(this, m_document);
        return;
    }
    m_changesMade = true;
}

// The view asks about and removes the row itself, as its delete button does by default; what
// remains is to note the change and take the row out of the total.
void VLXTimeRecordingWidget::slot_removeButtonClicked()
{
    m_changesMade = true;
    calculateTotalHours();
}

void VLXTimeRecordingWidget::on_pushButtonOk_clicked()
{
    setWindowState(Qt::WindowNoState);
    saveSettings();
    if (m_model && !m_model->submitAllLogged()) {
        // Closing now would hand over totals of rows the file does not hold.
        showSqlError(m_model->lastError(), QStringLiteral("VLXTimeRecordingWidget"),
                     QStringLiteral("on_pushButtonOk_clicked"), __LINE__);
        return;
    }
    // Computed after the submit, so that the results the caller reads describe submitted rows.
    // Without a model the person count is 0.
    calculateTotalHours();
    m_personCount = m_model ? sumPersonCount() : 0;
    if (m_model)
        collectPersonTypes();
    accept();
    documentModified = true;
}

void VLXTimeRecordingWidget::on_pushButtonCancel_clicked()
{
    setWindowState(Qt::WindowNoState);
    reject();
}

// Escape, Abbrechen and closing the window all come here.
void VLXTimeRecordingWidget::reject()
{
    // An answer other than OK keeps the dialog open with its edits.
    if (!askDiscardChanges())
        return;
    discardChanges();
    setWindowState(Qt::WindowNoState);
    QDialog::reject();
}

bool VLXTimeRecordingWidget::askDiscardChanges()
{
    if (!m_changesMade)
        return true;
    return platform::ui::MessageBox::question(nullptr, tr("Änderungen verwerfen"),
                                              tr("Sollen die Änderungen verworfen werden?"),
                                              QMessageBox::Ok | QMessageBox::Abort, QMessageBox::NoButton)
           == QMessageBox::Ok;
}

void VLXTimeRecordingWidget::discardChanges()
{
    if (m_model)
        m_model->revertAll();
    ui.tableViewTimeRecording->setModel(nullptr);
}

void VLXTimeRecordingWidget::saveResizedSizes(int, int, int)
{
    // Held in m_sizes alone; saveSettings() stores them on OK, so resizing and then cancelling
    // leaves the stored sizes as they were.
    if (m_model)
        m_sizes.capture(ui.tableViewTimeRecording);
}

void VLXTimeRecordingWidget::slotRowCountChanged(int oldCount, int newCount)
{
    // Acts on the first row of an empty table; going from 1 to 2 rows leaves the columns alone.
    if (oldCount != 0 || newCount != 1)
        return;
    ui.tableViewTimeRecording->repaint();
    m_sizes.fitToWidth(ui.tableViewTimeRecording);
}

void VLXTimeRecordingWidget::saveSettings()
{
    m_sizes.capture(ui.tableViewTimeRecording);
    m_sizes.store(RecordingColumnWidthsKey, RecordingRowHeightsKey);
    CWlSettings settings;
    settings.set(RecordingWidthKey, width());
    settings.set(RecordingHeightKey, height());
}

// True when column widths, row heights, window width and window height were all stored. The two
// pairs are used separately: a stored window size applies even without column sizes, but
// execRecording() then still sets its defaults.
bool VLXTimeRecordingWidget::restoreSettings()
{
    bool hasColumns = false;
    bool hasRows = false;
    m_sizes.load(RecordingColumnWidthsKey, RecordingRowHeightsKey, &hasColumns, &hasRows);
    if (hasColumns && hasRows)
        m_sizes.apply(ui.tableViewTimeRecording);
    CWlSettings settings;
    QVariant width;
    QVariant height;
    const bool hasWidth = settings.get(RecordingWidthKey, width);
    const bool hasHeight = settings.get(RecordingHeightKey, height);
    if (hasWidth && hasHeight)
        resize(width.toInt(), height.toInt());
    return hasColumns && hasRows && hasWidth && hasHeight;
}

void VLXTimeRecordingWidget::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Waits for the show because the percent rule shares out the width the view really has.
    if (m_adjustColumnsOnShow) {
        ui.tableViewTimeRecording->adjustColumnWidths();
        m_adjustColumnsOnShow = false;
    }
    // Runs again although execRecording() called it before the show, so that stored column sizes
    // win over the widths just adjusted.
    restoreSettings();
    m_sizes.fitToWidth(ui.tableViewTimeRecording);
}

void VLXTimeRecordingWidget::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    m_sizes.fitToWidth(ui.tableViewTimeRecording);
}
