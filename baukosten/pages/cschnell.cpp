/*
 * Runs the quick calculator's page: inputs go to the document, which computes the estimate, and
 * its totals and tip come back to the controls. Tables tie each caption to its help topic and each
 * tip to the captions it concerns. The constructor binds the inputs to one shared handler, and
 * DoDataExchange moves the values, attaches the labels and finally lets ShowTipCaptions set the
 * flashing and the currency. OnResult hands the document's texts to the breakdown dialog.
 */
#include "baukosten/pages/cschnell.h"

#include "baukosten/app/cbaukostenview.h"
#include "baukosten/app/ddx_combotext.h"
#include "baukosten/app/helptopic.h"
#include "baukosten/app/resourcecursor.h"
#include "baukosten/model/cbaukostendoc.h"
#include "baukosten/pages/cschnellerg.h"
#include "baukosten/pages/ddx_wholenumber.h"
#include "baukosten/resource.h"
#include "platform/mfc-ui/ddx.h"

#include <iterator>

namespace {

constexpr COLORREF captionColor = RGB(153, 0, 0);
// Used both for the flashing captions and for the text of the tip, so that the eye links the two.
constexpr COLORREF flashColor = RGB(255, 255, 128);
constexpr int flashTenths = 10;

// The captions in the order of their labels, with the key of their help topic.
struct CaptionTopic {
    UINT id;
    const char *key;
};

// Row i describes m_captions[i]; DoDataExchange, OnInitDialog and Caption depend on this pairing.
// The keys are parts of help topic names and have to keep their spelling, including short forms
// such as "Grndung".
constexpr CaptionTopic captionTopics[] = {
    {IDC_LBL_BAUWERKSTYP, "Bwtyp"},     {IDC_LBL_WOHNFLAECHE, "Wohnfl"},
    {IDC_LBL_KELLERFLAECHE, "Kgfl"},    {IDC_LBL_GRUNDSTUECK, "GP"},
    {IDC_LBL_ERSCHLIESSUNG, "Erschl"},  {IDC_LBL_FREIFLAECHEN, "Freifl"},
    {IDC_LBL_MAKLER, "Makler"},         {IDC_LBL_NOTAR, "Notar"},
    {IDC_LBL_GRUNDERWERBSTEUER, "Gsteuer"}, {IDC_LBL_BAUKOSTEN, "Baukosten"},
    {IDC_LBL_GRUNDSTUECKSKOSTEN, "Grundstck"}, {IDC_LBL_STEUERN, "Steuern"},
    {IDC_LBL_GESAMTKOSTEN, "Summe"},    {IDC_LBL_GEOMETRIE, "Geomet"},
    {IDC_LBL_GESCHOSSE, "Gzahl"},       {IDC_LBL_DACHFORM, "Dachform"},
    {IDC_LBL_GRUNDRISSE, "Grundriss"},  {IDC_LBL_GRUENDUNG, "Grndung"},
    {IDC_LBL_BAUKONSTRUKTION, "Baukon"}, {IDC_LBL_FERTIGTEILE, "Fertigtl"},
    {IDC_LBL_WINTERGARTEN, "Wiga"},     {IDC_LBL_GLASANTEIL, "Glasant"},
    {IDC_LBL_AUSBAU, "Ausbau"},         {IDC_LBL_ZUWEGUNG, "Zuweg"},
    {IDC_LBL_LAGE, "Lage"},             {IDC_LBL_KONJUNKTUR, "Konju"},
};

// The captions of the inputs a tip can ask for, with the tip's key; the living area's tip asks
// for the cellar area too.
struct TipCaptions {
    const char *key;
    UINT first;
    UINT second;  // 0 for none
};

// The document's tip key is compared with these keys as a whole, so they have to match it letter
// for letter. A caption added here must also be covered by the reset at the start of
// ShowTipCaptions, or it goes on flashing after its tip is gone.
constexpr TipCaptions tipCaptions[] = {
    {"Bwtyp", IDC_LBL_BAUWERKSTYP, 0},      {"Wohnfl", IDC_LBL_WOHNFLAECHE, IDC_LBL_KELLERFLAECHE},
    {"Geomet", IDC_LBL_GEOMETRIE, 0},       {"Gzahl", IDC_LBL_GESCHOSSE, 0},
    {"Dachform", IDC_LBL_DACHFORM, 0},      {"Grundriss", IDC_LBL_GRUNDRISSE, 0},
    {"Grndung", IDC_LBL_GRUENDUNG, 0},      {"Baukon", IDC_LBL_BAUKONSTRUKTION, 0},
    {"Fertigtl", IDC_LBL_FERTIGTEILE, 0},   {"Wiga", IDC_LBL_WINTERGARTEN, 0},
    {"Glasant", IDC_LBL_GLASANTEIL, 0},     {"Ausbau", IDC_LBL_AUSBAU, 0},
    {"Zuweg", IDC_LBL_ZUWEGUNG, 0},         {"Lage", IDC_LBL_LAGE, 0},
    {"Konju", IDC_LBL_KONJUNKTUR, 0},
};

// An input listed here or in choiceInputs only triggers the recalculation. Its value reaches the
// document through its own line in DoDataExchange, so a new input needs both.
constexpr UINT numberInputs[] = {IDC_WOHNFLAECHE, IDC_KELLERFLAECHE, IDC_GRUNDSTUECK, IDC_ERSCHLIESSUNG,
                                 IDC_FREIFLAECHEN};
constexpr UINT choiceInputs[] = {IDC_BAUWERKSTYP, IDC_MAKLER,   IDC_NOTAR,         IDC_GEOMETRIE,
                                 IDC_GESCHOSSE,   IDC_DACHFORM, IDC_GRUNDRISSE,    IDC_GRUENDUNG,
                                 IDC_BAUKONSTRUKTION, IDC_FERTIGTEILE, IDC_WINTERGARTEN, IDC_GLASANTEIL,
                                 IDC_AUSBAU,      IDC_ZUWEGUNG, IDC_LAGE,          IDC_KONJUNKTUR};

// The number repeats CSchnell::captionCount, which is private and can't be named here. The loops
// run to captionCount and index this table as well as m_captions, so table, assertion and constant
// change together.
static_assert(std::size(captionTopics) == 26, "one label per caption");

} // namespace

