#pragma once

#include <QBasicTimer>
#include <QMap>
#include <QPair>
#include <QPersistentModelIndex>
#include <QTableView>

class QToolButton;
class VLXSqlTableModel;

// The table view of a report's sub-tables and of the other tables the user edits: add, remove and enlarge
// buttons above the vertical scroll bar, column width rules, column and row sizes kept per report, sorting
// that keeps the current record, and the reactions to the event bus.
class VLXTableView : public QTableView
{
    Q_OBJECT

public:
    explicit VLXTableView(QWidget *parent = nullptr);
    ~VLXTableView() override;

    // Also installs the SQL model's cell delegate and empties the column size rules; set rules after it.
    void setModel(QAbstractItemModel *model) override;
    // The model, or the source of a proxy model, when it is a VLXSqlTableModel; else null.
    VLXSqlTableModel *sqlModel() const;
    // -1 without an SQL model.
    int fieldIndex(const char *field) const;
    // Opens the cell's editor, as by a key.
    using QTableView::edit;

    void hideAllColumns();
    void setFieldHidden(const QString &field, bool hide);
    void setColumnHiddenAt(int column, bool hide);
    // Width rules: mode 0 a fixed width of value pixels, 1 the header's minimum section size, 2 value percent
    // of the width the other columns leave.
    void setColumnSize(const QString &field, int mode, int value);
    void setColumnSizeAt(int column, int mode, int value);
    // Whether the width rules also keep each column as wide as the texts of its cells; off after construction,
    // when a column is only kept as wide as its header's text.
    void setColumnsFitCellTexts(bool fit);
    void adjustColumnWidths();
    // Now when shown, else once shown: a hidden view measures the rows it then shows.
    void adjustColumnWidthsWhenShown();
    // A hidden view lays out its headers and margins when shown, or here when they are read before that.
    void layOutPendingGeometries();
    // While held, a shown view too only notes that its headers and margins need laying out, so that binding a
    // model and setting its columns lay them out once, when released.
    void holdGeometries(bool held);
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    // Also lays out the columns resized since the last layout, which otherwise wait for the next turn of the
    // event loop.
    void doItemsLayout() override;
    void setSortIndicator(int column, int order);
    // Hides the base's: a header click reaches sortByColumn, which submits the model before sorting it.
    void setSortingEnabled(bool enable);

    // True after construction: the remove button asks and removes the selected row itself; false: it only
    // emits signalButtonDeleteClicked().
    void setDeleteOnButton(bool deleteOnButton);
    void setAddButtonVisible(bool visible);
    void setDeleteButtonVisible(bool visible);
    void setBigviewButtonVisible(bool visible);
    // The buttons and the cells' editors.
    void setEditingEnabled(bool enabled);

    // Makes the row current (in column 4) without announcing it, and takes the focus.
    void setCurrentRow(int row);
    // While a cell's editor is being opened: whether the pointer opened it (a click or double click on the cell), not
    // a key.
    bool isOpeningByPointer() const;
    // False when a cell is open with a text its delegate refused: the cell has the focus then, and one box has said
    // why, the refusal's own or, for a text refused before, another.
    bool cellsCommitted();
    // Column widths and row heights kept for a report while the user moves between reports.
    void saveSectionSizes(int entryId);
    void restoreSectionSizes(int entryId);

signals:
    void right_mouse_btn_signal(const QModelIndex &index);
    void mouseClick4TimeRecording(int row, int id, int entry_id);
    void signalButtonAddClicked();
    void signalButtonDeleteClicked();
    void beforeSorting();

public slots:
    void slotButtonAddClicked();
    void slotButtonDeleteClicked();
    void slotButtonBigviewClicked();
    // Submits the model, sorts it by the column in the header's indicator order and makes the record that
    // was current current again; remembers the order of the company lists.
    void sortByColumn(int column);
    virtual void rowCountChanged(int oldCount, int newCount);
    void slotSetItemFocus(int row, int column);

protected:
    void updateGeometries() override;
    void showEvent(QShowEvent *event) override;
    // The bus event that carries a report's editability.
    static constexpr int EditableEvent = 1006;

    void customEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    // Without a row the table has no cell to show the focus on or to take a key: Tab and Backtab pass it by, while
    // a click or the program still give it the focus.
    void focusInEvent(QFocusEvent *event) override;
    // Tab goes from cell to cell and, past the last cell (Backtab: before the first), on to the next control, as
    // from any field; the table does not keep the focus for good.
    bool focusNextPrevChild(bool next) override;

protected slots:
    // A cell whose text the delegate refused stays open with the text, for the user to mend, and has the focus
    // again after the box that said why; refused again without one, it stays open while the user works elsewhere.
    // Tab or Backtab out of the last or first cell goes on to the next control.
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    QToolButton *addButton(const QString &icon, const QString &toolTip);
    // Gives the focus back to the editor of a refused cell, its text selected for mending.
    static void takeBackRefusedCell(QWidget *editor);
    // The width below which the width rules never set the column.
    int narrowestWidth(int column) const;
    // The suggestion-list register of the cells: the page of the first tab widget above the view.
    int registerIndex() const;
    bool isTimeRecordingView() const;
    // Between the view's model and its SQL model, when a proxy stands between them.
    QModelIndex toSource(const QModelIndex &index) const;
    QModelIndex fromSource(const QModelIndex &index) const;
    // Scrolls the cell's row into view, leaving the columns where they stand.
    void bringRowIntoView(const QModelIndex &cell);
    // Whether Tab (next) or Backtab would go round past the last or first cell.
    bool leavesCells(bool next);
    void removeTimeRecordingRows(VLXSqlTableModel *workforce, int workforceRow);
    // The width rules' resizes, which the caller lays out.
    void applyColumnWidthRules();
    // Resized columns are laid out and the view repainted once for all resized in a turn of the event loop, at its
    // end, or at once by adjustColumnWidths() and doItemsLayout(): the base's own pass could not be brought
    // forward, and came after a window's paint that was already due, drawing the view a second time.
    void columnWidthChanged();
    void layOutResizedColumns();
    void rememberCompanySort(VLXSqlTableModel *model, int column, Qt::SortOrder order);

    QToolButton *m_addButton;
    QToolButton *m_removeButton;
    QToolButton *m_bigviewButton;
    bool m_deleteOnButton = true;
    QMap<int, QPair<int, int>> m_columnSizes;
    bool m_programmaticSelection = false;
    bool m_openingByPointer = false;
    bool m_columnsAdjusted = false;
    bool m_columnsFitCellTexts = false;
    bool m_geometriesPending = false;
    bool m_geometriesHeld = false;
    bool m_adjustWhenShown = false;
    bool m_noteColumnResizes = false;
    bool m_columnsResized = false;
    QBasicTimer m_resizedColumnsLayout;
    // The current row a hidden view brings into view once shown.
    QPersistentModelIndex m_rowToShow;
    QMap<int, QMap<int, int>> m_rowHeights;
    QMap<int, QMap<int, int>> m_columnWidths;
};
