#pragma once

#include "baukosten/app/cbaukostentabpage.h"
#include "baukosten/controls/clabel.h"

// The quick calculator (template 130): building type, areas, land and its costs, and thirteen
// design options. Every input recomputes the quick estimate at once; the page shows the four
// totals, the tip and makes the caption flash that the tip asks about. The result icon opens the
// breakdown. All values live in the document.
class CSchnell : public CBaukostenTabPage
{
    Q_OBJECT

public:
    explicit CSchnell(CBaukostenView *view);

    UINT GetDialogId() const override;
    void FillTabInfo(MyTabCtrl::TabInfo *info) override;
    bool OnInitDialog() override;

    // Any input changed: the estimate takes the page's values, recomputes and shows them.
    void OnInputChange();
    // The result icon: the breakdown of the estimate.
    void OnResult();

protected:
    void DoDataExchange(CDataExchange *pDX) override;

private:
    static constexpr int captionCount = 26;

    CLabel &Caption(UINT id);
    // Flashes the caption of the input the tip asks for; money captions name the currency.
    void ShowTipCaptions();

    CLabel m_lblErgebnis;
    CLabel m_lblTipp;
    CLabel m_captions[captionCount];
};
