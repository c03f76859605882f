#include "diary/editor/vlxentrylistwidget.h"

#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/wlevent.h"
#include "diary/document/wleventscontroller.h"
#include "diary/widgets/widesttext.h"
#include "platform/piemenu/qtpiemenu.h"

#include <QCursor>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIcon>
#include <QMouseEvent>
#include <QSqlRecord>

using platform::piemenu::QtPieMenu;

namespace {

const QString ReportIdField = QStringLiteral("id");
const QString ReportNumberField = QStringLiteral("number");
const QString ReportDateField = QStringLiteral("inspection_date");
const QString ReportLockedField = QStringLiteral("locked");
// Newest first, as a document opens.
const Qt::SortOrder OpeningOrder = Qt::DescendingOrder;
const int DeleteItem = 4;
const int FixedWidth = 0;
const int PercentOfRemainingWidth = 2;
// The stored numbers read and measured at a time once the list shows a project.
const int StoredNumberSlice = 2000;

} // namespace

VLXEntryListWidget::VLXEntryListWidget(QWidget *parent)
    : QWidget(parent)
{
    ui.setupUi(this);
    VLXTableView *view = ui.tableViewEntriesAll;
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list for the next control; only a choice in the list shows another report.
    view->setTabKeyNavigation(false);
    view->setBigviewButtonVisible(false);
    view->setAddButtonVisible(false);
    view->setDeleteButtonVisible(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSortingEnabled(true);

    m_pieMenu = new QtPieMenu(QString(), this);
    m_pieMenu->setInnerRadius(10);
    m_pieMenu->setOuterRadius(75);
    const QString icons = QStringLiteral(":/VLXMainWindow/Resources/");
    m_pieMenu->insertItem(QIcon(icons + "icon-baubericht-anzeigen.png"), this, SLOT(slotEntryDisplay()));
    m_pieMenu->insertItem(QIcon(icons + "icon-datei-drucken-aktuellen.png"), this, SLOT(slotEntryPrint()));
    m_pieMenu->insertItem(QIcon(icons + "icon-datei-pdf.png"), this, SLOT(slotEntryPdf()));
    m_pieMenu->insertItem(QIcon(icons + "icon-baubericht-kopieren.png"), this, SLOT(slotEntryCopy()));
    m_pieMenu->insertItem(QIcon(icons + "icon-baubericht-loeschen.png"), this, SLOT(slotEntryDelete()));
    m_pieMenu->insertItem(QIcon(icons + "icon-baubericht-senden-email.png"), this, SLOT(slotEntryMail()));

    // Runs after the view's own sorting: the editor's report now stands in another row of the model.
    connect(view->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, [this] {
        const QModelIndex current = ui.tableViewEntriesAll->currentIndex();
        if (m_model && current.isValid())
            WlEventsController::instance()->post(ReportChosenEvent, current.row());
    });
    connect(view, &VLXTableView::right_mouse_btn_signal, this, &VLXEntryListWidget::display_piemenu);
    view->viewport()->installEventFilter(this);
    m_pieMenu->hide();
    m_storedNumberSlices.setSingleShot(true);
    m_storedNumberSlices.setInterval(0);
    connect(&m_storedNumberSlices, &QTimer::timeout, this, &VLXEntryListWidget::fitNextStoredNumbers);
    WlEventsController::instance()->subscribe(this, RowChangedEvent);
}

VLXEntryListWidget::~VLXEntryListWidget()
{
    WlEventsController::instance()->unsubscribe(this);
}

void VLXEntryListWidget::orderReportsOf(VLXDocument *document) const
{
    document->setReportOrder(ReportNumberField, OpeningOrder);
}

void VLXEntryListWidget::slotDocumentOpened(VLXDocument *document)
{
    // The model shows each number with the draft suffix as its lock state has it. The sort below reads the reports
    // once, in the list's order; a model read in that order with nothing changed since is shown as read.
    m_model = document->modelEntryAll();
    if (!m_model)
        return;

    VLXTableView *view = ui.tableViewEntriesAll;
    // Laid out once the columns are set and the reports sorted, not with every column of the model first.
    view->holdGeometries(true);
    view->setModel(m_model);
    view->hideAllColumns();
    view->setFieldHidden(ReportNumberField, false);
    view->setFieldHidden(ReportDateField, false);
    view->setFieldHidden(ReportLockedField, true);
    view->setColumnSize(ReportDateField, PercentOfRemainingWidth, 50);
    view->horizontalHeader()->setStretchLastSection(true);
    // With sorting enabled a change of the indicator sorts the model. Cleared first, so that a new model is
    // sorted also when the indicator stands on the number from the document before.
    view->setSortIndicator(-1, OpeningOrder);
    view->setSortIndicator(m_model->fieldIndex(ReportNumberField), OpeningOrder);
    view->holdGeometries(false);
    fitAllNumbers();

    connect(view, &VLXTableView::beforeSorting, document, &VLXDocument::checkForSubmit, Qt::UniqueConnection);
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &VLXEntryListWidget::rowChanged);
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { fitNumbers(first, last); });
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                const int column = m_model->fieldIndex(ReportNumberField);
                if (topLeft.column() <= column && column <= bottomRight.column())
                    fitNumbers(topLeft.row(), bottomRight.row());
            });
    // Read anew (a save as, say), the rows may need a wider column, never a narrower one than the user left.
    connect(m_model, &QAbstractItemModel::modelReset, this, &VLXEntryListWidget::fitStoredNumbers);
}

