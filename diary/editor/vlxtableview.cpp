/*
 * Shows a table model, directly or through one proxy, with add, remove and enlarge buttons beside
 * the vertical scroll bar and column widths worked out from rules per column. Row changes made by
 * the user are posted to the shared event controller, whose events come back through customEvent()
 * and set the row, the editable state or the section sizes. Geometry work is put off while the
 * view is hidden or held, and done once it is shown, released or scrolled. setModel() clears the
 * width rules, so they have to be set after it. While m_programmaticSelection is set, moves of the
 * current cell are not reported.
 */
#include "diary/editor/vlxtableview.h"

#include "diary/document/diaryglobals.h"
#include "diary/document/helpers.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/document/wlevent.h"
#include "diary/document/wleventscontroller.h"
#include "diary/editor/tablesidebutton.h"
#include "diary/editor/vlxitemdelegate.h"
#include "diary/editor/vlxtableviewdialog.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/modaldialog.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

#include <iterator>

namespace {

// The view posts the first of these and subscribes to the other three; the numbers are shared with
// whatever else uses the controller, so they cannot change here alone.
enum BusEvent {
    CurrentRowChangedEvent = 1002,
    SetCurrentRowEvent = 1003,
    SaveSizesEvent = 1007,
    RestoreSizesEvent = 1008,
};

// Decides how a rule's value is read: FixedSize takes it as pixels, PercentSize as a share of the
// width the other columns leave, and MinimumSize ignores it in favour of the header's minimum
// section size. In all three cases narrowestWidth() is the lower bound.
enum SizeMode { FixedSize = 0, MinimumSize = 1, PercentSize = 2 };

// Two tables get special treatment: time recording has a delegate index of its own and is left out
// of the widths set on the first paint and the first row, while a workforce row takes its time
// recording rows along when it is removed.
const QString TimeRecordingTable = QStringLiteral("entry_time_recording");
const QString WorkforceTable = QStringLiteral("entry_workforce");

// Every table shows the same few button pictures: each is read once and shared. The pictures go with the
// application, before the platform that drew them.
QIcon tableButtonIcon(const QString &name)
{
    static QHash<QString, QIcon> *icons = nullptr;
    if (!icons) {
        icons = new QHash<QString, QIcon>;
        // The routine runs while the application object is being destroyed. It sets the pointer
        // back to null, so a later call would build a new hash and register the routine again.
        qAddPostRoutine([] {
            delete icons;
            icons = nullptr;
        });
    }
    auto icon = icons->constFind(name);
    if (icon == icons->constEnd())
        icon = icons->insert(name, QIcon(QStringLiteral(":/VLXMainWindow/Resources/") + name));
    return *icon;
}

} // namespace

VLXTableView::VLXTableView(QWidget *parent)
    : QTableView(parent)
{
    horizontalHeader()->setSortIndicatorShown(false);

    m_addButton = addButton(QStringLiteral("icon-tableview-plus.png"), tr("Eintrag hinzufügen"));
    m_removeButton = addButton(QStringLiteral("icon-tableview-minus.png"), tr("Eintrag entfernen"));
    m_bigviewButton = addButton(QStringLiteral("icon-tableview-zoom1.png"), tr("Tabelle vergrößern"));
    // Each top-aligned widget goes above the ones before: from the top enlarge, add, remove.
    for (QToolButton *button : {m_removeButton, m_addButton, m_bigviewButton})
        addScrollBarWidget(button, Qt::AlignTop);
    connect(m_addButton, &QToolButton::clicked, this, &VLXTableView::slotButtonAddClicked);
    connect(m_removeButton, &QToolButton::clicked, this, &VLXTableView::slotButtonDeleteClicked);
    connect(m_bigviewButton, &QToolButton::clicked, this, &VLXTableView::slotButtonBigviewClicked);

    // Columns that do not fit the width scroll into view rather than lie beyond reach; by pixels, since a
    // single column may be wider than the view.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setCascadingSectionResizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // This includes the change of the current cell, so merely moving to a cell can open its
    // editor.
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    verticalHeader()->setDefaultSectionSize(verticalHeader()->minimumSectionSize());
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The base joined the header to its own rowCountChanged; this one calls it.
    disconnect(verticalHeader(), SIGNAL(sectionCountChanged(int, int)), this, nullptr);
    connect(verticalHeader(), &QHeaderView::sectionCountChanged, this, &VLXTableView::rowCountChanged);
    // Resized columns are laid out by this view, not by the base.
    disconnect(horizontalHeader(), SIGNAL(sectionResized(int, int, int)), this, nullptr);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &VLXTableView::columnWidthChanged);

    // Events of these types arrive in customEvent(); the destructor ends the subscription.
    for (int type : {int(SetCurrentRowEvent), EditableEvent, int(SaveSizesEvent), int(RestoreSizesEvent)})
        WlEventsController::instance()->subscribe(this, type);
    setDefaultDropAction(Qt::MoveAction);
}

