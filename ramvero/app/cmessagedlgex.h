#pragma once

#include "platform/mfc-ui/cdialog.h"
#include "platform/mfc-ui/cstatic.h"
#include "ramvero/controls/cbuttonex.h"

// The program's message box (dialog 156) in its own colours with German buttons, laid out for one
// of the button sets MB_OK, MB_OKCANCEL, MB_YESNOCANCEL, MB_YESNO and MB_RETRYCANCEL. A text
// shorter than 70 characters stands centred. It opens with its default button focused, the first
// of the set unless another is given, as the system's boxes do. Enter acts as the focused button,
// else as OK; Escape only works where "Abbrechen" is shown. DoModal answers IDOK, IDCANCEL,
// IDRETRY, IDYES or IDNO.
class CMessageDlgEx : public CDialog
{
    Q_OBJECT

public:
    explicit CMessageDlgEx(CWnd *parent = nullptr);

    void SetText(const CString &text) { m_strText = text; }
    void SetIcon(UINT icon) { m_nIcon = icon; }
    void SetButtons(UINT buttons) { m_nButtons = buttons; }
    // One of the set's button ids; another id leaves the first button the default.
    void SetDefaultButton(UINT id) { m_nDefault = id; }

    int DoModal() override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    HBRUSH OnCtlColor(CCtlColorDC *pDC, CWnd *pWnd, UINT nCtlColor) override;

    void OnYes();
    void OnNo();
    void OnRetry();

    CButtonEx &Button(UINT id);

protected:
    void DoDataExchange(CDataExchange *pDX) override;

private:
    void LayOutButtons();
    void CentreText();
    // Gives the default button the focus; false without one.
    bool FocusDefaultButton();

    CStatic m_staticIcon;
    CString m_strText;
    CButtonEx m_btnJa;
    CButtonEx m_btnOK;
    CButtonEx m_btnNein;
    CButtonEx m_btnAbbrechen;
    CButtonEx m_btnWiederholen;
    UINT m_nIcon = 0;
    UINT m_nButtons = 0;
    UINT m_nDefault = 0;
    QBrush m_brush;
    int m_nResult = 0;
};
