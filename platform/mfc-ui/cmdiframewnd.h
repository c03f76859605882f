#pragma once

#include "platform/mfc-ui/cmainframewnd.h"

#include <QPointer>

class CMDIChildWnd;
class CMDIClientWnd;

// The main window of a multi-document program: menu bar, bars and the client area with one child
// frame per document window. Its menu is that of the active document's type, or its own without
// one. The title follows the active document: "title - document", or with a maximised document
// window "title - [document]", and passes through WindowProc as WM_SETTEXT, where a program may
// rewrite it. Commands go to the active document window first.
class CMDIFrameWnd : public CMainFrameWnd
{
    Q_OBJECT

public:
    explicit CMDIFrameWnd(QWidget *parent = nullptr);
    ~CMDIFrameWnd() override;

    bool LoadFrame(UINT resourceId, quint32 style, CWnd *parent, CCreateContext *context) override;
    bool OnCreateClient(CCreateContext *context) override;

    CMDIClientWnd *GetMDIClient() const { return m_pMDIClient.data(); }
    HWND m_hWndMDIClient = nullptr;
    // The active document window, or none.
    CMDIChildWnd *MDIGetActive() const;
    QList<CMDIChildWnd *> MDIGetChildren() const;
    void MDIActivate(CMDIChildWnd *child);
    void MDINext();
    void MDIPrev();
    void MDICascade();
    void MDITile();
    void MDIIconArrange();

    CDocument *GetActiveDocument() override;
    void OnUpdateFrameTitle(bool addToTitle) override;
    bool OnCmdMsg(UINT nID, int nCode, CCmdUI *pCmdUI = nullptr, bool probe = false) override;
    bool PreTranslateMessage(MSG *pMsg) override;

    // Called by the client area once it is in place.
    void AttachMDIClient(CMDIClientWnd *client);
    // A child frame joined or left the client area.
    void ChildFramesChanged();

protected:
    void DoSetWindowText(const QString &text) override;
    void changeEvent(QEvent *event) override;

private:
    void OnActiveChildChanged();

    QPointer<CMDIClientWnd> m_pMDIClient;
    UINT m_nDefaultMenu = 0;
    bool m_bSettingTitle = false;
    QString m_strExpectedTitle;
};
