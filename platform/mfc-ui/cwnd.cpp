/*
 * Gives a Qt widget the window interface of MFC: id, styles, text, controls, timers and messages,
 * acting on the widget in m_hWnd. Widget and CWnd are expected to be bases of one object, so
 * FromHandle needs no table, just a cast. SendMessage and PostMessage lead into WindowProc, which
 * hands commands and scrolling to handlers and the rest to DefWindowProc. A control reports with
 * NotifyParent; the parent's OnCommand offers the notification to the control's own map first and
 * then to its own. SubclassWindow puts this widget in the place of another.
 */
#include "platform/mfc-ui/cwnd.h"

#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/cbutton.h"
#include "platform/mfc-ui/ccmdui.h"
#include "platform/mfc-ui/cdataexchange.h"
#include "platform/mfc-ui/cframewnd.h"
#include "platform/mfc-ui/cuserexception.h"
#include "platform/mfc-ui/messagefilter.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

namespace {

// Where a window's client area is drawn: a view's or list's viewport, which repaints apart from
// its frame, else the window itself.
QWidget *clientSurface(QWidget *window)
{
    auto *area = qobject_cast<QAbstractScrollArea *>(window);
    return area ? area->viewport() : window;
}

// Notifications of a window are dropped while it exchanges data with its controls.
CWnd *lockoutNotifyWindow = nullptr;

// Reflected notifications are mapped under this id in the control's own map.
constexpr UINT reflectId = 0xFFFFFFFF;

} // namespace

CWnd::CWnd(QWidget *self) : m_hWnd(self)
{
    MessageFilter::Install();
}

CWnd::~CWnd()
{
    // Else a later window at the same address would have its notifications dropped.
    if (lockoutNotifyWindow == this)
        lockoutNotifyWindow = nullptr;
}

CWnd *CWnd::FromHandle(const QWidget *widget)
{
    return dynamic_cast<CWnd *>(const_cast<QWidget *>(widget));
}

bool CWnd::DestroyWindow()
{
    if (m_bDestroyed)
        return false;
    // Set first, so that a second call from within OnDestroy returns at once and NotifyParent
    // stays silent from here on.
    m_bDestroyed = true;
    OnDestroy();
    qDeleteAll(m_timers);
    m_timers.clear();
    m_hWnd->hide();
    // A child leaves its parent at once. Without a parent nothing would delete it later, so a
    // control the parent owned is deleted here, deferred because one of its own handlers may be
    // running; other controls stay with their owner. A top-level window is just hidden.
    if (!m_hWnd->isWindow()) {
        m_hWnd->setParent(nullptr);
        if (m_bOwnedByParent)
            m_hWnd->deleteLater();
    }
    return true;
}

void CWnd::DestroyControls()
{
    // GetControls returns a list of its own, so the children may go while it is walked.
    for (CWnd *control : GetControls())
        control->DestroyWindow();
}

CWnd *CWnd::GetDlgItem(UINT id) const
{
    // With duplicate ids the first control in stacking order is found.
    for (CWnd *control : GetControls()) {
        if (control->m_nID == id)
            return control;
    }
    return nullptr;
}

QVector<CWnd *> CWnd::GetControls() const
{
    // The children's order is their stacking order, which is the order of the template.
    QVector<CWnd *> controls;
    for (QObject *child : GetControlParent()->children()) {
        CWnd *control = child->isWidgetType() ? FromHandle(static_cast<QWidget *>(child)) : nullptr;
        // Plain Qt children and controls already destroyed are left out.
        if (control && !control->m_bDestroyed)
            controls.append(control);
    }
    return controls;
}

QWidget *CWnd::GetControlParent() const
{
    return m_hWnd;
}

CWnd *CWnd::GetParent() const
{
    // Climbs past plain Qt widgets in between, such as the viewport of a scroll area.
    for (QWidget *widget = m_hWnd->parentWidget(); widget; widget = widget->parentWidget()) {
        if (CWnd *window = FromHandle(widget))
            return window;
    }
    return nullptr;
}

CWnd *CWnd::GetTopLevelParent() const
{
    return FromHandle(m_hWnd->window());
}

CFrameWnd *CWnd::GetParentFrame() const
{
    for (QWidget *widget = m_hWnd->parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto *frame = dynamic_cast<CFrameWnd *>(widget))
            return frame;
    }
    return nullptr;
}

