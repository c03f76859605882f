/*
 * Shows the detail calculator's amounts in a read-only dialog driven by one static table. Groups()
 * gives each row its text control and the document member that holds its amount, and the other
 * methods walk that table in the same order. TakeResults copies the texts out of the document into
 * m_strAmounts, and DoDataExchange carries them to the controls, so the amounts have to be taken
 * before the dialog is shown. A click on the preview icon ends the dialog and sends the view a
 * command.
 */
#include "baukosten/pages/cdetailerg.h"

#include "baukosten/app/resourcecursor.h"
#include "baukosten/model/cbaukostendoc.h"
#include "baukosten/pages/grouplabels.h"
#include "baukosten/resource.h"
#include "platform/mfc-ui/ddx.h"

namespace {

// Sizes the amounts to one empty text per table row, 8 + 2 + 6 + 2 + 1 = 19, so that TakeResults
// can assign by index.
std::vector<CString> emptyAmounts()
{
    size_t rows = 0;
    for (const CDetailErg::Group &group : CDetailErg::Groups())
        rows += group.rows.size();
    return std::vector<CString>(rows);
}

} // namespace

const std::vector<CDetailErg::Group> &CDetailErg::Groups()
{
    // Built on the first call and kept for the program's life, so references to it stay valid. The
    // control ids don't run in display order (1266 is followed by 1272), which is why each row
    // names its own. A sixth group would also need a larger m_lblGroups, which has five places.
    static const std::vector<Group> groups = {
        {IDC_DETAILERG_BAUKOSTEN,
         "Baukosten:",
         "Detail-Baukosten",
         {
             {1264, "Baugrube", &CBaukostenDoc::m_strBgSumme},
             {1265, "Gründung", &CBaukostenDoc::m_strGrSumme},
             {1266, "Außenwände", &CBaukostenDoc::m_strAwSumme},
             {1272, "Innenwände", &CBaukostenDoc::m_strIwSumme},
             {1273, "Decken", &CBaukostenDoc::m_strDeSumme},
             {1270, "Dächer", &CBaukostenDoc::m_strDaSumme},
             {1271, "Einbauten / Sonstiges", &CBaukostenDoc::m_strEbSumme},
             {1274, "Technik", &CBaukostenDoc::m_strTeSumme},
         }},
        {IDC_DETAILERG_BAUNEBENKOSTEN,
         "Baunebenkosten:",
         "Detail-Baunebenkosten",
         {
             {1267, "Architektenhonorar", &CBaukostenDoc::m_strDetailHonorar},
             {1269, "Sonstige Baunebenkosten", &CBaukostenDoc::m_strDetailNebenkostenSonstige},
         }},
        {IDC_DETAILERG_NONBAUKOSTEN,
         "Non-Baukosten:",
         "Detail-Non-Baukosten",
         {
             {1275, "Grundstückspreis", &CBaukostenDoc::m_strDetailGrundstueckspreis},
             {1276, "Maklercourtage", &CBaukostenDoc::m_strDetailMakler},
             {1277, "Notar- / Gerichtskosten", &CBaukostenDoc::m_strDetailNotar},
             {1278, "Erschließungskosten", &CBaukostenDoc::m_strDetailErschliessung},
             {1279, "Freiflächen", &CBaukostenDoc::m_strDetailFreiflaechen},
             {1066, "Ausstattung", &CBaukostenDoc::m_strDetailAusstattung},
         }},
        {IDC_DETAILERG_STEUERN,
         "Steuern:",
         "Detail-Steuern",
         {
             {1280, "Grunderwerbsteuer", &CBaukostenDoc::m_strDetailGrunderwerbsteuer},
             {1281, "Umsatzsteuer", &CBaukostenDoc::m_strDetailUmsatzsteuer},
         }},
        {IDC_DETAILERG_GESAMTKOSTEN,
         "Gesamtkosten:",
         "Detail-Gesamtkosten",
         {
             {1282, "", &CBaukostenDoc::m_strDetailGesamt},
         }},
    };
    return groups;
}

CDetailErg::CDetailErg(CWnd *view) : CDialog(IDD_DETAILERG), m_pView(view), m_strAmounts(emptyAmounts())
{
    MapNotify(IDC_DETAILERG_VORSCHAU, STN_CLICKED, &CDetailErg::OnPreview);
}

void CDetailErg::TakeResults(const CBaukostenDoc &doc)
{
    // The index runs on across the groups: "Notar- / Gerichtskosten" is the third row of the third
    // group and lands at 8 + 2 + 2 = 12. DoDataExchange counts the same way.
    size_t i = 0;
    for (const Group &group : Groups()) {
        for (const Row &row : group.rows)
            m_strAmounts[i++] = doc.*row.amount;
    }
}

bool CDetailErg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Styling follows the base call because, as in MFC, that call runs the first data exchange,
    // which attaches the labels to their controls.
    m_lblVorschau.SetLink(true).SetLinkCursor(ResourceCursor(IDC_CURSOR_LINK));
    StyleGroupLabels(m_lblGroups, Groups());
    return true;
}

void CDetailErg::DoDataExchange(CDataExchange *pDX)
{
    CDialog::DoDataExchange(pDX);
    size_t i = 0;
    for (const Group &group : Groups()) {
        for (const Row &row : group.rows)
            DDX_Text(pDX, row.control, m_strAmounts[i++]);
    }
    DDX_Control(pDX, IDC_DETAILERG_VORSCHAU, m_lblVorschau);
    for (size_t g = 0; g < Groups().size(); ++g)
        DDX_Control(pDX, Groups()[g].label, m_lblGroups[g]);
}

void CDetailErg::OnPreview()
{
    // The dialog is ended first because SendMessage returns only when the view has handled the
    // command. Without a view the icon just closes the dialog.
    EndDialog(IDCANCEL);
    if (m_pView)
        m_pView->SendMessage(WM_COMMAND, ID_VORSCHAU_DETAIL);
}
