#pragma once

#include "platform/mfc-ui/cframewnd.h"

#include <QMdiSubWindow>
#include <QPointer>

class CMDIFrameWnd;

// A document window inside the main window's client area. It shows the document's title (with
// ":n" when the document has several windows) and the menu of its document type while active;
// PreCreateWindow may add WS_MAXIMIZE to open it maximised. Closing the last window of a
// document asks to save it and closes the document. Its size hint is the size at which it is usable,
// as far as the frame's client area has room: a new window opens at it, cascading gives it and
// restoring a window never leaves it below it. Shown at its own size it keeps inside the client area,
// however the area was sized. When a maximised window goes, the one that becomes active is maximised.
// Activated, it hands the focus to its active view. Brought forward by keys or by the program, maximised or restored, it
// goes on in the control its form had the focus on last; a click into one of its controls keeps that one.
class CMDIChildWnd : public QMdiSubWindow, public CFrameWnd
{
    Q_OBJECT

public:
    explicit CMDIChildWnd(QWidget *parent = nullptr);
    ~CMDIChildWnd() override;

    bool LoadFrame(UINT resourceId, quint32 style, CWnd *parent, CCreateContext *context) override;
    void ActivateFrame(int showCommand = -1) override;
    void DestroyFrame() override;
    void OnUpdateFrameTitle(bool addToTitle) override;
    void SetClientWidget(QWidget *client) override;
    // The area of the client widget.
    void GetClientRect(CRect *rect) const override;

    CMDIFrameWnd *GetMDIFrame() const;
    // The client area is going away with the frame; nothing is reported to the frame any more.
    void DetachFromFrame() { m_pMDIFrame = nullptr; }
    UINT GetMenuResource() const { return m_nMenuId; }
    void MDIActivate();
    // Made the active one: the focus goes on in the control its form had it on last, or in the one clicked into.
    void OnActivated();
    void MDIMaximize();
    void MDIRestore();

    // Reports the client area's sizes to OnSize: every resize, and the size it shows with.
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The size of the client at which the window is usable: its client widget's size hint, where a
    // frame does not know better.
    virtual QSize UsableClientSize() const;
    QSize sizeHint() const override;
    // Moves and shrinks a window shown at its own size into the client area; as the area grows again, the window
    // grows back towards the size it had before, until the window is resized otherwise.
    void KeepInClientArea();

protected:
    QString DoGetWindowText() const override { return windowTitle(); }
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *FormsLastFocus() const;
    // The control the focus is in when it is in the window (a click into it), else the one its form had it on last.
    QWidget *FocusToGoOnIn() const;
    void GoOnIn(QWidget *focus);

    CMDIFrameWnd *m_pMDIFrame = nullptr;
    // The size the client area took from the window; invalid when it has all of it.
    QSize m_sizeBeforeFit;
    bool m_bFitting = false;
    // The control the focus goes on in as the window becomes the active one.
    QPointer<QWidget> m_focusOnActivation;
};
