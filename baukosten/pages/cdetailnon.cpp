/*
 * Connects the inputs for the costs beside the building itself with the document and shows the
 * resulting amounts. The constructor binds the inputs to handlers, most of which only ask the
 * document to recalculate. DoDataExchange moves inputs and result texts between controls and
 * document, attaches the labels and then refreshes the currency captions. The page keeps no values
 * of its own; its members are just the labels.
 */
#include "baukosten/pages/cdetailnon.h"

#include "baukosten/app/ddx_combotext.h"
#include "baukosten/app/helptopic.h"
#include "baukosten/app/resourcecursor.h"
#include "baukosten/model/cbaukostendoc.h"
#include "baukosten/model/detailpricing.h"
#include "baukosten/pages/ddx_wholenumber.h"
#include "baukosten/resource.h"
#include "platform/mfc-ui/csliderctrl.h"
#include "platform/mfc-ui/cwinapp.h"
#include "platform/mfc-ui/ddx.h"

namespace {

constexpr COLORREF captionColor = RGB(153, 0, 0);

struct Caption {
    UINT id;
    const char *topic;
};

// The position in this table is also the position in m_captions. ShowCurrency relies on it with
// the fixed indices 0 (land) and 4 (development), so a row inserted before either shifts them. The
// nine rows have to match captionCount, which bounds the loops.
constexpr Caption captions[] = {
    {IDC_NON_LBL_GRUNDSTUECK, "Detail-NON-GP"},  {IDC_NON_LBL_GRUNDERWERBSTEUER, "Detail-NON-GS"},
    {IDC_NON_LBL_MAKLER, "Detail-NON-MA"},       {IDC_NON_LBL_NOTAR, "Detail-NON-NO"},
    {IDC_NON_LBL_ERSCHLIESSUNG, "Detail-NON-ES"}, {IDC_NON_LBL_FREIFLAECHEN, "Detail-NON-FF"},
    {IDC_NON_LBL_AUSSTATTUNG, "Detail-NON-AS"},  {IDC_NON_LBL_HONORAR, "Detail-NON-AR"},
    {IDC_NON_LBL_NEBENKOSTEN, "Detail-NON-BN"},
};

// The fit-out area is left out on purpose: the constructor binds it to OnAusstattungChange, which
// shows a message instead of recalculating.
constexpr UINT recalculatingEdits[] = {IDC_NON_GRUNDSTUECK, IDC_NON_ERSCHLIESSUNG, IDC_NON_FREIFLAECHEN};
constexpr UINT recalculatingCombos[] = {IDC_NON_MAKLER, IDC_NON_NOTAR, IDC_NON_HONORARSATZ, IDC_NON_HONORARZONE,
                                        IDC_NON_NEBENKOSTEN};

} // namespace

CDetailNON::CDetailNON(CBaukostenView *view) : CBaukostenTabPage(view)
{
    for (UINT id : recalculatingEdits)
        MapNumberField(id, [this] { OnInputChange(); });
    for (UINT id : recalculatingCombos)
        MapNotify(id, CBN_SELCHANGE, &CDetailNON::OnInputChange);
    MapNotify(IDC_NON_GRUNDERWERBSTEUER, BN_CLICKED, &CDetailNON::OnInputChange);
    MapNumberField(IDC_NON_AUSSTATTUNG, [this] { OnAusstattungChange(); });
}

UINT CDetailNON::GetDialogId() const
{
    return IDD_DETAIL_NON;
}

void CDetailNON::FillTabInfo(MyTabCtrl::TabInfo *info)
{
    CBaukostenTabPage::FillTabInfo(info);
    info->strHelpTopic = HelpTopic("Detail-NON");
}

bool CDetailNON::OnInitDialog()
{
    // The base call comes first since, as in MFC, it runs the data exchange that attaches the
    // labels styled below.
    CBaukostenTabPage::OnInitDialog();
    const QCursor question = ResourceCursor(IDC_CURSOR_HILFE);
    for (int i = 0; i < captionCount; ++i) {
        m_captions[i].SetFontBold(true).SetFontSize(10).SetTextColor(captionColor).SetLink(true);
        m_captions[i].SetLinkCursor(question).SetHelpTopic(HelpTopic(captions[i].topic));
    }
    m_lblSumme.SetFontBold(true).SetFontSize(10);
    m_lblSummeWert.SetFontBold(true).SetFontSize(10);
    return true;
}