VLXTableView::~VLXTableView()
{
    WlEventsController::instance()->unsubscribe(this);
}

QToolButton *VLXTableView::addButton(const QString &icon, const QString &toolTip)
{
    auto *button = new TableSideButton(this);
    button->setIconSize(QSize(10, 10));
    button->setIcon(tableButtonIcon(icon));
    button->setToolTip(toolTip);
    button->show();
    return button;
}

void VLXTableView::setModel(QAbstractItemModel *model)
{
    // Unbinding a view that has no model would only build Qt's empty model state over again.
    if (!model && !this->model()) {
        m_columnSizes.clear();
        return;
    }
    QTableView::setModel(model);
    // Only an SQL model, behind a proxy or not, brings its own delegate; with other models the
    // delegate set before stays.
    if (VLXSqlTableModel *sql = sqlModel()) {
        const int index = sql->tableName() == TimeRecordingTable ? 1 : registerIndex();
        // Null until the editor installed the delegate factory.
        if (VLXItemDelegate *delegate = sql->createItemDelegate(index, false))
            setItemDelegate(delegate);
    }
    // The rules are stored by column number, which means nothing in another model.
    m_columnSizes.clear();
}

// Finds the tab page the view sits on by climbing its parents. previous trails one step behind
// widget, so at a QStackedWidget it is the stack's direct child, the page. A stack nested inside
// the page does no harm, since the tab widget's own stack is met later and overwrites page. The
// result is 0 without a tab widget above, and -1 when no page was found below it.
int VLXTableView::registerIndex() const
{
    const QWidget *page = nullptr;
    const QWidget *previous = this;
    for (const QWidget *widget = parentWidget(); widget; previous = widget, widget = widget->parentWidget()) {
        if (qobject_cast<const QStackedWidget *>(widget))
            page = previous;
        if (auto *tabs = qobject_cast<const QTabWidget *>(widget))
            return page ? tabs->indexOf(const_cast<QWidget *>(page)) : -1;
    }
    return 0;
}

// Looks through one proxy level only. For other models, or none, it gives null, and the callers
// then leave out whatever needs the SQL model.
VLXSqlTableModel *VLXTableView::sqlModel() const
{
    if (auto *sql = qobject_cast<VLXSqlTableModel *>(model()))
        return sql;
    if (auto *proxy = qobject_cast<QAbstractProxyModel *>(model()))
        return qobject_cast<VLXSqlTableModel *>(proxy->sourceModel());
    return nullptr;
}

// Behind a sorting or filtering proxy the view's rows differ from those of the SQL model, so an
// index has to pass through here before its row is used there, and through fromSource() on the way
// back. Without a proxy both return the index unchanged.
QModelIndex VLXTableView::toSource(const QModelIndex &index) const
{
    auto *proxy = qobject_cast<QAbstractProxyModel *>(model());
    return proxy ? proxy->mapToSource(index) : index;
}

QModelIndex VLXTableView::fromSource(const QModelIndex &index) const
{
    auto *proxy = qobject_cast<QAbstractProxyModel *>(model());
    return proxy ? proxy->mapFromSource(index) : index;
}

bool VLXTableView::isTimeRecordingView() const
{
    const VLXSqlTableModel *sql = sqlModel();
    return sql && sql->tableName() == TimeRecordingTable;
}

// Gives -1 without an SQL model, which setFieldHidden() takes as nothing to hide.
int VLXTableView::fieldIndex(const char *field) const
{
    const VLXSqlTableModel *sql = sqlModel();
    return sql ? sql->fieldIndex(QLatin1String(field)) : -1;
}

void VLXTableView::hideAllColumns()
{
    if (!model())
        return;
    for (int column = 0; column < model()->columnCount(); ++column)
        setColumnHidden(column, true);
}

