#pragma once

#include "platform/mfc-ui/cpropertysheet.h"
#include "ramvero/controls/cbuttonex.h"
#include "ramvero/controls/ctabctrlex.h"

#include <QBrush>

// The program's property sheet: pale yellow with its own tab strip, no Apply and no Help button, OK and Cancel centred
// under the pages with the focus on Cancel. Enter on a button clicks it; in a field it confirms the sheet with OK.
class CPropertySheetEx2 : public CPropertySheet
{
    Q_OBJECT

public:
    explicit CPropertySheetEx2(const CString &caption, CWnd *parent = nullptr, int selectPage = 0);

    bool OnInitDialog() override;
    bool PreTranslateMessage(MSG *pMsg) override;
    HBRUSH OnCtlColor(CCtlColorDC *pDC, CWnd *pWnd, UINT nCtlColor) override;

private:
    QBrush m_brush;
    CTabCtrlEx m_tabCtrl;
    CButtonEx m_btnOK;
    CButtonEx m_btnCancel;
};
