/*
 * Fills a scrolling view with the controls of a dialog template and keeps track of which of them
 * has the focus. OnCreate must succeed before OnInitialUpdate, which moves data into the controls
 * it made. A connection to the application's focus signal records the focused control and scrolls
 * it into view; OnSetFocus later uses that record to give the focus back.
 */
#include "platform/mfc-ui/cformview.h"

#include "platform/gdi/cbrush.h"
#include "platform/gdi/cdc.h"
#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/cctlcolordc.h"
#include "platform/mfc-ui/dialogbuilder.h"
#include "platform/mfc-ui/dialogtemplate.h"
#include "platform/mfc-ui/resources.h"

#include <QApplication>
#include <QScrollBar>

CFormView::CFormView(UINT templateId, QWidget *parent) : CScrollView(parent), m_nIDTemplate(templateId)
{
    // The signal reports focus changes in the whole application, so the handler takes only visible
    // widgets inside this viewport.
    m_focusTracking = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // Hiding a window (a document window maximised or restored) hands the focus on to the next of its hidden
        // controls, which no user chose.
        if (now && viewport()->isAncestorOf(now) && now->isVisible()) {
            m_lastFocus = now;
            ScrollIntoView(now);
        }
    });
}

CFormView::~CFormView()
{
    // Cut first, so that focus changes while the controls are being destroyed no longer reach the
    // handler and its members.
    disconnect(m_focusTracking);
}

int CFormView::OnCreate(CCreateContext *context)
{
    const DialogTemplate *form = Resources::Dialog(m_nIDTemplate);
    if (!form)
        return -1;
    // The controls become descendants of the viewport, which the focus handler tests for. The
    // built size becomes the scroll size, in pixels under MM_TEXT.
    const QSize size = DialogBuilder::Build(*form, viewport());
    SetScrollSizes(MM_TEXT, CSize(size));
    return CScrollView::OnCreate(context);
}

void CFormView::OnInitialUpdate()
{
    UpdateData(false);
    CScrollView::OnInitialUpdate();
}

void CFormView::OnDraw(CDC *)
{
}

bool CFormView::OnEraseBkgnd(CDC *pDC)
{
    // A form asks itself for its background, as a dialog does.
    const QPalette colours = viewport()->palette();
    CCtlColorDC request(viewport()->font(), colours.color(QPalette::WindowText), colours.color(QPalette::Window));
    const HBRUSH brush = OnCtlColor(&request, this, CTLCOLOR_DLG);
    // A handler that answers with no brush leaves the background to the scroll view.
    if (brush.style() == Qt::NoBrush)
        return CScrollView::OnEraseBkgnd(pDC);
    CRect client;
    GetClientRect(&client);
    CBrush background(FromQColor(brush.color()));
    pDC->FillRect(client, &background);
    return true;
}

void CFormView::ScrollIntoView(const QWidget *control)
{
    // Scrolled as little as shows all of it, or its top left corner when it is larger than the view.
    const QRect place(control->mapTo(viewport(), QPoint(0, 0)), control->size());
    const QRect shown = viewport()->rect();
    // Gives how far to scroll along one axis. With 0 to 99 shown, a control at 120 to 139 gives
    // 139 - 99 = 40, one at -10 to 9 gives -10, and one at 20 to 219, too large to fit, gives 20,
    // which brings its start to the edge.
    const auto distance = [](int low, int high, int shownLow, int shownHigh) {
        if (low < shownLow || high - low > shownHigh - shownLow)
            return low - shownLow;
        return high > shownHigh ? high - shownHigh : 0;
    };
    QScrollBar *across = horizontalScrollBar();
    QScrollBar *down = verticalScrollBar();
    across->setValue(across->value() + distance(place.left(), place.right(), shown.left(), shown.right()));
    down->setValue(down->value() + distance(place.top(), place.bottom(), shown.top(), shown.bottom()));
}

void CFormView::OnSetFocus()
{
    // The pointer becomes null when its control is deleted, so a control that is gone falls
    // through to the search below.
    if (m_lastFocus && m_lastFocus->isEnabled() && m_lastFocus->isVisible()) {
        m_lastFocus->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (CWnd *control : GetControls()) {
        QWidget *widget = control->GetSafeHwnd();
        if ((control->GetStyle() & WS_TABSTOP) && widget->isVisible() && widget->isEnabled()) {
            control->SetFocus();
            return;
        }
    }
}