void VLXTableView::setFieldHidden(const QString &field, bool hide)
{
    const int column = fieldIndex(field.toLatin1().constData());
    if (column >= 0)
        setColumnHidden(column, hide);
}

void VLXTableView::setColumnHiddenAt(int column, bool hide)
{
    setColumnHidden(column, hide);
}

void VLXTableView::setColumnSize(const QString &field, int mode, int value)
{
    if (sqlModel())
        setColumnSizeAt(fieldIndex(field.toLatin1().constData()), mode, value);
}

void VLXTableView::setColumnSizeAt(int column, int mode, int value)
{
    // Only stored here: the rule counts from the next run of applyColumnWidthRules(), and a second
    // rule for the same column replaces the first.
    m_columnSizes.insert(column, qMakePair(mode, value));
}

void VLXTableView::updateGeometries()
{
    // Binding a model and hiding columns ask for this many times over while nothing is seen.
    if (!isVisible() || m_geometriesHeld) {
        // Only the wish is noted, so any number of calls end in a single layout later.
        m_geometriesPending = true;
        return;
    }
    m_geometriesPending = false;
    QTableView::updateGeometries();
}

// Calls the base directly, past the checks in updateGeometries(), so that a caller which needs
// true geometries at once, such as scrollTo(), gets them even while the view is hidden or held.
void VLXTableView::layOutPendingGeometries()
{
    if (!m_geometriesPending)
        return;
    m_geometriesPending = false;
    QTableView::updateGeometries();
}

// A plain flag and not a count: one release ends the hold however often it was set. A view
// released while hidden stays pending until showEvent().
void VLXTableView::holdGeometries(bool held)
{
    m_geometriesHeld = held;
    if (!held && isVisible())
        layOutPendingGeometries();
}

void VLXTableView::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    // A form's tab order moves the table but not the buttons on its scroll bar: they follow it again, from the top.
    QWidget::setTabOrder(this, m_bigviewButton);
    QWidget::setTabOrder(m_bigviewButton, m_addButton);
    QWidget::setTabOrder(m_addButton, m_removeButton);
    // The geometries come before the widths, since the rules read the sizes of the scroll bar and
    // the row header.
    layOutPendingGeometries();
    if (m_adjustWhenShown) {
        m_adjustWhenShown = false;
        adjustColumnWidths();
    }
    if (m_rowToShow.isValid() && m_rowToShow == currentIndex())
        bringRowIntoView(m_rowToShow);
}

void VLXTableView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    m_rowToShow = QPersistentModelIndex();
    layOutPendingGeometries();
    QTableView::scrollTo(index, hint);
}

void VLXTableView::setColumnsFitCellTexts(bool fit)
{
    m_columnsFitCellTexts = fit;
}

int VLXTableView::narrowestWidth(int column) const
{
    // A column is never narrower than its header's text.
    const int header = horizontalHeader()->sectionSizeHint(column);
    // sizeHintForColumn() measures a limited number of rows, beginning with the visible ones, so
    // in a long table a wide text further away may not count.
    return m_columnsFitCellTexts ? qMax(header, sizeHintForColumn(column)) : header;
}

// While m_noteColumnResizes is set, each setColumnWidth() only leaves m_columnsResized behind
// instead of starting the timer, and one layout at the end serves all columns.
void VLXTableView::adjustColumnWidths()
{
    // Laid out at once and repainted with the view's next paint.
    m_noteColumnResizes = true;
    applyColumnWidthRules();
    m_noteColumnResizes = false;
    layOutResizedColumns();
}

// Takes the header's report of a resized section. Outside adjustColumnWidths() a zero timer
// gathers the resizes of one turn of the event loop, for instance a drag that cascades through
// several columns, into one layout.
void VLXTableView::columnWidthChanged()
{
    m_columnsResized = true;
    if (!m_noteColumnResizes)
        m_resizedColumnsLayout.start(0, this);
}

void VLXTableView::layOutResizedColumns()
{
    // Stopped first, so that a timer started by an earlier resize does not lay out the same
    // columns a second time.
    m_resizedColumnsLayout.stop();
    if (!m_columnsResized)
        return;
    m_columnsResized = false;
    updateGeometries();
    viewport()->update();
}

void VLXTableView::doItemsLayout()
{
    // The base lays out the geometries and repaints the viewport as well.
    m_resizedColumnsLayout.stop();
    m_columnsResized = false;
    QTableView::doItemsLayout();
}

