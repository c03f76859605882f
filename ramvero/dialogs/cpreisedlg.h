#pragma once

#include "platform/mfc-core/carray.h"
#include "ramvero/controls/cnumedit.h"
#include "ramvero/dialogs/cvoreinstellungenpage.h"

#include <array>

// Page "Baupreise" (dialog 153): the price per m² main usable area of the 21 use types, each in
// its own edit, and of the free use type ("Joker{}" and the user's name for it) with its name.
// It edits the store's lists in place; names matching none of them keep their price.
class CPreiseDlg : public CVoreinstellungenPage
{
    Q_OBJECT

public:
    CPreiseDlg(CStringArray &names, CArray<double> &prices, CString &jokerName);

    bool OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange *pDX) override;

private:
    void OnReset() override;
    // The prices of the use types named in `names` into their edits.
    void ShowPrices(const CStringArray &names, const CArray<double> &prices);
    // The edits into the store; a list without a free use type gains one at its end.
    // Every price a number of at least 0; the first that is not stops the exchange.
    void CheckPrices(CDataExchange *pDX);
    void StorePrices();

    CStringArray &m_arrNamen;
    CArray<double> &m_arrPreise;
    CString &m_strJoker;
    std::array<CNumEdit, 21> m_edtPreise;
    CNumEdit m_edtJokerPreis;
};
