#pragma once

#include "platform/mfc-ui/cdialog.h"
#include "ramvero/controls/cbuttonex.h"

#include <QBrush>

// "Baupreisindex" (dialog 140): the building price index of the three base years and the base
// year in force. Only base year 3 (2005 = 100) is shown; years 1 and 2 pass through unchanged
// unless reset. The texts come and go with a decimal point and are shown with a comma, cut to
// two decimals; the fields take digits and commas only. The selected base year needs an index
// above 0, since every preset price is scaled by it.
class CBaupreisindexDlg : public CDialog
{
    Q_OBJECT

public:
    explicit CBaupreisindexDlg(CWnd *parent = nullptr);

    void OnOK() override;
    HBRUSH OnCtlColor(CCtlColorDC *pDC, CWnd *pWnd, UINT nCtlColor) override;

    int m_nSelYear = 3;  // 1, 2 or 3
    CString m_strYear1Value = "168.18";
    CString m_strYear2Value = "135.01";
    CString m_strYear3Value = "124.4";

protected:
    void DoDataExchange(CDataExchange *pDX) override;

private:
    struct BaseYear {
        int year;
        UINT radio;
        UINT edit;
        CString CBaupreisindexDlg::*text;
    };
    static const BaseYear s_years[3];

    void OnReset();
    void SelectYear(int year);
    // "124.170000" shows as "124,17": a decimal comma, cut (not rounded) to two decimals.
    static CString ShownIndex(const CString &stored);

    QBrush m_brush;
    CButtonEx m_btnOK;
    CButtonEx m_btnCancel;
    CButtonEx m_btnReset;
    bool m_bButtonsTaken = false;
};
