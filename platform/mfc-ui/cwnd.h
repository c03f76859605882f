#pragma once

#include "platform/mfc-core/crect.h"
#include "platform/mfc-core/cstring.h"
#include "platform/mfc-ui/ccmdtarget.h"
#include "platform/mfc-ui/cctlcolordc.h"
#include "platform/mfc-ui/msg.h"

#include <QHash>
#include <QPointer>

class CDataExchange;
class CFrameWnd;
struct DialogControl;
class QTimer;
class QWidget;

using HWND = QWidget *;

// The window side of every framework class. Each such class is a Qt widget that also derives from
// CWnd, which gives it the Windows calls programs use: ids and styles, text, child controls by id,
// commands and notifications, data exchange, timers, capture and control colours.
//
// A control made from a dialog template can be taken over by a member object of a derived control
// class (SubclassDlgItem, DDX_Control): the member takes the template control's place, id, style,
// text, position and tab order, and the template control goes away.
class CWnd : public CCmdTarget
{
public:
    explicit CWnd(QWidget *self);
    ~CWnd() override;
    CWnd(const CWnd &) = delete;
    CWnd &operator=(const CWnd &) = delete;

    HWND GetSafeHwnd() const { return m_hWnd; }
    // The framework window of a widget, or none for a plain Qt widget.
    static CWnd *FromHandle(const QWidget *widget);
    // False once the window is destroyed, until it is made again.
    bool IsWindow() const { return !m_bDestroyed; }
    // Hides the window and stops its timers; a control made from a template goes, a member
    // object stays and may take over a control again.
    virtual bool DestroyWindow();

    UINT GetDlgCtrlID() const { return m_nID; }
    void SetDlgCtrlID(UINT id) { m_nID = id; }
    CWnd *GetDlgItem(UINT id) const;
    // The framework windows among the children, in the order they were made (their stacking
    // order, as with Windows, where it is also the tab order).
    QVector<CWnd *> GetControls() const;
    // The widget that holds this window's child controls.
    virtual QWidget *GetControlParent() const;
    // The nearest framework window above this one; for a top-level window its owner.
    CWnd *GetParent() const;
    CWnd *GetOwner() const { return GetParent(); }
    CWnd *GetTopLevelParent() const;
    CFrameWnd *GetParentFrame() const;

    quint32 GetStyle() const;
    quint32 GetExStyle() const { return m_dwExStyle; }
    bool ModifyStyle(quint32 remove, quint32 add);
    bool ModifyStyleEx(quint32 remove, quint32 add);

    void SetWindowText(const CString &text);
    void GetWindowText(CString &text) const;
    int GetWindowTextLength() const;
    void SetDlgItemText(UINT id, const CString &text);
    int GetDlgItemText(UINT id, CString &text) const;
    void CheckDlgButton(UINT id, UINT check);
    UINT IsDlgButtonChecked(UINT id) const;
    // Checks `id` and clears the other buttons from `first` to `last`.
    void CheckRadioButton(UINT first, UINT last, UINT id);

    bool EnableWindow(bool enable = true);
    bool IsWindowEnabled() const;
    bool ShowWindow(int showCommand);
    bool IsWindowVisible() const;
    void MoveWindow(int x, int y, int width, int height, bool repaint = true);
    void MoveWindow(const CRect &rect, bool repaint = true);
    void GetWindowRect(CRect *rect) const;
    // The client area: the window, or for a view its viewport.
    virtual void GetClientRect(CRect *rect) const;
    void ScreenToClient(CRect *rect) const;
    void ScreenToClient(CPoint *point) const;
    void ClientToScreen(CRect *rect) const;
    void ClientToScreen(CPoint *point) const;
    CWnd *SetFocus();
    static CWnd *GetFocus();
    // The whole window is drawn again, a view's client area too.
    void Invalidate(bool erase = true);
    void UpdateWindow();
    void SetFont(const QFont &font, bool redraw = true);
    QFont GetFont() const;

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Every message passes here. WM_SETTEXT carries a const QString* in lParam; WM_COMMAND the
    // id and code in wParam and the sending control (a CWnd*) in lParam; WM_HSCROLL and WM_VSCROLL
    // the scroll code and position in wParam and the control (a CWnd*) in lParam.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // A command (menu, accelerator, a control's notification): reflects notifications to the
    // control, then routes through OnCmdMsg.
    virtual bool OnCommand(WPARAM wParam, LPARAM lParam);
    // Key messages for this window and its children, before they are delivered; true eats them.
    virtual bool PreTranslateMessage(MSG *pMsg);
    // A scroll control of this window (a trackbar) was moved; the base does nothing.
    virtual void OnHScroll(UINT nSBCode, UINT nPos, CWnd *pScrollBar);
    virtual void OnVScroll(UINT nSBCode, UINT nPos, CWnd *pScrollBar);

    bool UpdateData(bool saveAndValidate = true);
    virtual void DoDataExchange(CDataExchange *pDX);

    UINT SetTimer(UINT id, UINT elapse);
    bool KillTimer(UINT id);
    virtual void OnTimer(UINT id);

    CWnd *SetCapture();
    static bool ReleaseCapture();
    static CWnd *GetCapture();
    static CWnd *GetActiveWindow();

    bool SubclassDlgItem(UINT id, CWnd *parent);
    bool SubclassWindow(QWidget *widget);

    // Control colours: a painting control asks its parent's OnCtlColor, whose default asks the
    // control itself (CtlColor, the reflected request). No brush means the default colours.
    virtual HBRUSH OnCtlColor(CCtlColorDC *pDC, CWnd *pWnd, UINT nCtlColor);
    virtual HBRUSH CtlColor(CCtlColorDC *pDC, UINT nCtlColor);
    HBRUSH RequestCtlColor(CCtlColorDC *pDC, UINT nCtlColor);

    // Sets up a control made from a template (owned by its parent) or by a Create call.
    void InitControl(UINT id, quint32 style, quint32 exStyle, const QString &text, const QRect &geometry,
                     bool ownedByParent);

protected:
    // The window is being destroyed (WM_DESTROY).
    virtual void OnDestroy() {}
    // The window exists again after DestroyWindow.
    void SetWindowCreated() { m_bDestroyed = false; }
    // Destroys the child controls, as a window's destruction takes its children along.
    void DestroyControls();
    // Configures the widget from the style bits after they change.
    virtual void ApplyStyle() {}
    virtual QString DoGetWindowText() const;
    virtual void DoSetWindowText(const QString &text);
    virtual void DoMoveWindow(const QRect &geometry);
    // Called once this object has taken over a window.
    virtual void PreSubclassWindow() {}
    // Takes what the window taken over shows beyond its text (pictures), before it goes.
    virtual void TakeContentOf(CWnd *) {}
    // SetWindowText for a text that need not fit code page 1252.
    void SendWindowText(const QString &text);
    // Sends a control notification to the parent (WM_COMMAND with the id and code).
    void NotifyParent(int code);
    // Handlers of notifications this control sends, run before its parent sees them.
    void MapReflect(int code, std::function<void()> handler);
    bool ReflectNotify(int code);

    QWidget *const m_hWnd;
    bool m_bOwnedByParent = false;  // made from a template: its parent deletes it

private:
    // A window that took over `replaced` takes its place in the tab order too.
    void TakeTabPlace(QWidget *parent, QWidget *replaced);

    UINT m_nID = 0;
    quint32 m_dwStyle = 0;
    quint32 m_dwExStyle = 0;
    bool m_bDestroyed = false;
    bool m_bSubclassing = false;
    QHash<UINT, QTimer *> m_timers;
};