void VLXTableView::timerEvent(QTimerEvent *event)
{
    // The base runs timers of its own through this method, so foreign ids have to be passed on.
    if (event->timerId() == m_resizedColumnsLayout.timerId())
        layOutResizedColumns();
    else
        QTableView::timerEvent(event);
}

// Works in two passes, because a percentage can only be taken once the fixed and minimum columns
// have had their share. It sets widths but does not lay them out; that is left to the caller or to
// the timer.
void VLXTableView::applyColumnWidthRules()
{
    layOutPendingGeometries();
    QHeaderView *header = horizontalHeader();
    if (header->count() > 0) {
        // With a view 500 wide, a scroll bar of 15 and a row header of 30, 450 remain. A fixed
        // column of 150 leaves 300, and a column of 50 percent then gets 150, unless its header
        // needs more.
        int remaining = width() - verticalScrollBar()->width() - verticalHeader()->width() - 5;
        for (int column = 0; column < header->count(); ++column) {
            if (isColumnHidden(column))
                continue;
            // A column without a rule counts as MinimumSize.
            const QPair<int, int> rule = m_columnSizes.value(column, qMakePair(int(MinimumSize), 0));
            if (rule.first == PercentSize)
                continue;
            const int size = qMax(rule.first == FixedSize ? rule.second : header->minimumSectionSize(),
                                  narrowestWidth(column));
            setColumnWidth(column, size);
            remaining -= size;
        }
        for (int column = 0; column < header->count(); ++column) {
            const QPair<int, int> rule = m_columnSizes.value(column, qMakePair(int(MinimumSize), 0));
            // Each percentage is taken of the same remainder, so 50 and 50 fill it. If the other
            // columns have used up the width, remaining is zero or negative and narrowestWidth()
            // decides.
            if (!isColumnHidden(column) && rule.first == PercentSize)
                setColumnWidth(column, qMax(remaining * rule.second / 100, narrowestWidth(column)));
        }
    }
    // The last visible column takes up what is left, including the pixels lost to integer
    // division.
    header->setStretchLastSection(true);
}

// Repeated calls on a hidden view end in a single adjustment in showEvent().
void VLXTableView::adjustColumnWidthsWhenShown()
{
    m_adjustWhenShown = !isVisible();
    if (!m_adjustWhenShown)
        adjustColumnWidths();
}

void VLXTableView::setSortIndicator(int column, int order)
{
    horizontalHeader()->setSortIndicator(column, Qt::SortOrder(order));
}

// Replaces the method of the same name in QTableView, which would sort the model directly. Here
// the header leads to sortByColumn(), which submits changes first and finds the current row again.
// Qt::UniqueConnection keeps repeated calls from sorting several times per click.
void VLXTableView::setSortingEnabled(bool enable)
{
    QHeaderView *header = horizontalHeader();
    header->setSectionsClickable(enable);
    header->setSortIndicatorShown(enable);
    if (enable)
        connect(header, &QHeaderView::sortIndicatorChanged, this, &VLXTableView::sortByColumn, Qt::UniqueConnection);
    else
        disconnect(header, &QHeaderView::sortIndicatorChanged, this, &VLXTableView::sortByColumn);
}

// When true, the remove button asks and deletes the row here; when false, it only emits its signal
// and leaves the deletion to the receiver, as the enlarged table does.
void VLXTableView::setDeleteOnButton(bool deleteOnButton)
{
    m_deleteOnButton = deleteOnButton;
}

void VLXTableView::setAddButtonVisible(bool visible)
{
    m_addButton->setVisible(visible);
}

void VLXTableView::setDeleteButtonVisible(bool visible)
{
    m_removeButton->setVisible(visible);
}

void VLXTableView::setBigviewButtonVisible(bool visible)
{
    m_bigviewButton->setVisible(visible);
}

void VLXTableView::setEditingEnabled(bool enabled)
{
    for (QToolButton *button : {m_addButton, m_removeButton, m_bigviewButton})
        button->setEnabled(enabled);
    // The buttons are switched for any model, the cells only through the delegate of an SQL model.
    if (!sqlModel())
        return;
    if (auto *delegate = qobject_cast<VLXItemDelegate *>(itemDelegate()))
        delegate->setEditable(enabled);
}

