#pragma once

#include "baukosten/app/cbaukostentabpage.h"
#include "baukosten/controls/clabel.h"

// The detail calculator's page "Non-Baukosten" (template 144): land, its taxes and fees,
// development, outdoor areas, fit-out, the architect's fee and other incidental costs, with their
// amounts and sum. Every input but the fit-out area recalculates at once; the fit-out area points
// to the gross floor area of the page "Technik".
class CDetailNON : public CBaukostenTabPage
{
    Q_OBJECT

public:
    explicit CDetailNON(CBaukostenView *view);

    UINT GetDialogId() const override;
    void FillTabInfo(MyTabCtrl::TabInfo *info) override;
    bool OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange *pDX) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CWnd *pScrollBar) override;

private:
    static constexpr int captionCount = 9;

    void OnInputChange();
    void OnAusstattungChange();
    // The money captions name the document's currency.
    void ShowCurrency();

    CLabel m_captions[captionCount];
    CLabel m_lblSumme;
    CLabel m_lblSummeWert;
};
