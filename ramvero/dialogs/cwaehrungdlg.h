#pragma once

#include "platform/mfc-core/carray.h"
#include "platform/mfc-ui/cdialog.h"
#include "ramvero/app/swaehrunginf.h"
#include "ramvero/controls/cbuttonex.h"
#include "ramvero/controls/clistctrlex.h"

#include <QBrush>

// "Umrechnung" (dialog 141): the currency list with the active currency. The user picks the
// active currency, changes the value of a currency that is neither fixed nor the one in use when
// the dialog opened, or returns to the defaults of rmv.ini. The rows are the list: every handler,
// and OK, first rebuilds the list from them in their shown order, so a sort by a column click
// becomes the list's order.
class CWaehrungDlg : public CDialog
{
    Q_OBJECT

public:
    explicit CWaehrungDlg(CWnd *parent = nullptr);

    void OnOK() override;
    HBRUSH OnCtlColor(CCtlColorDC *pDC, CWnd *pWnd, UINT nCtlColor) override;

    // Set by the caller before the dialog runs, read after OK.
    int m_nAktuelleWaehrung = 0;
    CArray<SWaehrungInf> m_arrWaehrungen;

    // The active id when the dialog opened.
    int GetInUseId() const { return m_nInUseId; }

protected:
    void DoDataExchange(CDataExchange *pDX) override;

private:
    enum Column { NameColumn, TitleColumn, FactorColumn, IdColumn };

    void OnAktuelleWaehrung();
    void OnWertAendern();
    void OnReset();
    void LoadRows();
    void SaveRows();
    // The currency of the first selected row; none after message 60009.
    SWaehrungInf *SelectedCurrency();

    QBrush m_brush;
    CListCtrlEx m_lstWaehrungen;
    CButtonEx m_btnOK;
    CButtonEx m_btnCancel;
    CButtonEx m_btnReset;
    CButtonEx m_btnWertAendern;
    CButtonEx m_btnAktuell;
    bool m_bFirstExchange = true;
    int m_nInUseId = 0;
};