void VLXEntryListWidget::fitAllNumbers()
{
    m_numberWidth = 0;
    fitStoredNumbers();
}

void VLXEntryListWidget::fitStoredNumbers()
{
    const int read = m_model->readRowCount();
    fitNumbers(0, read - 1);
    m_storedNumbersAfter = std::numeric_limits<qint64>::min();
    if (read < m_model->rowCount())
        m_storedNumberSlices.start();
    else
        m_storedNumberSlices.stop();
}

void VLXEntryListWidget::fitNextStoredNumbers()
{
    if (!m_model)
        return;
    bool more = false;
    fitNumberTexts(m_model->storedNumberTexts(&m_storedNumbersAfter, StoredNumberSlice, &more));
    if (more)
        m_storedNumberSlices.start();
}

void VLXEntryListWidget::fitNumbers(int first, int last)
{
    const int column = m_model->fieldIndex(ReportNumberField);
    QStringList texts;
    for (int row = first; row <= last; ++row)
        texts << m_model->index(row, column).data().toString();
    fitNumberTexts(texts);
}

void VLXEntryListWidget::fitNumberTexts(const QStringList &texts)
{
    VLXTableView *view = ui.tableViewEntriesAll;
    const int column = m_model->fieldIndex(ReportNumberField);
    // The texts are measured; the delegate adds its margins, as it does to the first row's, and the grid line
    // takes a pixel of the column, as the table's own measure of a column counts it.
    const QFontMetrics metrics = view->fontMetrics();
    const int widestText = widestAdvance(view->font(), texts);
    int needed = view->horizontalHeader()->sectionSizeHint(column);
    const QModelIndex first = m_model->index(0, column);
    const int grid = view->showGrid() ? 1 : 0;
    if (widestText >= 0 && first.isValid())
        needed = qMax(needed, widestText + view->sizeHintForIndex(first).width()
                                  - metrics.horizontalAdvance(first.data().toString()) + grid);
    if (needed <= m_numberWidth)
        return;
    m_numberWidth = needed;
    view->setColumnSize(ReportNumberField, FixedWidth, m_numberWidth);
    view->adjustColumnWidths();
}

void VLXEntryListWidget::slotDocumentClosed(VLXDocument *)
{
    VLXTableView *view = ui.tableViewEntriesAll;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    if (view->selectionModel())
        disconnect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   &VLXEntryListWidget::rowChanged);
    view->setModel(nullptr);
    m_model = nullptr;
    m_storedNumberSlices.stop();
}

void VLXEntryListWidget::slot_entryWidget_currentRowChanged(int)
{
    // The editor's moves reach the list through the bus (event 1003 to the table view).
}