void VLXTableView::setCurrentRow(int row)
{
    VLXSqlTableModel *sql = sqlModel();
    // A row out of range or a model with fewer than five columns gives an invalid cell; then only
    // the focus is taken.
    const QModelIndex cell = sql ? model()->index(row, 4) : QModelIndex();
    if (cell.isValid()) {
        // With the flag set, currentChanged() returns at once, so a row set by SetCurrentRowEvent
        // is not posted back as a CurrentRowChangedEvent.
        m_programmaticSelection = true;
        sql->blockModelSignals();
        setCurrentIndex(cell);
        selectRow(row);
        // A hidden view is laid out and scrolled once shown, not for every report it is not shown with.
        if (isVisible())
            bringRowIntoView(cell);
        else
            m_rowToShow = cell;
        sql->unblockModelSignals();
        m_programmaticSelection = false;
    }
    setFocus();
}

void VLXTableView::bringRowIntoView(const QModelIndex &cell)
{
    // The row comes into view, the columns stay: a narrow view would otherwise open scrolled to the side.
    const int column = horizontalScrollBar()->value();
    scrollTo(cell, QAbstractItemView::EnsureVisible);
    horizontalScrollBar()->setValue(column);
}

void VLXTableView::slotSetItemFocus(int row, int column)
{
    VLXSqlTableModel *sql = sqlModel();
    const QModelIndex cell = sql ? model()->index(row, column) : QModelIndex();
    if (cell.isValid()) {
        m_programmaticSelection = true;
        sql->blockModelSignals();
        // The column matters only for the scrolling below: setCurrentRow() chooses by the row
        // alone.
        setCurrentRow(row);
        scrollTo(cell, QAbstractItemView::PositionAtCenter);
        sql->unblockModelSignals();
        m_programmaticSelection = false;
    }
    setFocus();
}

// Stores the sizes under the entry's id, as maps from section number to pixels. A table without
// rows or columns leaves the sizes saved earlier for that entry in place.
void VLXTableView::saveSectionSizes(int entryId)
{
    if (!model())
        return;
    QMap<int, int> widths;
    for (int column = 0; column < model()->columnCount(); ++column)
        widths.insert(column, columnWidth(column));
    if (!widths.isEmpty())
        m_columnWidths.insert(entryId, widths);
    QMap<int, int> heights;
    for (int row = 0; row < model()->rowCount(); ++row)
        heights.insert(row, rowHeight(row));
    if (!heights.isEmpty())
        m_rowHeights.insert(entryId, heights);
}

void VLXTableView::restoreSectionSizes(int entryId)
{
    if (!model())
        return;
    const int rows = model()->rowCount();
    const int columns = model()->columnCount();
    const auto heights = m_rowHeights.constFind(entryId);
    if (heights != m_rowHeights.cend() && rows > 0 && columns > 0) {
        // The saved keys run from 0 without gaps, so the smaller of the two counts ends the loop:
        // of eight saved heights a table of five rows takes five, and in one of ten rows the last
        // two keep their height.
        for (int row = 0; row < rows && row < heights->size(); ++row) {
            if (heights->contains(row))
                setRowHeight(row, heights->value(row));
        }
    }
    const auto widths = m_columnWidths.constFind(entryId);
    if (widths != m_columnWidths.cend() && columns > 0) {
        for (int column = 0; column < columns && column < widths->size(); ++column) {
            if (widths->contains(column))
                setColumnWidth(column, widths->value(column));
        }
    }
}

void VLXTableView::slotButtonAddClicked()
{
    // No row is added here, that is up to the receiver of the signal; the document counts as
    // modified from the click on.
    documentModified = true;
    emit signalButtonAddClicked();
}

