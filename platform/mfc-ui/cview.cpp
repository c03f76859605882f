/*
 * Joins a Qt scroll area to the document and view model. Paint, mouse, focus and resize events
 * come in through the Qt handlers and leave as OnDraw, OnLButtonDown, OnSetFocus and OnSize.
 * CreateInContext makes a window and enters it in its document, and the destructor takes a view
 * out again. Beside this, the application's focusChanged signal lets a view make itself its
 * frame's active one.
 */
#include "platform/mfc-ui/cview.h"

#include "platform/gdi/cbrush.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/cprintinfo.h"
#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/cdocument.h"
#include "platform/mfc-ui/cframewnd.h"
#include "platform/mfc-ui/csplitterwnd.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

CView::CView(QWidget *parent) : QAbstractScrollArea(parent), CWnd(this)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::ClickFocus);
    // With no frame and no scroll bars the viewport covers the whole widget.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_focusTracking = connect(qApp, &QApplication::focusChanged, this,
                              [this](QWidget *, QWidget *now) { OnFocusChanged(now); });
}

CView::~CView()
{
    // Focus moves while the widget part goes, when this is no view any more.
    disconnect(m_focusTracking);
    // A frame being destroyed is no CFrameWnd any more here, so it is not found.
    if (CFrameWnd *frame = GetParentFrame(); frame && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr);
    if (m_pDocument) {
        m_pDocument->RemoveView(this);
        m_pDocument->m_attachedViews.removeAll(this);
    }
}

CWnd *CView::CreateInContext(const CCreateContext::ViewFactory &maker, QWidget *parent, UINT id,
                             CCreateContext *context)
{
    CWnd *window = maker ? maker(parent) : nullptr;
    if (!window)
        return nullptr;
    // Set before OnCreate, so that an override can already read the id.
    window->SetDlgCtrlID(id);
    if (auto *view = dynamic_cast<CView *>(window)) {
        if (view->OnCreate(context) == -1) {
            // The destructor also undoes a document entry that OnCreate may have made before
            // failing.
            delete view;
            return nullptr;
        }
    } else if (context && context->m_pCurrentDoc) {
        context->m_pCurrentDoc->AddView(window);
    }
    return window;
}

CSplitterWnd *CView::GetParentSplitter() const
{
    return dynamic_cast<CSplitterWnd *>(GetParent());
}

int CView::OnCreate(CCreateContext *context)
{
    if (context && context->m_pCurrentDoc) {
        m_pDocument = context->m_pCurrentDoc;
        m_pDocument->AddView(this);
        m_pDocument->m_attachedViews.append(this);
    }
    return 0;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0);
}

void CView::OnUpdate(CView *, LPARAM)
{
    Invalidate();
}

// With a maximum of 0xFFFF, page 1 is printed and the call for page 2 clears the flag, which ends
// the loop in PrintPages; with a maximum of 3 the flag stays set throughout.
void CView::OnPrepareDC(CDC *pDC, CPrintInfo *pInfo)
{
    // Without a known length a job prints one page.
    if (pInfo && pDC->IsPrinting())
        pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != 0xFFFF || pInfo->m_nCurPage == 1;
}

bool CView::OnEraseBkgnd(CDC *pDC)
{
    CRect client;
    GetClientRect(&client);
    CBrush brush(FromQColor(viewport()->palette().color(QPalette::Window)));
    pDC->FillRect(client, &brush);
    return true;
}

void CView::GetClientRect(CRect *rect) const
{
    *rect = CRect(0, 0, viewport()->width(), viewport()->height());
}

LRESULT CView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // CWnd has no case for this message and would just return 0.
    if (message == WM_INITIALUPDATE) {
        OnInitialUpdate();
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CView::MapPrintCommands()
{
    MapCommand(ID_FILE_PRINT, &CView::OnFilePrint);
    MapCommand(ID_FILE_PRINT_DIRECT, &CView::OnFilePrintDirect);
    MapCommand(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview);
}

void CView::OnLButtonDown(UINT, CPoint)
{
}

void CView::OnSetFocus()
{
}

void CView::OnSize(UINT, int, int)
{
}

void CView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    CDC dc;
    if (!dc.CreateDisplayDC(&painter, event->region()))
        return;
    // The background comes first, while the mapping is still in device pixels; OnPrepareDC may
    // change it for OnDraw.
    OnEraseBkgnd(&dc);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CView::mousePressEvent(QMouseEvent *event)
{
    QAbstractScrollArea::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(0, CPoint(event->pos()));
}

void CView::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Stored before the call, since an OnSetFocus override may ask GetFocusReason.
    m_focusReason = event->reason();
    OnSetFocus();
}

void CView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    OnSize(SIZE_RESTORED, viewport()->width(), viewport()->height());
}

void CView::OnFocusChanged(QWidget *now)
{
    // No focus widget, as when the application is left, changes nothing: the active view stays the
    // one used last.
    if (!now || (now != this && !isAncestorOf(now)))
        return;
    if (CFrameWnd *frame = GetParentFrame())
        frame->SetActiveView(this);
}
