/*
 * Spreads the detail building costs over the trades and shows each share as a money text.
 * TakeAmounts computes the texts from the document, and DoDataExchange pairs them by position with
 * the ids in TradeControls(). The trade key and the control list therefore have to agree in order
 * and number. The texts are filled before the dialog is shown and are not refreshed while it is
 * open.
 */
#include "baukosten/pages/cdetailgew.h"

#include "baukosten/app/resourcecursor.h"
#include "baukosten/model/cbaukostendoc.h"
#include "baukosten/pages/grouplabels.h"
#include "baukosten/report/tradekey.h"
#include "baukosten/resource.h"
#include "platform/mfc-ui/ddx.h"

const std::vector<CDetailGew::GroupLabel> &CDetailGew::GroupLabels()
{
    static const std::vector<GroupLabel> labels = {
        {IDC_GEW_ROHBAU, "Rohbau:", "Detail-Rohbau"},
        {IDC_GEW_AUSBAU, "Ausbau:", "Detail-Ausbau"},
        {IDC_GEW_TECHNIK, "Technik:", "Detail-Technik"},
        {IDC_GEW_BAUKOSTEN, "Baukosten:", "Detail-GewBaukosten"},
    };
    return labels;
}

const std::vector<UINT> &CDetailGew::TradeControls()
{
    // 10 + 10 + 4 = 24 ids, and this count also sizes m_strGewerke. The ids jump, for example from
    // 1326 to 1283 and from 1285 to 1067, so they can't be derived by counting up.
    static const std::vector<UINT> controls = {
        1309, 1310, 1311, 1312, 1313, 1314, 1315, 1316, 1317, 1318,  // Rohbau
        1319, 1320, 1321, 1322, 1323, 1324, 1325, 1326, 1283, 1284,  // Ausbau
        1285, 1067, 1286, 1287,                                      // Technik
    };
    return controls;
}

CDetailGew::CDetailGew(CWnd *view)
    : CDialog(IDD_GEWERKE), m_pView(view), m_strGewerke(TradeControls().size())
{
    MapNotify(IDC_GEW_VORSCHAU, STN_CLICKED, &CDetailGew::OnPreview);
}

void CDetailGew::TakeAmounts(const CBaukostenDoc &doc)
{
    size_t i = 0;
    for (const TradeKey::Group &group : TradeKey::Groups()) {
        // The position runs on over the group borders: the first trade of the second group gets
        // index 10 and so control 1319, provided the first group has its ten trades.
        for (const TradeKey::Trade &trade : group.trades)
            m_strGewerke[i++] = doc.FormatMoney(doc.ScaleDetailTotal(trade.share));
    }
    // A share of 1 gives the whole costs. The total is scaled directly and not added up from the
    // trade texts.
    m_strBaukosten = doc.FormatMoney(doc.ScaleDetailTotal(1));
}

bool CDetailGew::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_lblVorschau.SetLink(true).SetLinkCursor(ResourceCursor(IDC_CURSOR_LINK));
    StyleGroupLabels(m_lblGroups, GroupLabels());
    return true;
}

void CDetailGew::DoDataExchange(CDataExchange *pDX)
{
    CDialog::DoDataExchange(pDX);
    for (size_t i = 0; i < m_strGewerke.size(); ++i)
        DDX_Text(pDX, TradeControls()[i], m_strGewerke[i]);
    DDX_Text(pDX, IDC_GEW_SUMME, m_strBaukosten);
    DDX_Control(pDX, IDC_GEW_VORSCHAU, m_lblVorschau);
    for (size_t g = 0; g < GroupLabels().size(); ++g)
        DDX_Control(pDX, GroupLabels()[g].control, m_lblGroups[g]);
}

void CDetailGew::OnPreview()
{
    EndDialog(IDCANCEL);
    if (m_pView)
        m_pView->SendMessage(WM_COMMAND, ID_VORSCHAU_DETAIL);
}