CSchnell::CSchnell(CBaukostenView *view) : CBaukostenTabPage(view)
{
    // Number fields are bound through MapNumberField, combo boxes through their selection change
    // and the tax check box through its click. They all end in OnInputChange, which isn't told
    // which input it was.
    for (UINT id : numberInputs)
        MapNumberField(id, [this] { OnInputChange(); });
    for (UINT id : choiceInputs)
        MapNotify(id, CBN_SELCHANGE, &CSchnell::OnInputChange);
    MapNotify(IDC_GRUNDERWERBSTEUER, BN_CLICKED, &CSchnell::OnInputChange);
    MapNotify(IDC_SCHNELL_ERGEBNIS, STN_CLICKED, &CSchnell::OnResult);
}

UINT CSchnell::GetDialogId() const
{
    return IDD_SCHNELL;
}

void CSchnell::FillTabInfo(MyTabCtrl::TabInfo *info)
{
    CBaukostenTabPage::FillTabInfo(info);
    info->strHelpTopic = HelpTopic("0-Schnellrechner");
}

bool CSchnell::OnInitDialog()
{
    // As in MFC, the base call runs the first data exchange and thereby attaches the labels; the
    // styling has to come after it.
    CBaukostenTabPage::OnInitDialog();
    m_lblTipp.SetFontBold(true).SetFontSize(10).SetTextColor(flashColor).SetSunken(true).SetBkColor(RGB(130, 130, 130));
    m_lblErgebnis.SetLink(true).SetLinkCursor(ResourceCursor(IDC_CURSOR_LINK));
    const QCursor question = ResourceCursor(IDC_CURSOR_HILFE);
    for (int i = 0; i < captionCount; ++i) {
        // The topic is put together from prefix and key: the row for IDC_LBL_GRUENDUNG gives
        // "Schnell-Grndung".
        const QByteArray page = QByteArray("Schnell-") + captionTopics[i].key;
        m_captions[i].SetFontBold(true).SetFontSize(10).SetTextColor(captionColor).SetLink(true);
        m_captions[i].SetLinkCursor(question).SetHelpTopic(HelpTopic(page.constData()));
    }
    return true;
}