void VLXTableView::slotButtonDeleteClicked()
{
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    // Here documentModified is left alone, since nothing has been deleted yet.
    if (!m_deleteOnButton || selected.isEmpty()) {
        emit signalButtonDeleteClicked();
        return;
    }
    // The box takes the focus, so an open cell editor of the table commits and closes meanwhile; the row is held
    // across it.
    const QPersistentModelIndex first = selected.first();
    if (platform::ui::MessageBox::question(this, tr("Eintrag entfernen"),
                                           tr("Soll der gewählte Eintrag tatsächlich entfernt werden?"),
                                           QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
            != QMessageBox::Yes
        || !first.isValid())
        return;
    VLXSqlTableModel *sql = sqlModel();
    // This has to precede the removal, because the id and entry_id that lead to the time recording
    // rows are read from the workforce row. That row is looked up in the SQL model, hence
    // toSource(), while removeRows() below takes the row of the view's own model.
    if (sql && sql->tableName() == WorkforceTable)
        removeTimeRecordingRows(sql, toSource(first).row());
    model()->removeRows(first.row(), 1);
    documentModified = true;
    emit signalButtonDeleteClicked();
}

// Takes the time recording of the row's entry, removes the rows whose workforce_id is the row's
// id, and submits the result at once.
void VLXTableView::removeTimeRecordingRows(VLXSqlTableModel *workforce, int workforceRow)
{
    VLXDocument *document = workforce->document();
    if (!document)
        return;
    const int id = workforce->value(workforceRow, QStringLiteral("id")).toInt();
    VLXSqlTableModel *times =
        document->modelEntryTimeRecording(workforce->value(workforceRow, QStringLiteral("entry_id")).toInt());
    // From the last row down: a removed row that was never stored leaves at once and moves the rows after it.
    for (int row = rowCountFetched(times) - 1; row >= 0; --row) {
        if (times->value(row, QStringLiteral("workforce_id")).toInt() == id)
            times->removeRows(row, 1);
    }
    times->submitAllLogged();
}

// The enlarged table works on the same model and selection. Its add and remove clicks are passed
// to this view's slots, so a deletion there asks its question and removes the row here.
void VLXTableView::slotButtonBigviewClicked()
{
    VLXTableViewDialog dialog(this);
    VLXTableView *big = dialog.tableView();
    big->setDeleteOnButton(false);
    big->setBigviewButtonVisible(false);
    connect(big, &VLXTableView::signalButtonAddClicked, this, &VLXTableView::slotButtonAddClicked);
    connect(big, &VLXTableView::signalButtonDeleteClicked, this, &VLXTableView::slotButtonDeleteClicked);
    if (model()) {
        big->setModel(model());
        // Hidden columns belong to each view's header and not to the model, so they are copied one
        // by one.
        for (int column = 0; column < model()->columnCount(); ++column)
            big->setColumnHidden(column, isColumnHidden(column));
        // Has to follow setModel(), which gives the view a new selection model; sharing this one
        // makes the row chosen in the dialog the one slotButtonDeleteClicked() finds.
        big->setSelectionModel(selectionModel());
    }
    // Copied after setModel(), which would have cleared the rules.
    big->m_columnSizes = m_columnSizes;
    big->m_columnsFitCellTexts = m_columnsFitCellTexts;
    big->setDragEnabled(dragEnabled());
    big->setAcceptDrops(acceptDrops());
    big->setDropIndicatorShown(showDropIndicator());
    big->setEditTriggers(editTriggers());
    big->setSelectionMode(selectionMode());
    big->setSelectionBehavior(selectionBehavior());
    dialog.setWindowTitle(toolTip());
    platform::ui::ModalDialog::exec(&dialog);
}

// Runs when the header's sort indicator has changed, so the order is read from the header. Row
// numbers do not survive a sort, so the current row is remembered by the value in its first column
// and looked up by it afterwards.
void VLXTableView::sortByColumn(int column)
{
    // The header reports -1 when the indicator is taken off all columns.
    if (column < 0)
        return;
    emit beforeSorting();
    VLXSqlTableModel *sql = sqlModel();
    if (!sql)
        return;
    // Keeps the changes of the current cell during the sort from being posted as moves by the
    // user.
    m_programmaticSelection = true;
    const QModelIndex current = toSource(currentIndex());
    const int id = current.isValid() ? sql->record(current.row()).value(0).toInt() : 0;
    // The sort selects anew anyway; a submission without changes would only read every row once more.
    if (sql->isDirty())
        sql->submitAllLogged();
    const Qt::SortOrder order = horizontalHeader()->sortIndicatorOrder();
    sql->sort(column, order);
    // Without a current row there is nothing to find again, and the rows are left to be read as shown.
    const int row = current.isValid() ? sql->rowByFirstColumn(id) : -1;
    const QModelIndex cell = row >= 0 ? fromSource(sql->index(row, column)) : QModelIndex();
    if (cell.isValid()) {
        setCurrentIndex(cell);
        selectRow(cell.row());
        scrollTo(cell, QAbstractItemView::PositionAtCenter);
    }
    m_programmaticSelection = false;
    setFocus();
    rememberCompanySort(sql, column, order);
}

void VLXTableView::rememberCompanySort(VLXSqlTableModel *model, int column, Qt::SortOrder order)
{
    static const char *const fields[] = {"type",      "firstname", "lastname", "company", "street", "plz",
                                         "city",      "telephone", "telefax",  "mobile",  "email"};
    const VLXDocument *document = model->document();
    // The name and the first name count as the type.
    const int field = qMax(column, 2) - 2;
    if (!document || field >= int(std::size(fields)))
        return;
    // Each of the document's two company models has its own pair of globals; a sort of any other
    // model changes neither.
    if (model == document->modelCompany1()) {
        companySortField1 = QLatin1String(fields[field]);
        companySortOrder1 = order;
    } else if (model == document->modelCompany2()) {
        companySortField2 = QLatin1String(fields[field]);
        companySortOrder2 = order;
    }
}

void VLXTableView::rowCountChanged(int oldCount, int newCount)
{
    QTableView::rowCountChanged(oldCount, newCount);
    // Only the step from no row to exactly one adjusts the widths; rows added later leave them as
    // the user has set them.
    if (oldCount == 0 && newCount == 1 && !isTimeRecordingView()) {
        repaint();
        adjustColumnWidths();
    }
}

void VLXTableView::customEvent(QEvent *event)
{
    const bool handled = WlEvent::handle(event, [this](WlEvent &busEvent) {
        switch (int(busEvent.type())) {
        case SetCurrentRowEvent:
            setCurrentRow(busEvent.arg(0).toInt());
            break;
        case EditableEvent:
            setEditingEnabled(busEvent.arg(0).toBool());
            break;
        case SaveSizesEvent:
            // Before the first paint the width rules may not have run, and saving then could
            // replace the entry's sizes with default ones.
            if (m_columnsAdjusted)
                saveSectionSizes(busEvent.arg(0).toInt());
            break;
        case RestoreSizesEvent:
            restoreSectionSizes(busEvent.arg(0).toInt());
            break;
        default:
            break;
        }
    });
    if (!handled)
        QTableView::customEvent(event);
}

void VLXTableView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        // Never reaches the base: a right click leaves the current cell and the selection alone.
        if (currentIndex().isValid())
            emit right_mouse_btn_signal(currentIndex());
        return;
    }
    QTableView::mousePressEvent(event);
    VLXSqlTableModel *sql = sqlModel();
    // Read after the base has dealt with the click. The row is turned into one of the SQL model,
    // which is what the values and the signal need; a click beside the cells gives an invalid
    // index and no signal.
    const QModelIndex cell = toSource(indexAt(event->pos()));
    if (event->button() != Qt::LeftButton || !sql || !cell.isValid() || sql->tableName() != WorkforceTable
        || cell.column() < 4 || cell.column() > 6)
        return;
    // person_count, person_type and man_hours open the row's time recording.
    emit mouseClick4TimeRecording(cell.row(), sql->value(cell.row(), QStringLiteral("id")).toInt(),
                                  sql->value(cell.row(), QStringLiteral("entry_id")).toInt());
}

