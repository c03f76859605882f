/*
 * Divides a window into a fixed grid of panes with draggable bars between them. CreateStatic sets
 * up the grid, CreateView fills its cells, and RecalcLayout turns the wanted sizes of rows and
 * columns into actual ones and places the panes. A wanted size (ideal) comes from the program or
 * from a drag, while the actual size (current) is the result of the last layout and is what the
 * hit tests use. The bars are not widgets, just the gaps left between the panes.
 */
#include "platform/mfc-ui/csplitterwnd.h"

#include "platform/mfc-ui/cframewnd.h"
#include "platform/mfc-ui/cview.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <climits>

namespace {

// The borders a pane keeps inside the room of a bar.
constexpr int paneBorders = 2;

} // namespace

CSplitterWnd::CSplitterWnd(QWidget *parent) : QWidget(parent), CWnd(this)
{
    // Without tracking, moves arrive only while a button is down, and the cursor could not change
    // over a bar.
    setMouseTracking(true);
}

bool CSplitterWnd::CreateStatic(CWnd *parent, int rows, int cols, quint32 style, UINT id)
{
    if (!parent || rows < 1 || cols < 1)
        return false;
    m_rows = QVector<RowColInfo>(rows);
    m_cols = QVector<RowColInfo>(cols);
    // The cells lie row by row, so the pane at row, col is found at row * columns + col. They stay
    // null until CreateView fills them.
    m_panes = QVector<CWnd *>(rows * cols, nullptr);
    SetDlgCtrlID(id);
    // Removes all old style bits and sets the given ones, so the style is replaced and not added
    // to.
    ModifyStyle(~0u, style);
    if (auto *frame = dynamic_cast<CFrameWnd *>(parent))
        frame->SetClientWidget(this);
    else
        setParent(parent->GetControlParent());
    setVisible(style & WS_VISIBLE);
    return true;
}

bool CSplitterWnd::CreateView(int row, int col, const CCreateContext::ViewFactory &maker, const CSize &initialSize,
                              CCreateContext *context)
{
    // A cell that already has a pane is refused, so a view is not replaced unnoticed.
    if (row < 0 || row >= GetRowCount() || col < 0 || col >= GetColumnCount() || GetPane(row, col))
        return false;
    CWnd *pane = CView::CreateInContext(maker, this, IdFromRowCol(row, col), context);
    if (!pane)
        return false;
    m_panes[row * GetColumnCount() + col] = pane;
    // The size belongs to the whole row and column: a later pane in the same row overrides the
    // height given with an earlier one.
    m_rows[row].ideal = initialSize.cy;
    m_cols[col].ideal = initialSize.cx;
    pane->GetSafeHwnd()->show();
    RecalcLayout();
    return true;
}

CWnd *CSplitterWnd::GetPane(int row, int col) const
{
    if (row < 0 || row >= GetRowCount() || col < 0 || col >= GetColumnCount())
        return nullptr;
    return m_panes.at(row * GetColumnCount() + col);
}

UINT CSplitterWnd::IdFromRowCol(int row, int col) const
{
    // Sixteen numbers are set aside per row: row 1, column 2 gives the first id plus 18. The ids
    // stay distinct for up to 16 columns.
    return AFX_IDW_PANE_FIRST + UINT(row * 16 + col);
}

void CSplitterWnd::SetRowInfo(int row, int ideal, int minimum)
{
    // This only records the wish; the panes move at the next RecalcLayout.
    m_rows[row].ideal = ideal;
    m_rows[row].minimum = minimum;
}

void CSplitterWnd::GetRowInfo(int row, int &current, int &minimum) const
{
    current = m_rows.at(row).current;
    minimum = m_rows.at(row).minimum;
}

void CSplitterWnd::SetColumnInfo(int col, int ideal, int minimum)
{
    m_cols[col].ideal = ideal;
    m_cols[col].minimum = minimum;
}

void CSplitterWnd::GetColumnInfo(int col, int &current, int &minimum) const
{
    current = m_cols.at(col).current;
    minimum = m_cols.at(col).minimum;
}

// Hands out the room from first to last. With 300 pixels and two rows, the first wanting 100, the
// first gets 100, the bar takes splitterGap and the second gets the rest. The list must not be
// empty, as its last entry is written without a check.
void CSplitterWnd::LayoutRowCol(QVector<RowColInfo> &infos, int size)
{
    size = std::max(size, 0);
    const int last = infos.size() - 1;
    for (int i = 0; i < last; ++i) {
        // The ideal itself is overwritten, so the pane stays closed in later layouts until a new
        // size is set or dragged.
        if (infos[i].ideal < infos[i].minimum)
            infos[i].ideal = 0;  // too small to be seen
        infos[i].current = infos[i].ideal;
    }
    infos[last].current = INT_MAX;  // the last takes the rest

    for (int i = 0; i <= last; ++i) {
        RowColInfo &info = infos[i];
        // The room is used up, so the remaining entries get nothing.
        if (size == 0) {
            info.current = 0;
            continue;
        }
        // The first entry is exempt, having none before it to take its room. With 20 pixels left
        // and a minimum of 50, this entry closes and the one before grows by 22.
        if (size < info.minimum && i != 0) {
            // Below its minimum a pane is not shown; its room goes to the one before.
            info.current = 0;
            infos[i - 1].current += size + paneBorders;
            size = 0;
        } else if (info.current != 0) {
            if (size < info.current) {
                info.current = size;
                size = 0;
            } else {
                size -= info.current;
            }
        }
        if (i != last) {
            // A bar needs more than splitterGap pixels after this entry. With less left, the entry
            // takes the remainder and gives up the width of a bar less the borders, and nothing is
            // left for those that follow.
            if (size > splitterGap) {
                size -= splitterGap;
            } else {
                info.current += size;
                if (info.current > splitterGap - paneBorders)
                    info.current -= splitterGap - paneBorders;
                size = 0;
            }
        }
    }
}