quint32 CWnd::GetStyle() const
{
    // Visibility and enabling change through Qt without touching m_dwStyle, so these two bits are
    // read from the widget.
    quint32 style = m_dwStyle & ~(WS_VISIBLE | WS_DISABLED);
    if (!m_hWnd->isHidden())
        style |= WS_VISIBLE;
    if (m_hWnd->testAttribute(Qt::WA_Disabled))
        style |= WS_DISABLED;
    return style;
}

bool CWnd::ModifyStyle(quint32 remove, quint32 add)
{
    // Bits go before they come, so a bit in both stays set: 0x13 with 0x3 removed and 0x4 added
    // becomes 0x14. An unchanged style returns false without a repaint.
    const quint32 style = (m_dwStyle & ~remove) | add;
    if (style == m_dwStyle)
        return false;
    m_dwStyle = style;
    ApplyStyle();
    m_hWnd->update();
    return true;
}

bool CWnd::ModifyStyleEx(quint32 remove, quint32 add)
{
    const quint32 style = (m_dwExStyle & ~remove) | add;
    if (style == m_dwExStyle)
        return false;
    m_dwExStyle = style;
    ApplyStyle();
    m_hWnd->update();
    return true;
}

void CWnd::SetWindowText(const CString &text)
{
    SendWindowText(text.ToQString());
}

void CWnd::SendWindowText(const QString &text)
{
    // The address of the text is passed, which is valid only while the call lasts; this message
    // must be sent and not posted.
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(&text));
}

void CWnd::GetWindowText(CString &text) const
{
    text = CString(DoGetWindowText());
}

int CWnd::GetWindowTextLength() const
{
    return CString(DoGetWindowText()).GetLength();
}

void CWnd::SetDlgItemText(UINT id, const CString &text)
{
    if (CWnd *control = GetDlgItem(id))
        control->SetWindowText(text);
}

int CWnd::GetDlgItemText(UINT id, CString &text) const
{
    text.Empty();
    if (CWnd *control = GetDlgItem(id))
        control->GetWindowText(text);
    return text.GetLength();
}

void CWnd::CheckDlgButton(UINT id, UINT check)
{
    CWnd *control = GetDlgItem(id);
    // A CButton gets the check value as it is; a plain Qt button knows on and off, so
    // BST_INDETERMINATE leaves it unchecked.
    if (auto *button = dynamic_cast<CButton *>(control))
        button->SetCheck(int(check));
    else if (auto *plain = control ? qobject_cast<QAbstractButton *>(control->GetSafeHwnd()) : nullptr)
        plain->setChecked(check == BST_CHECKED);
}

UINT CWnd::IsDlgButtonChecked(UINT id) const
{
    CWnd *control = GetDlgItem(id);
    if (auto *button = dynamic_cast<CButton *>(control))
        return UINT(button->GetCheck());
    if (auto *plain = control ? qobject_cast<QAbstractButton *>(control->GetSafeHwnd()) : nullptr)
        return plain->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    return BST_UNCHECKED;
}

void CWnd::CheckRadioButton(UINT first, UINT last, UINT id)
{
    // Walks the controls that exist, so gaps in the ids do no harm. With 100 to 102 and id 101,
    // 100 and 102 are cleared and 101 is set.
    for (CWnd *control : GetControls()) {
        const UINT controlId = control->GetDlgCtrlID();
        if (controlId >= first && controlId <= last)
            CheckDlgButton(controlId, controlId == id ? BST_CHECKED : BST_UNCHECKED);
    }
}

bool CWnd::EnableWindow(bool enable)
{
    const bool wasDisabled = !m_hWnd->isEnabled();
    m_hWnd->setEnabled(enable);
    return wasDisabled;
}

bool CWnd::IsWindowEnabled() const
{
    return m_hWnd->isEnabled();
}

bool CWnd::ShowWindow(int showCommand)
{
    const bool wasVisible = !m_hWnd->isHidden();
    switch (showCommand) {
    case SW_HIDE:
        m_hWnd->hide();
        break;
    case SW_SHOWMAXIMIZED:
        m_hWnd->showMaximized();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        m_hWnd->showMinimized();
        break;
    case SW_RESTORE:
        m_hWnd->showNormal();
        break;
    default:
        m_hWnd->show();
        break;
    }
    return wasVisible;
}

bool CWnd::IsWindowVisible() const
{
    return m_hWnd->isVisible();
}