// Finds a label by its control id through the row's position: IDC_LBL_WOHNFLAECHE stands in the
// second row and yields m_captions[1]. The id must be in captionTopics; for any other one the
// behaviour is undefined, as the end of the function is declared unreachable.
CLabel &CSchnell::Caption(UINT id)
{
    for (int i = 0; i < captionCount; ++i) {
        if (captionTopics[i].id == id)
            return m_captions[i];
    }
    Q_UNREACHABLE();
}

void CSchnell::DoDataExchange(CDataExchange *pDX)
{
    CBaukostenTabPage::DoDataExchange(pDX);
    CBaukostenDoc &doc = *m_pDoc;
    DDX_ComboText(pDX, IDC_BAUWERKSTYP, doc.m_strBauwerkstyp);
    DDX_WholeNumber(pDX, IDC_GRUNDSTUECK, doc.m_nGrundstueck, CaptionText(IDC_LBL_GRUNDSTUECK));
    DDX_WholeNumber(pDX, IDC_KELLERFLAECHE, doc.m_nKellerflaeche, CaptionText(IDC_LBL_KELLERFLAECHE));
    DDX_WholeNumber(pDX, IDC_WOHNFLAECHE, doc.m_nWohnflaeche, CaptionText(IDC_LBL_WOHNFLAECHE));
    DDX_WholeNumber(pDX, IDC_ERSCHLIESSUNG, doc.m_nErschliessung, CaptionText(IDC_LBL_ERSCHLIESSUNG));
    DDX_WholeNumber(pDX, IDC_FREIFLAECHEN, doc.m_nFreiflaechen, CaptionText(IDC_LBL_FREIFLAECHEN));
    DDX_ComboText(pDX, IDC_MAKLER, doc.m_strMakler);
    DDX_ComboText(pDX, IDC_NOTAR, doc.m_strNotar);
    DDX_Check(pDX, IDC_GRUNDERWERBSTEUER, doc.m_bGrunderwerbsteuer);
    // This is the tip's wording for the user. Which caption flashes is decided by a different
    // member, the key m_strSchnellTipp.
    DDX_Text(pDX, IDC_SCHNELL_TIPP, doc.m_strSchnellTippText);
    DDX_Text(pDX, IDC_SCHNELL_BAUKOSTEN, doc.m_strSchnellBaukosten);
    DDX_Text(pDX, IDC_SCHNELL_GRUNDSTUECK, doc.m_strSchnellGrundstueck);
    DDX_Text(pDX, IDC_SCHNELL_STEUERN, doc.m_strSchnellSteuern);
    DDX_Text(pDX, IDC_SCHNELL_GESAMT, doc.m_strSchnellGesamt);
    DDX_ComboText(pDX, IDC_GEOMETRIE, doc.m_strGeometrie);
    DDX_ComboText(pDX, IDC_GESCHOSSE, doc.m_strGeschosse);
    DDX_ComboText(pDX, IDC_DACHFORM, doc.m_strDachform);
    DDX_ComboText(pDX, IDC_GRUNDRISSE, doc.m_strGrundrisse);
    DDX_ComboText(pDX, IDC_GRUENDUNG, doc.m_strGruendung);
    DDX_ComboText(pDX, IDC_BAUKONSTRUKTION, doc.m_strBaukonstruktion);
    DDX_ComboText(pDX, IDC_FERTIGTEILE, doc.m_strFertigteile);
    DDX_ComboText(pDX, IDC_WINTERGARTEN, doc.m_strWintergarten);
    DDX_ComboText(pDX, IDC_GLASANTEIL, doc.m_strGlasanteil);
    DDX_ComboText(pDX, IDC_AUSBAU, doc.m_strAusbau);
    DDX_ComboText(pDX, IDC_ZUWEGUNG, doc.m_strZuwegung);
    DDX_ComboText(pDX, IDC_LAGE, doc.m_strLage);
    DDX_ComboText(pDX, IDC_KONJUNKTUR, doc.m_strKonjunktur);
    DDX_Control(pDX, IDC_SCHNELL_ERGEBNIS, m_lblErgebnis);
    DDX_Control(pDX, IDC_SCHNELL_TIPP, m_lblTipp);
    for (int i = 0; i < captionCount; ++i)
        DDX_Control(pDX, captionTopics[i].id, m_captions[i]);
    // Comes last because it needs the captions attached by the loop above. It runs with every
    // exchange, so the flashing follows the tip after each recalculation that updates the page.
    ShowTipCaptions();
}