void CSplitterWnd::RecalcLayout()
{
    // A resize can come before CreateStatic, when there is no grid to lay out yet.
    if (m_rows.isEmpty() || m_cols.isEmpty())
        return;
    LayoutRowCol(m_rows, height());
    LayoutRowCol(m_cols, width());
    int y = 0;
    for (int row = 0; row < GetRowCount(); ++row) {
        int x = 0;
        for (int col = 0; col < GetColumnCount(); ++col) {
            if (CWnd *pane = GetPane(row, col)) {
                QWidget *widget = pane->GetSafeHwnd();
                widget->setGeometry(x, y, m_cols.at(col).current, m_rows.at(row).current);
                // A closed row or column has the size 0, and its panes are hidden so that they are
                // skipped by ActivateNext.
                widget->setVisible(m_cols.at(col).current > 0 && m_rows.at(row).current > 0);
            }
            // The gap is added after a closed column too. RowBarAt and ColumnBarAt add up the same
            // sums, so a change here has to be made there as well.
            x += m_cols.at(col).current + splitterGap;
        }
        y += m_rows.at(row).current + splitterGap;
    }
    update();
}

CWnd *CSplitterWnd::GetActivePane() const
{
    // The focus decides first, also when it is in a child of a pane. Otherwise the frame's active
    // view counts, provided that it is one of these panes.
    const QWidget *focus = QApplication::focusWidget();
    for (CWnd *pane : m_panes) {
        if (pane && focus && (focus == pane->GetSafeHwnd() || pane->GetSafeHwnd()->isAncestorOf(focus)))
            return pane;
    }
    CFrameWnd *frame = GetParentFrame();
    CWnd *active = frame ? frame->GetActiveView() : nullptr;
    return m_panes.contains(active) ? active : nullptr;
}

void CSplitterWnd::ActivateNext(bool previous)
{
    const int count = m_panes.size();
    int index = m_panes.indexOf(GetActivePane());
    for (int step = 0; step < count; ++step) {
        // Adding count - 1 before the remainder steps back without going negative: from 0 of 3, (0
        // + 2) % 3 gives 2. An index of -1 starts at the first pane, or at the last when going
        // back.
        index = index < 0 ? (previous ? count - 1 : 0) : (index + (previous ? count - 1 : 1)) % count;
        CWnd *pane = m_panes.at(index);
        // Empty cells and closed panes are passed over; after count steps the search gives up.
        if (pane && pane->GetSafeHwnd()->isVisible()) {
            pane->SetFocus();
            if (CFrameWnd *frame = GetParentFrame())
                frame->SetActiveView(pane);
            return;
        }
    }
}

int CSplitterWnd::RowBarAt(int y) const
{
    int top = 0;
    // Stops before the last row, which has no bar below it. The result is the row above the bar:
    // with a first row of 100 pixels, y from 100 up to 100 + splitterGap, exclusive, gives 0.
    for (int row = 0; row + 1 < GetRowCount(); ++row) {
        top += m_rows.at(row).current;
        if (y >= top && y < top + splitterGap)
            return row;
        top += splitterGap;
    }
    return -1;
}

int CSplitterWnd::ColumnBarAt(int x) const
{
    int left = 0;
    for (int col = 0; col + 1 < GetColumnCount(); ++col) {
        left += m_cols.at(col).current;
        if (x >= left && x < left + splitterGap)
            return col;
        left += splitterGap;
    }
    return -1;
}

void CSplitterWnd::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    RecalcLayout();
}

void CSplitterWnd::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Fills the whole area; the panes lie on top, so what shows of it is the bars.
    painter.fillRect(rect(), palette().color(QPalette::Button));
}

void CSplitterWnd::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_nTrackRow = RowBarAt(event->pos().y());
    // Where two bars cross, the row bar wins, so a drag moves in one direction only.
    m_nTrackColumn = m_nTrackRow < 0 ? ColumnBarAt(event->pos().x()) : -1;
}

void CSplitterWnd::mouseMoveEvent(QMouseEvent *event)
{
    // During a drag the cursor keeps its shape; the panes themselves move on release.
    if (m_nTrackRow >= 0 || m_nTrackColumn >= 0)
        return;
    if (RowBarAt(event->pos().y()) >= 0)
        setCursor(Qt::SplitVCursor);
    else if (ColumnBarAt(event->pos().x()) >= 0)
        setCursor(Qt::SplitHCursor);
    else
        unsetCursor();
}

void CSplitterWnd::mouseReleaseEvent(QMouseEvent *event)
{
    // The dragged bar's row or column takes the room up to where the bar was let go.
    if (m_nTrackRow >= 0) {
        int top = 0;
        for (int row = 0; row < m_nTrackRow; ++row)
            top += m_rows.at(row).current + splitterGap;
        // Measured from the top of the dragged row: a row starting at 100 with the bar let go at
        // 250 wants 150. Above its top it wants 0, and the layout closes it if the result is below
        // its minimum.
        m_rows[m_nTrackRow].ideal = std::max(0, event->pos().y() - top);
        RecalcLayout();
    } else if (m_nTrackColumn >= 0) {
        int left = 0;
        for (int col = 0; col < m_nTrackColumn; ++col)
            left += m_cols.at(col).current + splitterGap;
        m_cols[m_nTrackColumn].ideal = std::max(0, event->pos().x() - left);
        RecalcLayout();
    }
    // Ends the drag, so that the next move sets the cursor again and a release without a new press
    // changes nothing.
    m_nTrackRow = -1;
    m_nTrackColumn = -1;
}
