/*
 * Runs the detail calculator's page and the strip of cost-group pages inside it. The constructor
 * fills the strip and maps the clicks, and OnInitDialog creates the strip's window and styles the
 * labels. Each data exchange passes through the strip's current page before this page's own
 * fields, so one UpdateData call covers both. The figures and texts live in the document; the
 * handlers start its check or hand it to a dialog.
 */
#include "baukosten/pages/cdetail.h"

#include "baukosten/app/cbaukostenview.h"
#include "baukosten/app/helptopic.h"
#include "baukosten/app/resourcecursor.h"
#include "baukosten/model/cbaukostendoc.h"
#include "baukosten/pages/ccheckit.h"
#include "baukosten/pages/cdetailerg.h"
#include "baukosten/pages/cdetailgew.h"
#include "baukosten/resource.h"
#include "platform/mfc-ui/ddx.h"

namespace {

constexpr UINT tabCtrlId = 1;
constexpr COLORREF captionColor = RGB(153, 0, 0);
constexpr COLORREF tipColor = RGB(255, 255, 128);

} // namespace

CDetail::CDetail(CBaukostenView *view)
    : CBaukostenTabPage(view), m_BG(view), m_GR(view), m_AW(view), m_IW(view), m_DE(view), m_DA(view),
      m_TE(view), m_NON(view)
{
    for (CDetailElementPage *page : ElementPages())
        m_TabCtrl.AddPage(page, page->Element().title);
    // Added apart from the loop because this page is not a CDetailElementPage and has no element
    // description to take a title from.
    m_TabCtrl.AddPage(&m_NON, "Non-Baukosten");
    MapNotify(IDC_MENGENPRUEFUNG, BN_CLICKED, &CDetail::OnMengenpruefung);
    MapNotify(IDC_DETAIL_ERGEBNIS, STN_CLICKED, &CDetail::OnResult);
    MapNotify(IDC_DETAIL_GEWERKE, STN_CLICKED, &CDetail::OnTradeKey);
    MapNotify(IDC_DETAIL_PRUEFUNG, STN_CLICKED, &CDetail::OnPlausibility);
}

std::array<CDetailElementPage *, 7> CDetail::ElementPages()
{
    return {&m_BG, &m_GR, &m_AW, &m_IW, &m_DE, &m_DA, &m_TE};
}

UINT CDetail::GetDialogId() const
{
    return IDD_DETAIL;
}

void CDetail::FillTabInfo(MyTabCtrl::TabInfo *info)
{
    CBaukostenTabPage::FillTabInfo(info);
    info->strHelpTopic = HelpTopic("0-Detailrechner");
}

bool CDetail::OnInitDialog()
{
    CBaukostenTabPage::OnInitDialog();
    // Without the strip the page still opens, but the styling below is skipped.
    if (!m_TabCtrl.Create(WS_CHILD | WS_VISIBLE, CRect(), this, tabCtrlId))
        return true;
    const QCursor hand = ResourceCursor(IDC_CURSOR_LINK);
    for (CLabel *icon : {&m_lblErgebnis, &m_lblGewerke, &m_lblPruefung})
        icon->SetLink(true).SetLinkCursor(hand);
    m_lblTipp.SetFontBold(true).SetFontSize(10).SetTextColor(tipColor).SetSunken(true).SetBkColor(RGB(130, 130, 130));
    m_lblGesamtText.SetFontBold(true).SetFontSize(10);
    m_lblGesamt.SetFontBold(true).SetFontSize(10);
    return true;
}

LRESULT CDetail::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The message is answered here even when it comes from another strip; only the one with this
    // page's id causes a new layout.
    if (message == MyTabCtrl::WM_TABPAGECHANGED) {
        if (wParam == tabCtrlId)
            OnPageChanged();
        return 0;
    }
    return CBaukostenTabPage::WindowProc(message, wParam, lParam);
}

void CDetail::OnPageChanged()
{
    CRect client;
    GetClientRect(&client);
    // Half of the spare room goes to each side: a client width of 600 and an ideal width of 500
    // put the strip at x = 50.
    const CRect ideal = m_TabCtrl.GetIdealRect();
    m_TabCtrl.MoveWindow((client.Width() - ideal.Width()) / 2, (client.Height() - ideal.Height()) / 2, ideal.Width(),
                         ideal.Height());
}

void CDetail::DoDataExchange(CDataExchange *pDX)
{
    CBaukostenTabPage::DoDataExchange(pDX);
    // A cost-group page that holds a bad number keeps the detail calculator shown as well.
    if (!m_TabCtrl.UpdateCurrent(pDX->m_bSaveAndValidate) && pDX->m_bSaveAndValidate)
        pDX->Fail();
    CBaukostenDoc &doc = *m_pDoc;
    DDX_Text(pDX, IDC_DETAIL_TIPP, doc.m_strDetailTippText);
    DDX_Text(pDX, IDC_DETAIL_GESAMT, doc.m_strDetailGesamt);
    DDX_Check(pDX, IDC_MENGENPRUEFUNG, doc.m_bMengenpruefung);
    DDX_Control(pDX, IDC_DETAIL_ERGEBNIS, m_lblErgebnis);
    DDX_Control(pDX, IDC_DETAIL_GEWERKE, m_lblGewerke);
    DDX_Control(pDX, IDC_DETAIL_PRUEFUNG, m_lblPruefung);
    DDX_Control(pDX, IDC_DETAIL_TIPP, m_lblTipp);
    DDX_Control(pDX, IDC_DETAIL_LBL_GESAMT, m_lblGesamtText);
    DDX_Control(pDX, IDC_DETAIL_GESAMT, m_lblGesamt);
    // The tip key may have changed since the last fill, so the tabs are coloured anew on loading;
    // saving leaves them alone.
    if (!pDX->m_bSaveAndValidate)
        ColourTabs();
}

// The non-building page keeps its colour.
void CDetail::ColourTabs()
{
    // Each tab gets a colour, not just the one asked about, so the tab of the previous tip goes
    // back to its normal colour.
    for (CDetailElementPage *page : ElementPages()) {
        const bool asked = m_pDoc->m_strDetailTipp == CString(page->Element().tipKey);
        page->SetTabTextColor(asked ? tipColor : captionColor);
    }
}

void CDetail::OnMengenpruefung()
{
    // The box and any typed numbers must reach the document before the check. If a field is
    // invalid, the check does not run and the page is not refilled.
    if (!UpdateData(true))
        return;
    m_pDoc->CheckPlausibility();
    UpdateData(false);
}

void CDetail::OnResult()
{
    CDetailErg result(m_pView);
    // The dialog must have its results before DoModal, which returns only when it is closed.
    result.TakeResults(*m_pDoc);
    result.DoModal();
}

void CDetail::OnTradeKey()
{
    CDetailGew tradeKey(m_pView);
    tradeKey.TakeAmounts(*m_pDoc);
    tradeKey.DoModal();
}

void CDetail::OnPlausibility()
{
    m_pDoc->CheckPlausibility();
    CCheckit report;
    report.m_strPruefung = m_pDoc->m_strPruefung;
    report.DoModal();
}
