/*
 * Edits project data, region and currency in the dialog's own members. The document is held as
 * const and is only read, to find amounts that the user has to convert by hand when choosing EUR.
 * DoDataExchange moves the members to and from the controls, while OnEUR does nothing but warn.
 */
#include "baukosten/pages/csettings.h"

#include "baukosten/app/helptopic.h"
#include "baukosten/app/resourcecursor.h"
#include "baukosten/model/cbaukostendoc.h"
#include "baukosten/resource.h"
#include "platform/mfc-ui/cwinapp.h"
#include "platform/mfc-ui/ddx.h"

#include <utility>

namespace {

// Ends with a colon and a blank line because OnEUR appends the list of affected inputs directly.
const char *const currencyWarning =
    "Sie haben bereits Geldbeträge in DM eingegeben. Um\nRundungsfehler zu vermeiden, werden diese nicht um-\n"
    "gerechnet. Bitte rechnen Sie folgende Werte in EUR um, \nund ändern Sie die Eingabe manuell:\n\n";

} // namespace

CSettings::CSettings(const CBaukostenDoc *doc, CWnd *parent) : CDialog(IDD_SETTINGS, parent), m_pDoc(doc)
{
    MapNotify(IDC_EUR, BN_CLICKED, &CSettings::OnEUR);
}

bool CSettings::OnInitDialog()
{
    CDialog::OnInitDialog();
    const QCursor question = ResourceCursor(IDC_CURSOR_HILFE);
    for (CLabel *label : {&m_lblRegionalfaktor, &m_lblProjektdaten}) {
        label->SetFontBold(true).SetFontSize(10).SetTextColor(RGB(153, 0, 0)).SetLink(true);
        label->SetLinkCursor(question).SetHelpTopic(HelpTopic("Detail-Settings"));
    }
    return true;
}

void CSettings::DoDataExchange(CDataExchange *pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PROJEKTNAME, m_strProjektname);
    DDX_Text(pDX, IDC_PROJEKTORT, m_strProjektort);
    DDX_Text(pDX, IDC_BAUHERR, m_strBauherr);
    DDX_Text(pDX, IDC_PLANER, m_strPlaner);
    // DDX_Radio takes the first button of a group and works with the zero-based position of the
    // ticked one, or -1 for none. DM as the first currency button is therefore 0.
    DDX_Radio(pDX, IDC_REGION_ERSTE, m_nRegion);
    DDX_Radio(pDX, IDC_DM, m_nWaehrung);
    DDX_Control(pDX, IDC_REGIONALFAKTOR, m_lblRegionalfaktor);
    DDX_Control(pDX, IDC_PROJEKTDATEN, m_lblProjektdaten);
}

// Runs on every click of EUR, also when it was ticked already; the choice itself counts only
// through OK.
void CSettings::OnEUR()
{
    // These are the inputs whose captions name the currency in the quick and the detail
    // calculator. A further money input of that kind needs a row here, or the warning leaves it
    // out.
    const std::pair<int, const char *> amounts[] = {
        {m_pDoc->m_nGrundstueck, "Schnellrechner: Grundstückspreis\n"},
        {m_pDoc->m_nErschliessung, "Schnellrechner: Erschließungskosten\n"},
        {m_pDoc->m_nNonGrundstueck, "Detailrechner: Grundstückspreis\n"},
        {m_pDoc->m_nNonErschliessung, "Detailrechner: Erschließungskosten\n"},
    };
    CString lines;
    // Collects a line for each amount that isn't 0. With a land price of 100000 in the quick
    // calculator and 0 elsewhere, the message lists just "Schnellrechner: Grundstückspreis".
    for (const auto &[amount, line] : amounts) {
        if (amount != 0)
            lines += line;
    }
    // With no amounts entered there is nothing to convert, so the click passes without a message.
    if (lines.IsEmpty())
        return;
    AfxMessageBox(CString(currencyWarning) + lines, MB_OK);
}