void VLXTableView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    if (m_columnsAdjusted)
        return;
    // Set before the rules run, so that a paint they cause does not start them again, and set for
    // time recording too, whose sizes may be saved from then on.
    m_columnsAdjusted = true;
    // Within a paint the base lays the columns out after it.
    if (!isTimeRecordingView())
        applyColumnWidthRules();
}

void VLXTableView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The base is skipped as well: it would scroll to the cell and, with all edit triggers set,
    // open its editor.
    if (m_programmaticSelection)
        return;
    // A click on another cell while the cell left holds a text it refused, as leaving it by the click said: that
    // cell stays the current one and keeps the keys.
    const auto *delegate = qobject_cast<VLXItemDelegate *>(itemDelegate());
    // indexWidget() gives the editor still open in the cell being left, or null.
    if (QWidget *left = previous.isValid() ? indexWidget(previous) : nullptr; delegate && delegate->refusedText(left)) {
        // This calls currentChanged() once more with the two cells swapped; NoUpdate leaves the
        // selection as it is.
        selectionModel()->setCurrentIndex(previous, QItemSelectionModel::NoUpdate);
        left->setFocus(Qt::OtherFocusReason);
        return;
    }
    QTableView::currentChanged(current, previous);
    // These are rows of the view, not of the SQL model, and -1 stands for no cell.
    WlEventsController::instance()->post(CurrentRowChangedEvent, current.row(), previous.row());
}

