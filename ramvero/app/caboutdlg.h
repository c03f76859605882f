#pragma once

#include "platform/mfc-ui/cdialog.h"
#include "platform/mfc-ui/cstatic.h"
#include "ramvero/controls/cbuttonex.h"

// The about box (dialog 100): program name, version and the maker's notice.
class CAboutDlg : public CDialog
{
    Q_OBJECT

public:
    CAboutDlg();

    HBRUSH OnCtlColor(CCtlColorDC *pDC, CWnd *pWnd, UINT nCtlColor) override;

protected:
    void DoDataExchange(CDataExchange *pDX) override;

private:
    CStatic m_lblName;
    CButtonEx m_btnOK;
    QBrush m_brush;
};
