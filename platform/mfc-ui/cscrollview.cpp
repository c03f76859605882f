/*
 * Scrolls a page whose size is given in a mapping mode, while the scroll bars count in device
 * pixels. SetScrollSizes converts the sizes once and UpdateBars derives the ranges from them and
 * from the window, again after a resize. Painting goes through OnPrepareDC, which moves the origin
 * by the scroll position, so drawing code can use logical page coordinates throughout.
 */
#include "platform/mfc-ui/cscrollview.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/dcmapping.h"

#include <QScrollBar>

#include <cstdlib>

CScrollView::CScrollView(QWidget *parent) : CView(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

CPoint CScrollView::ToDevice(const CPoint &logical) const
{
    // The mapping is made afresh with the screen's resolution and only the mode set, so the scroll
    // position has no part in the result.
    DcMapping mapping(logicalDpiX(), logicalDpiY());
    mapping.setMapMode(m_nMapMode);
    return mapping.toDevice(logical);
}

CPoint CScrollView::ToLogical(const CPoint &device) const
{
    DcMapping mapping(logicalDpiX(), logicalDpiY());
    mapping.setMapMode(m_nMapMode);
    return mapping.toLogical(device);
}

void CScrollView::SetScrollSizes(int mapMode, const CSize &total, const CSize &page, const CSize &line)
{
    m_nMapMode = mapMode;
    m_totalLog = total;
    // In modes where y grows upward a positive height maps to a negative pixel value, so the sign
    // is dropped to get a size.
    const auto deviceSize = [this](const CSize &size) {
        const CPoint device = ToDevice(CPoint(size.cx, size.cy));
        return CSize(std::abs(device.x), std::abs(device.y));
    };
    m_totalDev = deviceSize(total);
    m_pageDev = deviceSize(page);
    m_lineDev = deviceSize(line);
    // The order matters, as the line default is taken from the finished page size: a total of 2000
    // pixels gives a page of 200 and a line of 20.
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalDev.cy / 10;
    if (m_lineDev.cx == 0)
        m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0)
        m_lineDev.cy = m_pageDev.cy / 10;
    UpdateBars();
    viewport()->update();
}

void CScrollView::UpdateBars()
{
    QScrollBar *horizontal = horizontalScrollBar();
    QScrollBar *vertical = verticalScrollBar();
    // The bar's value is the page pixel at the window's edge: a page 1000 wide in a window of 400
    // scrolls from 0 to 600. A page that fits gets the range 0, which hides the bar.
    horizontal->setRange(0, std::max(0, m_totalDev.cx - viewport()->width()));
    horizontal->setPageStep(std::max(1, m_pageDev.cx));
    // At least 1, since the defaults can round to 0: a page 50 pixels wide gives a page step of 5
    // and a line of 0.
    horizontal->setSingleStep(std::max(1, m_lineDev.cx));
    vertical->setRange(0, std::max(0, m_totalDev.cy - viewport()->height()));
    vertical->setPageStep(std::max(1, m_pageDev.cy));
    vertical->setSingleStep(std::max(1, m_lineDev.cy));
}

CPoint CScrollView::GetDeviceScrollPosition() const
{
    return CPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

CPoint CScrollView::GetScrollPosition() const
{
    return ToLogical(GetDeviceScrollPosition());
}

void CScrollView::ScrollToPosition(const CPoint &logical)
{
    // The bars limit the value to their range. Where y grows upward, places further down the page
    // have a negative logical y.
    const CPoint device = ToDevice(logical);
    horizontalScrollBar()->setValue(device.x);
    verticalScrollBar()->setValue(device.y);
}

void CScrollView::FillOutsideRect(CDC *pDC, CBrush *pBrush)
{
    CRect client;
    GetClientRect(&client);
    CRect right = client;
    // The right strip takes the full height and the lower one stops at the page's width, so the
    // corner is filled once. The scroll position can be left out, because a page smaller than the
    // window in one direction is not scrolled in it.
    right.left = m_totalDev.cx;
    if (!right.IsRectEmpty())
        pDC->FillRect(right, pBrush);
    CRect below = client;
    below.right = m_totalDev.cx;
    below.top = m_totalDev.cy;
    if (!below.IsRectEmpty())
        pDC->FillRect(below, pBrush);
}

void CScrollView::OnPrepareDC(CDC *pDC, CPrintInfo *pInfo)
{
    pDC->SetMapMode(m_nMapMode);
    CPoint origin;
    if (!pDC->IsPrinting()) {
        const CPoint scrolled = GetDeviceScrollPosition();
        // The viewport origin is in pixels, like the bars. Scrolled down by 120, the page's top
        // lies at -120. Printing keeps 0.
        origin = CPoint(-scrolled.x, -scrolled.y);
    }
    pDC->SetViewportOrg(origin);
    CView::OnPrepareDC(pDC, pInfo);
}

void CScrollView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    // The ranges depend on the window's size, so they are worked out again.
    UpdateBars();
}

void CScrollView::scrollContentsBy(int dx, int dy)
{
    // Moves the controls of a form along with the picture.
    viewport()->scroll(dx, dy);
}
