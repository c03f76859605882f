/*
 * Builds the client of the document window as a splitter of two rows: the view class of the create
 * context above, the subclass's result view below. OnCreateClient sets the first split and OnSize
 * renews it, both through InputRowHeight; UsableClientSize runs the same relation backwards.
 */
#include "ramvero/views/cramverochildframe.h"

#include "platform/mfc-ui/cformview.h"
#include "platform/mfc-ui/csplitterwnd.h"

#include <QStyle>

#include <algorithm>

namespace {

// Row 0 is made this high before the frame sets its share.
constexpr int initialInputHeight = 300;

} // namespace

int CRamveroChildFrame::InputRowHeight(int clientHeight)
{
    // A client height of 600 gives 294; a height of 10 would give -1 and is raised to 0.
    return std::max(0, clientHeight / 2 - 6);
}

bool CRamveroChildFrame::PreCreateWindow(CREATESTRUCT &cs)
{
    cs.style = WS_CHILD | WS_VISIBLE | WS_MAXIMIZE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX
               | WS_MAXIMIZEBOX | FWS_ADDTOTITLE;
    return CMDIChildWnd::PreCreateWindow(cs);
}

bool CRamveroChildFrame::OnCreateClient(CCreateContext *context)
{
    m_pSplitter = new CSplitterWnd;
    if (!m_pSplitter->CreateStatic(this, 2, 1)
        || !m_pSplitter->CreateView(0, 0, context ? context->m_pNewViewClass : nullptr,
                                    CSize(1, initialInputHeight), context)
        || !m_pSplitter->CreateView(1, 0, ResultViewFactory(), CSize(1, 1), context))
        return false;
    CRect client;
    GetClientRect(&client);
    const int height = InputRowHeight(client.Height());
    m_pSplitter->SetRowInfo(0, height, height);
    m_pSplitter->RecalcLayout();
    return true;
}

QSize CRamveroChildFrame::UsableClientSize() const
{
    const auto *form = m_pSplitter ? dynamic_cast<CFormView *>(m_pSplitter->GetPane(0, 0)) : nullptr;
    if (!form)
        return CMDIChildWnd::UsableClientSize();
    const CSize total = form->GetTotalDeviceSize();
    const int scrollBar = form->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, form);
    // Reverses InputRowHeight: a form 294 high asks for 600, which gives row 0 its 294 again.
    return QSize(total.cx + scrollBar, 2 * (total.cy + 6));
}

void CRamveroChildFrame::OnSize(UINT type, int cx, int cy)
{
    CMDIChildWnd::OnSize(type, cx, cy);
    // Sizes that arrive before the splitter is first visible are ignored, so the split made in
    // OnCreateClient stands until then.
    if (!m_pSplitter || (!m_pSplitter->isVisible() && !m_bSplitterShown))
        return;
    m_bSplitterShown = true;
    m_pSplitter->SetRowInfo(0, InputRowHeight(cy), 0);
    m_pSplitter->RecalcLayout();
}