void CWnd::MoveWindow(int x, int y, int width, int height, bool repaint)
{
    MoveWindow(CRect(x, y, x + width, y + height), repaint);
}

void CWnd::MoveWindow(const CRect &rect, bool repaint)
{
    DoMoveWindow(rect.ToQRect());
    if (repaint)
        m_hWnd->update();
}

void CWnd::DoMoveWindow(const QRect &geometry)
{
    m_hWnd->setGeometry(geometry);
}

void CWnd::GetWindowRect(CRect *rect) const
{
    if (m_hWnd->isWindow()) {
        *rect = CRect(m_hWnd->frameGeometry());
        return;
    }
    *rect = CRect(QRect(m_hWnd->mapToGlobal(QPoint(0, 0)), m_hWnd->size()));
}

void CWnd::GetClientRect(CRect *rect) const
{
    *rect = CRect(0, 0, m_hWnd->width(), m_hWnd->height());
}

void CWnd::ScreenToClient(CRect *rect) const
{
    // Maps the top left corner and shifts the rectangle by the difference, which keeps its size.
    // With the widget at 100, 50 on the screen, a corner at 130, 70 maps to 30, 20, a shift of
    // -100, -50.
    const QPoint origin = m_hWnd->mapFromGlobal(QPoint(rect->left, rect->top));
    rect->OffsetRect(origin.x() - rect->left, origin.y() - rect->top);
}

void CWnd::ScreenToClient(CPoint *point) const
{
    *point = CPoint(m_hWnd->mapFromGlobal(point->ToQPoint()));
}

void CWnd::ClientToScreen(CRect *rect) const
{
    const QPoint origin = m_hWnd->mapToGlobal(QPoint(rect->left, rect->top));
    rect->OffsetRect(origin.x() - rect->left, origin.y() - rect->top);
}

void CWnd::ClientToScreen(CPoint *point) const
{
    *point = CPoint(m_hWnd->mapToGlobal(point->ToQPoint()));
}

CWnd *CWnd::SetFocus()
{
    CWnd *previous = GetFocus();
    m_hWnd->setFocus(Qt::OtherFocusReason);
    return previous;
}

CWnd *CWnd::GetFocus()
{
    return FromHandle(QApplication::focusWidget());
}

void CWnd::Invalidate(bool)
{
    m_hWnd->update();
    clientSurface(m_hWnd)->update();
}

void CWnd::UpdateWindow()
{
    m_hWnd->repaint();
    clientSurface(m_hWnd)->repaint();
}

void CWnd::SetFont(const QFont &font, bool redraw)
{
    m_hWnd->setFont(font);
    if (redraw)
        m_hWnd->update();
}

QFont CWnd::GetFont() const
{
    return m_hWnd->font();
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return WindowProc(message, wParam, lParam);
}

void CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Runs on a later turn of the event loop and is dropped if the widget is gone by then.
    // Whatever lParam points to must live that long.
    QPointer<QWidget> target(m_hWnd);
    QTimer::singleShot(0, m_hWnd, [this, target, message, wParam, lParam] {
        if (target)
            WindowProc(message, wParam, lParam);
    });
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        return OnCommand(wParam, lParam) ? 1 : 0;
    case WM_HSCROLL:
        OnHScroll(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<CWnd *>(lParam));
        return 0;
    case WM_VSCROLL:
        OnVScroll(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<CWnd *>(lParam));
        return 0;
    default:
        return DefWindowProc(message, wParam, lParam);
    }
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT:
        DoSetWindowText(*reinterpret_cast<const QString *>(lParam));
        return 1;
    case WM_CLOSE:
        m_hWnd->close();
        return 0;
    default:
        return 0;
    }
}

bool CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    auto *control = reinterpret_cast<CWnd *>(lParam);
    // Common-control codes are negative; they travel as 16 bits like the others.
    int code = static_cast<short>(HIWORD(wParam));
    if (!control) {
        if (id == 0)
            return false;
        // A command disabled in the meantime is not run.
        class TestCmdUI : public CCmdUI
        {
        public:
            void Enable(bool on) override
            {
                CCmdUI::Enable(on);
                enabled = on;
            }
            bool enabled = true;
        } state;
        state.m_nID = id;
        // The update handlers are asked first; with none mapped the command counts as enabled.
        OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state);
        if (!state.enabled)
            return true;
        code = CN_COMMAND;
    } else {
        // Reported as handled, so that a control being filled does not set off its parent's
        // handlers halfway through the exchange.
        if (lockoutNotifyWindow == this)
            return true;
        // A control that handles its own notification ends it here; its parent's map is not asked.
        if (control->ReflectNotify(code))
            return true;
        if (id == 0)
            return false;
    }
    return OnCmdMsg(id, code);
}

