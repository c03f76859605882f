#pragma once

#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/cwnd.h"

#include <QDialog>

// A dialog made from a dialog template. DoModal runs it through the one modal-dialog seam
// (platform::ui::ModalDialog), so tests can fill and end it without a timer. Enter sends the
// focused push button's command, else the default button's (IDOK); Escape sends IDCANCEL;
// IDOK and IDCANCEL end up in OnOK and OnCancel.
class CDialog : public QDialog, public CWnd
{
    Q_OBJECT

public:
    // A template id of 0 gives a dialog whose controls the class makes itself.
    explicit CDialog(UINT templateId = 0, CWnd *parent = nullptr);

    // The result of EndDialog, or -1 when the dialog could not be made.
    virtual int DoModal();
    // A modeless dialog, or with WS_CHILD in `childStyle` a child window of `parent`.
    bool Create(UINT templateId, CWnd *parent, quint32 childStyle = 0);
    void EndDialog(int result);
    // The controls go with the window, so that Create makes them anew.
    bool DestroyWindow() override;

    UINT GetTemplateId() const { return m_nIDTemplate; }
    UINT GetDefID() const;
    void SetDefID(UINT id);

    // The first control that takes the focus by Tab, or none.
    CWnd *FirstTabStop() const;

    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    bool PreTranslateMessage(MSG *pMsg) override;
    void accept() override;
    void reject() override;

protected:
    // Makes the window's controls once; false when the template is missing.
    bool CreateControls();
    // Enter and Escape as the Windows dialog manager handles them.
    bool HandleDialogKey(MSG *pMsg);

    QString DoGetWindowText() const override { return windowTitle(); }
    void paintEvent(QPaintEvent *event) override;

    UINT m_nIDTemplate;
    CWnd *m_pParentWnd;

private:
    bool m_bControlsCreated = false;
    UINT m_nDefID = 0;
};