void CDetailNON::DoDataExchange(CDataExchange *pDX)
{
    CBaukostenTabPage::DoDataExchange(pDX);
    CBaukostenDoc &doc = *m_pDoc;
    // Only needed when values go to the controls. The ranges are set before the DDX_Slider calls
    // below, because a slider clamps its position to its current range and would otherwise show a
    // wrong quality. The false leaves out the redraw, as the position follows at once.
    if (!pDX->m_bSaveAndValidate) {
        const auto setRange = [this](UINT id, DetailPricing::SliderRange range) {
            dynamic_cast<CSliderCtrl *>(GetDlgItem(id))->SetRange(range.low, range.high, false);
        };
        setRange(IDC_NON_FREIFLAECHEN_QUALITAET, DetailPricing::outdoorQuality);
        setRange(IDC_NON_AUSSTATTUNG_QUALITAET, DetailPricing::furnishingQuality);
    }
    DDX_WholeNumber(pDX, IDC_NON_GRUNDSTUECK, doc.m_nNonGrundstueck, CaptionText(IDC_NON_LBL_GRUNDSTUECK));
    DDX_Check(pDX, IDC_NON_GRUNDERWERBSTEUER, doc.m_bNonGrunderwerbsteuer);
    DDX_ComboText(pDX, IDC_NON_MAKLER, doc.m_strNonMakler);
    DDX_ComboText(pDX, IDC_NON_NOTAR, doc.m_strNonNotar);
    DDX_WholeNumber(pDX, IDC_NON_ERSCHLIESSUNG, doc.m_nNonErschliessung, CaptionText(IDC_NON_LBL_ERSCHLIESSUNG));
    DDX_WholeNumber(pDX, IDC_NON_FREIFLAECHEN, doc.m_nNonFreiflaechen, CaptionText(IDC_NON_LBL_FREIFLAECHEN));
    DDX_Slider(pDX, IDC_NON_FREIFLAECHEN_QUALITAET, doc.m_nNonFreiflaechenQualitaet);
    DDX_WholeNumber(pDX, IDC_NON_AUSSTATTUNG, doc.m_nNonAusstattung, CaptionText(IDC_NON_LBL_AUSSTATTUNG));
    DDX_Slider(pDX, IDC_NON_AUSSTATTUNG_QUALITAET, doc.m_nNonAusstattungQualitaet);
    DDX_ComboText(pDX, IDC_NON_HONORARSATZ, doc.m_strNonHonorarsatz);
    DDX_ComboText(pDX, IDC_NON_HONORARZONE, doc.m_strNonHonorarzone);
    DDX_ComboText(pDX, IDC_NON_NEBENKOSTEN, doc.m_strNonNebenkosten);
    // From here on the texts are results of the document, not inputs. Agent and notary share one
    // amount on this page, while CDetailErg lists them in two rows. The texts for development,
    // outdoor areas, fit-out, fee and other incidental costs are the very members that CDetailErg
    // shows.
    DDX_Text(pDX, IDC_NON_BETRAG_GRUNDERWERBSTEUER, doc.m_strNonGrunderwerbsteuer);
    DDX_Text(pDX, IDC_NON_BETRAG_MAKLER_NOTAR, doc.m_strNonMaklerNotar);
    DDX_Text(pDX, IDC_NON_BETRAG_ERSCHLIESSUNG, doc.m_strDetailErschliessung);
    DDX_Text(pDX, IDC_NON_BETRAG_FREIFLAECHEN, doc.m_strDetailFreiflaechen);
    DDX_Text(pDX, IDC_NON_BETRAG_AUSSTATTUNG, doc.m_strDetailAusstattung);
    DDX_Text(pDX, IDC_NON_BETRAG_HONORAR, doc.m_strDetailHonorar);
    DDX_Text(pDX, IDC_NON_BETRAG_NEBENKOSTEN, doc.m_strDetailNebenkostenSonstige);
    DDX_Text(pDX, IDC_NON_SUMME, doc.m_strDetailNonBaukosten);
    for (int i = 0; i < captionCount; ++i)
        DDX_Control(pDX, captions[i].id, m_captions[i]);
    DDX_Control(pDX, IDC_NON_LBL_SUMME, m_lblSumme);
    // The sum's control is used twice: DDX_Text above moves its text, and this line attaches the
    // label that OnInitDialog makes bold.
    DDX_Control(pDX, IDC_NON_SUMME, m_lblSummeWert);
    // Has to stay behind the loop that attaches m_captions, since it writes to two of them. As it
    // runs with each exchange, a changed currency shows up at the next one.
    ShowCurrency();
}

void CDetailNON::ShowCurrency()
{
    // 1 stands for EUR; any other value is shown as DM. Only the captions change here, the entered
    // numbers are not converted.
    const bool euro = m_pDoc->m_nWaehrung == 1;
    m_captions[0].SetWindowText(euro ? "Grundstück [EUR]:" : "Grundstück [DM]:");
    m_captions[4].SetWindowText(euro ? "Erschließung [EUR]:" : "Erschließung [DM]:");
}

// Serves both quality sliders. Scroll code, position and sender are ignored, because the
// recalculation covers the whole detail estimate whichever slider moved.
void CDetailNON::OnHScroll(UINT, UINT, CWnd *)
{
    m_pDoc->RecalcDetail();
}

void CDetailNON::OnInputChange()
{
    m_pDoc->RecalcDetail();
}

void CDetailNON::OnAusstattungChange()
{
    // The floor area that counts is the quantity of the page "Technik". With m_nTeMenge at 250 the
    // user is told that it has been entered already, with 0 he is asked to enter it there. The
    // field itself is neither reset nor followed by a recalculation.
    AfxMessageBox(m_pDoc->m_nTeMenge != 0 ? "Die BGF haben Sie im Register \"Technik\" bereits eingegeben."
                                          : "Bitte geben Sie die BGF im Register \"Technik\" in dem Feld \"Menge\" ein.",
                  MB_OK);
}
