#pragma once

#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/cwnd.h"

#include <QVector>
#include <QWidget>

#include <optional>

class CDC;

namespace MyTabCtrl {

class CMyTabPage;
struct TabInfo;

// Sent to the parent once a newly selected page shows: wParam the strip's id, lParam its window.
constexpr UINT WM_TABPAGECHANGED = WM_USER + 15;

// An owner-drawn strip of tabs over one page. Only the shown page has a window: selecting another
// page first takes the shown one's values (a failed exchange keeps it), then destroys it and makes
// the new one. Tabs wider than the strip scroll with two arrows at the right end of the row;
// captions flash as their records say; a right click on a tab opens its address and help topic.
// By keys as a Windows tab control: the strip is in the Tab order before its page and frames the
// selected caption while it has the focus, its arrow keys choose the page before or after, and
// the page keys (PageKeys) switch the pages from anywhere on the page, the innermost strip first.
class CMyTabCtrl : public QWidget, public CWnd
{
    Q_OBJECT

public:
    CMyTabCtrl();
    ~CMyTabCtrl() override;

    // The window, with the first page shown.
    virtual bool Create(quint32 style, const CRect &rect, CWnd *parent, UINT id);
    // The page fills its tab record; the strip does not own the page.
    void AddPage(CMyTabPage *page, const CString &title);
    void SelectPage(int index, bool force = false);
    void SelectFirstPage() { SelectPage(0, true); }
    CMyTabPage *GetCurrentPage() const;
    int GetPageCount() const { return m_arPages.size(); }
    // The shown page's data exchange; true when there is no page window.
    bool UpdateCurrent(bool save);
    // The size that fits the shown page, for the parent to place the strip.
    CRect GetIdealRect() const;
    // Repaints the whole strip at once.
    void Refresh();
    void RedrawTabRow();

    // A tab index; -1 nothing (also a tab border), -2 the right arrow, -3 the left arrow, -4 the
    // empty row right of the last visible tab.
    int HitTest(int x, int y) const;
    CSize GetTabSize(int index) const;
    int GetRowHeight() const;
    int GetFirstVisible() const { return m_nFirstVisible; }
    int GetLastVisible() const;

    virtual void ScrollRight();
    virtual void ScrollRightAndSelect();
    virtual void ScrollLeft();
    virtual void OnTabRightClick(int index);
    virtual void OnTabHover(int index);

    void OnTimer(UINT id) override;
    bool PreTranslateMessage(MSG *pMsg) override;

    COLORREF crFace;
    COLORREF crHighlight;
    COLORREF crShadow;
    COLORREF crDarkShadow;
    int nMarginTop = 7;
    int nMarginLeft = 7;
    int nMarginRight = 7;
    int nMarginBottom = 7;
    int nPadTop = 5;
    int nPadLeft = 5;
    int nPadRight = 5;
    int nPadBottom = 5;

protected:
    // The shown page goes with the strip's window.
    void OnDestroy() override;

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Selects the page, and keeps the tab shown; the focus goes to the page's first field unless
    // the strip has it.
    void SelectPageByKey(int index);
    CRect PageRect() const;
    void SetHoverCursor(const std::optional<QCursor> &cursor);
    void Draw(CDC *dc) const;
    // One tab at x, its size and the row height measured by the caller.
    void DrawTab(CDC *dc, int index, int x, const CSize &size, int row) const;
    void DrawArrows(CDC *dc, int row, bool more) const;

    QVector<CMyTabPage *> m_arPages;
    int m_nCurrent = -1;
    int m_nFirstVisible = 0;
    std::optional<QCursor> m_hHoverCursor;
};

} // namespace MyTabCtrl
