#pragma once

#include "platform/gdi/wingdi.h"
#include "platform/mfc-core/cpoint.h"
#include "platform/mfc-core/csize.h"
#include "platform/mfc-ui/cview.h"

class CBrush;

// A view on a page larger than its window: the page's size in a mapping mode, scroll bars where
// the page does not fit, and a device context whose origin follows the scroll position on the
// screen (and sits at the top left of the printable area on paper).
class CScrollView : public CView
{
    Q_OBJECT

public:
    explicit CScrollView(QWidget *parent = nullptr);

    // Sizes in logical units of `mapMode`, all positive. A page or line size of 0 takes a tenth
    // of the total, or of the page.
    void SetScrollSizes(int mapMode, const CSize &total, const CSize &page = CSize(), const CSize &line = CSize());
    int GetMapMode() const { return m_nMapMode; }
    CSize GetTotalSize() const { return m_totalLog; }
    // The sizes in device pixels.
    CSize GetTotalDeviceSize() const { return m_totalDev; }
    CSize GetPageDeviceSize() const { return m_pageDev; }
    CSize GetLineDeviceSize() const { return m_lineDev; }

    // The upper left corner shown, in logical units or in device pixels.
    CPoint GetScrollPosition() const;
    CPoint GetDeviceScrollPosition() const;
    // Scrolls so that the logical point is the upper left corner, as far as the page allows.
    void ScrollToPosition(const CPoint &logical);
    // Fills the client area right of and below the page; the context is the unprepared one of
    // OnEraseBkgnd.
    void FillOutsideRect(CDC *pDC, CBrush *pBrush);

    void OnPrepareDC(CDC *pDC, CPrintInfo *pInfo = nullptr) override;

protected:
    void OnSize(UINT type, int cx, int cy) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // A logical size (or point) in device pixels of this view's screen, or back.
    CPoint ToDevice(const CPoint &logical) const;
    CPoint ToLogical(const CPoint &device) const;
    void UpdateBars();

    int m_nMapMode = MM_TEXT;
    CSize m_totalLog;
    CSize m_totalDev;
    CSize m_pageDev;
    CSize m_lineDev;
};
