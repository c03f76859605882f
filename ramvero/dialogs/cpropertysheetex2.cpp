#include "ramvero/dialogs/cpropertysheetex2.h"

#include "platform/mfc-ui/cbutton.h"
#include "platform/mfc-ui/cpropertypage.h"
#include "platform/mfc-ui/ctabctrl.h"
#include "platform/mfc-ui/msg.h"
#include "ramvero/dialogs/palebrush.h"

CPropertySheetEx2::CPropertySheetEx2(const CString &caption, CWnd *parent, int selectPage)
    : CPropertySheet(caption, parent, selectPage), m_brush(PaleBrush::Colour())
{
}

bool CPropertySheetEx2::OnInitDialog()
{
    CPropertySheet::OnInitDialog();
    m_tabCtrl.SubclassWindow(GetTabControl());
    m_btnOK.SubclassDlgItem(IDOK, this);
    m_btnCancel.SubclassDlgItem(IDCANCEL, this);
    if (CWnd *help = GetDlgItem(IDHELP))
        help->DestroyWindow();

    // OK and Cancel side by side around the middle, each at its own height.
    CRect client;
    GetClientRect(&client);
    const int middle = client.Width() / 2;
    for (auto [button, left] : {std::pair<CButtonEx *, int>{&m_btnOK, middle - 80}, {&m_btnCancel, middle + 4}}) {
        CRect rect;
        button->GetWindowRect(&rect);
        ScreenToClient(&rect);
        button->MoveWindow(left, rect.top, 76, rect.Height());
    }
    m_btnCancel.SetFocus();
    return false;
}

bool CPropertySheetEx2::PreTranslateMessage(MSG *pMsg)
{
    if (pMsg->message != WM_KEYDOWN || pMsg->wParam != VK_RETURN)
        return CPropertySheet::PreTranslateMessage(pMsg);
    // The buttons are drawn by the program, which the dialog's Enter passes over: the focused one's parent hears
    // its id as a click. In a field Enter confirms the sheet, as in any dialog.
    CWnd *focus = GetFocus();
    if (!dynamic_cast<CButton *>(focus))
        return CPropertySheet::PreTranslateMessage(pMsg);
    if (CWnd *parent = focus->GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(focus->GetDlgCtrlID(), 0), 0);
    return true;
}

HBRUSH CPropertySheetEx2::OnCtlColor(CCtlColorDC *pDC, CWnd *pWnd, UINT nCtlColor)
{
    if (nCtlColor == CTLCOLOR_DLG) {
        pDC->SetTextColor(RGB(0, 0, 0));
        return m_brush;
    }
    return CPropertySheet::OnCtlColor(pDC, pWnd, nCtlColor);
}