QVariant VLXEntryListWidget::reportValue(int row, const QString &field) const
{
    return m_model ? m_model->record(row).value(field) : QVariant();
}

void VLXEntryListWidget::customEvent(QEvent *event)
{
    const bool handled = WlEvent::handle(event, [this](WlEvent &busEvent) {
        if (int(busEvent.type()) != RowChangedEvent)
            return;
        m_currentRow = busEvent.arg(0).toInt();
        m_previousRow = busEvent.arg(1).toInt();
        m_rowChangeRecorded = true;
        // Every table view posts the event; only the list's own rows are rows of the report model.
        if (!m_model || m_currentRow != ui.tableViewEntriesAll->currentIndex().row())
            return;
        if (reportValue(m_currentRow, ReportLockedField).toBool())
            emit rowChangedToLockedEntry();
        else
            emit rowChangedToUnlockedEntry();
    });
    if (!handled)
        QWidget::customEvent(event);
}

void VLXEntryListWidget::rowChanged(const QModelIndex &current, const QModelIndex &previous)
{
    if (!current.isValid() || !previous.isValid())
        return;
    m_currentRow = current.row();
    m_previousRow = previous.row();
    m_rowChangeRecorded = true;
    if (m_currentRow != m_previousRow)
        navigate(m_currentRow);
}

void VLXEntryListWidget::on_tableViewEntriesAll_clicked(const QModelIndex &index)
{
    if (m_rowChangeRecorded && m_currentRow >= 0 && m_previousRow == -1)
        navigate(index.row());
}

void VLXEntryListWidget::navigate(int row)
{
    WlEventsController *bus = WlEventsController::instance();
    bus->post(SaveSizesEvent, reportValue(m_previousRow, ReportIdField));
    bus->post(ReportChosenEvent, row);
    m_rowChangeRecorded = false;
    const QDate date = QDate::fromString(reportValue(m_currentRow, ReportDateField).toString(), QStringLiteral("yyyy-MM-dd"));
    if (date.isValid())
        emit dateSelected(date);
    bus->post(RestoreSizesEvent, reportValue(m_currentRow, ReportIdField));
}

bool VLXEntryListWidget::eventFilter(QObject *watched, QEvent *event)
{
    VLXTableView *view = ui.tableViewEntriesAll;
    if (watched == view->viewport() && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        // The view opens the pie menu on its current row: the row clicked becomes it first, as on a left click.
        const QModelIndex clicked = view->indexAt(static_cast<QMouseEvent *>(event)->pos());
        if (clicked.isValid() && clicked.row() != view->currentIndex().row())
            view->setCurrentIndex(clicked);
    }
    return QWidget::eventFilter(watched, event);
}

void VLXEntryListWidget::display_piemenu(const QModelIndex &index)
{
    m_pieRow = index.row();
    m_pieMenu->setItemEnabled(DeleteItem, !reportValue(m_pieRow, ReportLockedField).toBool());
    m_pieMenu->popup(QCursor::pos());
}

void VLXEntryListWidget::emitForPieRow(void (VLXEntryListWidget::*signal)(int))
{
    if (m_pieRow != -1)
        emit(this->*signal)(m_pieRow);
    m_pieRow = -1;
}

void VLXEntryListWidget::slotEntryDisplay()
{
    emitForPieRow(&VLXEntryListWidget::doEntryAllDisplay);
}

void VLXEntryListWidget::slotEntryPrint()
{
    emitForPieRow(&VLXEntryListWidget::doEntryAllPrint);
}

void VLXEntryListWidget::slotEntryPdf()
{
    emitForPieRow(&VLXEntryListWidget::doEntryAllPdf);
}

void VLXEntryListWidget::slotEntryCopy()
{
    emitForPieRow(&VLXEntryListWidget::doEntryAllCopy);
}

void VLXEntryListWidget::slotEntryDelete()
{
    emitForPieRow(&VLXEntryListWidget::doEntryAllDelete);
}

void VLXEntryListWidget::slotEntryMail()
{
    emitForPieRow(&VLXEntryListWidget::doEntryAllMail);
}