bool CWnd::PreTranslateMessage(MSG *)
{
    return false;
}

void CWnd::OnHScroll(UINT, UINT, CWnd *)
{
}

void CWnd::OnVScroll(UINT, UINT, CWnd *)
{
}

bool CWnd::UpdateData(bool saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    // Restored afterwards, so that an exchange started inside another one does not lift the outer
    // lock.
    CWnd *previousLockout = lockoutNotifyWindow;
    lockoutNotifyWindow = this;
    bool ok = false;
    try {
        DoDataExchange(&exchange);
        ok = true;
    } catch (const CUserException &) {
        // The user was told already.
    }
    lockoutNotifyWindow = previousLockout;
    return ok;
}

void CWnd::DoDataExchange(CDataExchange *)
{
}

UINT CWnd::SetTimer(UINT id, UINT elapse)
{
    QTimer *timer = m_timers.value(id);
    if (!timer) {
        timer = new QTimer(m_hWnd);
        QObject::connect(timer, &QTimer::timeout, m_hWnd, [this, id] { OnTimer(id); });
        m_timers.insert(id, timer);
    }
    timer->start(int(elapse));
    return id;
}

bool CWnd::KillTimer(UINT id)
{
    QTimer *timer = m_timers.take(id);
    if (!timer)
        return false;
    delete timer;
    return true;
}

void CWnd::OnTimer(UINT)
{
}

CWnd *CWnd::SetCapture()
{
    CWnd *previous = GetCapture();
    m_hWnd->grabMouse();
    return previous;
}

bool CWnd::ReleaseCapture()
{
    // Frees the mouse whichever widget holds it, not just this one.
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    return true;
}

CWnd *CWnd::GetCapture()
{
    return FromHandle(QWidget::mouseGrabber());
}

CWnd *CWnd::GetActiveWindow()
{
    return FromHandle(QApplication::activeWindow());
}

bool CWnd::SubclassDlgItem(UINT id, CWnd *parent)
{
    CWnd *control = parent ? parent->GetDlgItem(id) : nullptr;
    return control && SubclassWindow(control->GetSafeHwnd());
}

// Replaces the widget for good instead of hooking into it: this widget takes over its id, styles,
// font, text, place and tab position, and the old one is deleted. False for a null widget or this
// one itself.
bool CWnd::SubclassWindow(QWidget *widget)
{
    if (!widget || widget == m_hWnd)
        return false;
    CWnd *replaced = FromHandle(widget);
    QWidget *parent = widget->parentWidget();
    const bool hidden = widget->isHidden();
    // Silences NotifyParent while text and content are moved over; lifted before
    // PreSubclassWindow.
    m_bSubclassing = true;
    m_bDestroyed = false;
    if (replaced) {
        m_nID = replaced->m_nID;
        m_dwStyle = replaced->m_dwStyle;
        m_dwExStyle = replaced->m_dwExStyle;
        // Both are siblings for a while, and GetDlgItem must not find the old one.
        replaced->m_nID = 0;
    }
    const QString text = replaced ? replaced->DoGetWindowText() : widget->windowTitle();
    m_hWnd->setParent(parent);
    if (widget->testAttribute(Qt::WA_SetFont))
        m_hWnd->setFont(widget->font());
    m_hWnd->setEnabled(widget->isEnabled());
    auto *mainWindow = qobject_cast<QMainWindow *>(parent);
    if (mainWindow && mainWindow->centralWidget() == widget) {
        // Taken out first, since setCentralWidget disposes of the widget it replaces, and the old
        // one is still needed below.
        mainWindow->takeCentralWidget();
        mainWindow->setCentralWidget(m_hWnd);
    } else if (parent && parent->layout() && parent->layout()->indexOf(widget) >= 0) {
        // replaceWidget hands back the old layout item, not the widget, for the caller to delete.
        delete parent->layout()->replaceWidget(widget, m_hWnd);
    } else {
        m_hWnd->setGeometry(widget->geometry());
    }
    // Puts this widget at the old one's place among the children, on which GetControls and
    // TakeTabPlace rely.
    m_hWnd->stackUnder(widget);
    if (replaced)
        TakeContentOf(replaced);
    ApplyStyle();
    DoSetWindowText(text);
    // Needed for a shown control too, as setParent hides a widget.
    m_hWnd->setHidden(hidden);
    if (parent)
        TakeTabPlace(parent, widget);
    widget->hide();
    // Off the parent at once, so it is no longer listed, but deleted later, as its own code may
    // still be running.
    widget->setParent(nullptr);
    widget->deleteLater();
    m_bSubclassing = false;
    PreSubclassWindow();
    return true;
}