void CSchnell::ShowTipCaptions()
{
    // First puts back every caption a tip can have set flashing, since the previous tip isn't
    // remembered. The normal colour is set again because a flash may have left the other one
    // showing.
    for (UINT id : {UINT(IDC_LBL_BAUWERKSTYP), UINT(IDC_LBL_WOHNFLAECHE), UINT(IDC_LBL_KELLERFLAECHE)})
        Caption(id).FlashText(false, 0, 0).SetTextColor(captionColor);
    // Relies on the label ids from IDC_LBL_GEOMETRIE to IDC_LBL_KONJUNKTUR being consecutive and
    // all present in captionTopics, because Caption accepts no unknown id. These 13 and the three
    // above make up the 16 captions named in tipCaptions.
    for (UINT id = IDC_LBL_GEOMETRIE; id <= IDC_LBL_KONJUNKTUR; ++id)
        Caption(id).FlashText(false, 0, 0).SetTextColor(captionColor);

    // The keys are distinct, so at most one row matches. "Wohnfl" sets two captions flashing,
    // those of living and cellar area; a key that isn't in the table leaves them all still.
    for (const TipCaptions &tip : tipCaptions) {
        if (m_pDoc->m_strSchnellTipp != CString(tip.key))
            continue;
        Caption(tip.first).FlashText(true, flashColor, flashTenths);
        if (tip.second != 0)
            Caption(tip.second).FlashText(true, flashColor, flashTenths);
    }

    // 1 stands for EUR, anything else is shown as DM. Just the two captions of money inputs are
    // rewritten; the areas have no currency.
    const bool euro = m_pDoc->m_nWaehrung == 1;
    Caption(IDC_LBL_GRUNDSTUECK).SetWindowText(euro ? "Grundstück [EUR]:" : "Grundstück [DM]:");
    Caption(IDC_LBL_ERSCHLIESSUNG).SetWindowText(euro ? "Erschließung [EUR]:" : "Erschließung [DM]:");
}

void CSchnell::OnInputChange()
{
    m_pDoc->CalcSchnell();
}

void CSchnell::OnResult()
{
    // The dialog gets copies of the texts as last computed; nothing is recalculated here. They
    // have to be set before DoModal, which shows them. Its result is ignored because the dialog
    // changes nothing in the document.
    CSchnellErg result(m_pView);
    const CBaukostenDoc &doc = *m_pDoc;
    result.m_strKonstruktion = doc.m_strSchnellKonstruktion;
    result.m_strTechnik = doc.m_strSchnellTechnik;
    result.m_strNebenkosten = doc.m_strSchnellNebenkosten;
    result.m_strGrundstueckspreis = doc.m_strSchnellGrundstueckspreis;
    result.m_strMakler = doc.m_strSchnellMakler;
    result.m_strNotar = doc.m_strSchnellNotar;
    result.m_strErschliessung = doc.m_strSchnellErschliessung;
    result.m_strFreiflaechen = doc.m_strSchnellFreiflaechen;
    result.m_strGrunderwerbsteuer = doc.m_strSchnellGrunderwerbsteuer;
    result.m_strUmsatzsteuer = doc.m_strSchnellUmsatzsteuer;
    result.m_strGesamt = doc.m_strSchnellGesamt;
    result.DoModal();
}
