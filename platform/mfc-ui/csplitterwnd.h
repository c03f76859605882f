#pragma once

#include "platform/mfc-core/csize.h"
#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/ccreatecontext.h"
#include "platform/mfc-ui/cwnd.h"

#include <QVector>
#include <QWidget>

// A static splitter: a fixed grid of panes, one view each, with bars between them that the user
// drags. Every row and column but the last has an ideal and a minimal size; the last takes what
// is left. A row whose ideal size is below its minimum is not shown.
class CSplitterWnd : public QWidget, public CWnd
{
    Q_OBJECT

public:
    // The width of a bar between two panes, in pixels.
    static constexpr int splitterGap = 7;

    explicit CSplitterWnd(QWidget *parent = nullptr);

    // Becomes the client of `parent` (a frame) or its child; `id` is the pane id it takes there.
    bool CreateStatic(CWnd *parent, int rows, int cols, quint32 style = WS_CHILD | WS_VISIBLE,
                      UINT id = AFX_IDW_PANE_FIRST);
    // The view of one pane, made as a frame makes its view; the initial size is the ideal size of
    // its row and column.
    bool CreateView(int row, int col, const CCreateContext::ViewFactory &maker, const CSize &initialSize,
                    CCreateContext *context);

    int GetRowCount() const { return m_rows.size(); }
    int GetColumnCount() const { return m_cols.size(); }
    CWnd *GetPane(int row, int col) const;
    UINT IdFromRowCol(int row, int col) const;
    void SetRowInfo(int row, int ideal, int minimum);
    void GetRowInfo(int row, int &current, int &minimum) const;
    void SetColumnInfo(int col, int ideal, int minimum);
    void GetColumnInfo(int col, int &current, int &minimum) const;
    // Places the panes by the sizes of their rows and columns.
    virtual void RecalcLayout();

    // The pane holding the focus, else the frame's active view when it is a pane here.
    CWnd *GetActivePane() const;
    // The next (or previous) pane, round the grid, takes the focus and becomes the active view.
    void ActivateNext(bool previous = false);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct RowColInfo {
        int ideal = 0;
        int minimum = 0;
        int current = 0;
    };

    static void LayoutRowCol(QVector<RowColInfo> &infos, int size);
    // The bar after row (or column) `index` at a point, or -1.
    int RowBarAt(int y) const;
    int ColumnBarAt(int x) const;

    QVector<RowColInfo> m_rows;
    QVector<RowColInfo> m_cols;
    QVector<CWnd *> m_panes;  // row by row
    int m_nTrackRow = -1;
    int m_nTrackColumn = -1;
};