void CWnd::TakeTabPlace(QWidget *parent, QWidget *replaced)
{
    if (m_hWnd->focusPolicy() == Qt::NoFocus)
        return;
    // Between the focusable siblings before and after it in the stacking order.
    QWidget *previous = nullptr;
    QWidget *next = nullptr;
    bool passed = false;
    // The last focusable sibling before this one and the first after it are kept. With children A,
    // a label without focus, this and B, the result is A and B, and the tab goes from A to this.
    for (QObject *child : parent->children()) {
        auto *sibling = child->isWidgetType() ? static_cast<QWidget *>(child) : nullptr;
        if (!sibling || sibling == replaced || sibling->isWindow())
            continue;
        if (sibling == m_hWnd) {
            passed = true;
            continue;
        }
        if (sibling->focusPolicy() == Qt::NoFocus)
            continue;
        if (!passed)
            previous = sibling;
        else if (!next)
            next = sibling;
    }
    if (previous)
        QWidget::setTabOrder(previous, m_hWnd);
    else if (next)
        QWidget::setTabOrder(m_hWnd, next);
}

HBRUSH CWnd::OnCtlColor(CCtlColorDC *pDC, CWnd *pWnd, UINT nCtlColor)
{
    // By default the control chooses its own colours through CtlColor. A window asking for itself
    // stops here, and the empty brush means none was chosen.
    return pWnd && pWnd != this ? pWnd->CtlColor(pDC, nCtlColor) : HBRUSH();
}

HBRUSH CWnd::CtlColor(CCtlColorDC *, UINT)
{
    return HBRUSH();
}

HBRUSH CWnd::RequestCtlColor(CCtlColorDC *pDC, UINT nCtlColor)
{
    if (m_hWnd->isWindow())
        return OnCtlColor(pDC, this, nCtlColor);
    // The parent has the first say and by default turns the question back to this control.
    CWnd *parent = GetParent();
    return parent ? parent->OnCtlColor(pDC, this, nCtlColor) : CtlColor(pDC, nCtlColor);
}

void CWnd::InitControl(UINT id, quint32 style, quint32 exStyle, const QString &text, const QRect &geometry,
                       bool ownedByParent)
{
    m_bOwnedByParent = ownedByParent;
    m_bDestroyed = false;
    m_nID = id;
    m_dwStyle = style;
    m_dwExStyle = exStyle;
    ApplyStyle();
    // The first text must not reach the parent as a change made by the user.
    m_bSubclassing = true;
    DoSetWindowText(text);
    m_bSubclassing = false;
    DoMoveWindow(geometry);
    m_hWnd->setEnabled(!(style & WS_DISABLED));
    m_hWnd->setVisible(style & WS_VISIBLE);
}

QString CWnd::DoGetWindowText() const
{
    return m_hWnd->windowTitle();
}

void CWnd::DoSetWindowText(const QString &text)
{
    m_hWnd->setWindowTitle(text);
}

void CWnd::NotifyParent(int code)
{
    if (m_bSubclassing || m_bDestroyed)
        return;
    // Id 100 with code -2 packs to 0xFFFE0064, and OnCommand reads back 100 and -2 through its
    // cast to short. Without a parent just the control's own map is asked.
    if (CWnd *parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(m_nID, unsigned(code)), reinterpret_cast<LPARAM>(this));
    else
        ReflectNotify(code);
}

void CWnd::MapReflect(int code, std::function<void()> handler)
{
    // OnCommand takes ids of 16 bits from its message, so this id cannot meet one of them.
    MapNotify(reflectId, code, std::move(handler));
}

bool CWnd::ReflectNotify(int code)
{
    return OnCmdMsg(reflectId, code);
}