void VLXTableView::focusInEvent(QFocusEvent *event)
{
    const bool forward = event->reason() == Qt::TabFocusReason;
    const bool byTab = forward || event->reason() == Qt::BacktabFocusReason;
    // An empty table offers Tab no cell to stop at, so the focus goes on in the same direction. If
    // no other widget takes it, the call returns false and the table keeps the focus.
    if (byTab && verticalHeader()->count() == 0 && QWidget::focusNextPrevChild(forward))
        return;
    QTableView::focusInEvent(event);
}

// Tells whether Tab or Backtab would leave the cells. moveCursor() wraps around at the ends, so a
// target that does not lie beyond the current cell means the end was reached. In three rows of
// four columns, next from row 2, column 3 leads to 0, 0 and gives true; from row 0, column 3 it
// leads to 1, 0 and gives false. Equality covers a table with a single cell.
bool VLXTableView::leavesCells(bool next)
{
    const QModelIndex current = currentIndex();
    if (!model() || !current.isValid())
        return true;
    const QModelIndex target = moveCursor(next ? MoveNext : MovePrevious, Qt::NoModifier);
    if (!target.isValid())
        return true;
    // Visual positions, rows compared before columns, because sections may have been moved.
    const auto place = [this](const QModelIndex &index) {
        return qMakePair(verticalHeader()->visualIndex(index.row()), horizontalHeader()->visualIndex(index.column()));
    };
    return next ? place(target) <= place(current) : place(target) >= place(current);
}

bool VLXTableView::focusNextPrevChild(bool next)
{
    // The cells take Tab only from the table or a cell's editor; from the add, remove and enlarge buttons it goes on.
    const QWidget *focus = QApplication::focusWidget();
    const bool inCells = focus == this || viewport()->isAncestorOf(focus);
    // At the last cell the base would treat Tab as a key press and wrap around to the first, so
    // QWidget's version moves the focus instead.
    if (!inCells || (tabKeyNavigation() && leavesCells(next)))
        return QWidget::focusNextPrevChild(next);
    return QTableView::focusNextPrevChild(next);
}

void VLXTableView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    const auto *delegate = qobject_cast<VLXItemDelegate *>(itemDelegate());
    // Escape gives the text up.
    if (hint != QAbstractItemDelegate::RevertModelCache && delegate && delegate->refusedText(editor)) {
        // The cell takes the focus back only once the warning has been given; either way the
        // return leaves the editor open with its text.
        if (delegate->refusalWarned(editor))
            takeBackRefusedCell(editor);
        return;
    }
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    if ((next || hint == QAbstractItemDelegate::EditPreviousItem) && leavesCells(next)) {
        // With the original hint the base would open an editor at the other end of the table.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        QWidget::focusNextPrevChild(next);
        return;
    }
    QTableView::closeEditor(editor, hint);
}

void VLXTableView::takeBackRefusedCell(QWidget *editor)
{
    editor->setFocus(Qt::OtherFocusReason);
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->selectAll();
}

// Commits nothing itself: it reports whether the current cell's editor holds a refused text. On
// false the user has been warned, once and not again for a warning already given, and the cell has
// the focus back.
bool VLXTableView::cellsCommitted()
{
    auto *delegate = qobject_cast<VLXItemDelegate *>(itemDelegate());
    QWidget *editor = currentIndex().isValid() ? indexWidget(currentIndex()) : nullptr;
    if (!delegate || !delegate->refusedText(editor))
        return true;
    if (!delegate->refusalWarned(editor))
        delegate->warnOfRefusal(editor);
    takeBackRefusedCell(editor);
    return false;
}

bool VLXTableView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // A click or double click opens the cell with its mouse event; Tab, F2 and typing with a key or none.
    const bool pointer = event
                         && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
                             || event->type() == QEvent::MouseButtonDblClick);
    // Restored rather than cleared, so that an edit() called within another leaves the outer one's
    // answer intact.
    const bool before = m_openingByPointer;
    m_openingByPointer = pointer;
    const bool opened = QTableView::edit(index, trigger, event);
    m_openingByPointer = before;
    return opened;
}

// Tells something only while edit() runs, for instance when the base has the delegate create the
// editor.
bool VLXTableView::isOpeningByPointer() const
{
    return m_openingByPointer;
}
