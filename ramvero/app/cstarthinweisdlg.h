#pragma once

#include "platform/mfc-ui/cdialog.h"
#include "ramvero/controls/cbuttonex.h"
#include "ramvero/controls/clabel.h"

// The hint shown at start-up (dialog 155) with its check box "Diesen Hinweis nicht mehr anzeigen";
// the caller sets the box's flag before DoModal and reads it afterwards.
class CStartHinweisDlg : public CDialog
{
    Q_OBJECT

public:
    explicit CStartHinweisDlg(CWnd *parent = nullptr);

    HBRUSH OnCtlColor(CCtlColorDC *pDC, CWnd *pWnd, UINT nCtlColor) override;

    int m_nNichtMehrAnzeigen = 0;

protected:
    void DoDataExchange(CDataExchange *pDX) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QBrush m_brush;
    CButtonEx m_btnOK;
    CLabel m_lblBegruessung;
};
