#pragma once

#include "platform/mfc-ui/cdialog.h"
#include "ramvero/controls/cbuttonex.h"

#include <QBrush>

// "Wert bearbeiten" (dialog 165): the value of one currency per 1 EUR, with its name and title.
// The factor comes and goes as a "%f" text with a decimal point; the field shows it with a decimal
// comma and without trailing zeros. A factor whose number is not above 0 is refused, since the
// currency conversions divide by it.
class CWaehrungAddEditDlg : public CDialog
{
    Q_OBJECT

public:
    explicit CWaehrungAddEditDlg(CWnd *parent = nullptr);

    HBRUSH OnCtlColor(CCtlColorDC *pDC, CWnd *pWnd, UINT nCtlColor) override;

    CString m_strFaktor;
    CString m_strName;
    CString m_strTitel;
    bool m_bLocked = false;    // name and title cannot be edited
    bool m_bNoCancel = false;  // the dialog cannot be cancelled

protected:
    void DoDataExchange(CDataExchange *pDX) override;

private:
    // "1.910000" shows as "1,91", "2.000000" as "2".
    static CString ShownFactor(const CString &stored);

    QBrush m_brush;
    CButtonEx m_btnOK;
    CButtonEx m_btnCancel;
    bool m_bControlsTaken = false;
};
