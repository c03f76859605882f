/*
 * Shows the breakdown of the quick estimate from texts that the caller puts into the public
 * members before DoModal. DoDataExchange carries them to the controls and attaches the labels,
 * which OnInitDialog then styles and links to help topics. The dialog doesn't know the document;
 * through the view it only requests the preview.
 */
#include "baukosten/pages/cschnellerg.h"

#include "baukosten/app/cbaukostenview.h"
#include "baukosten/app/helptopic.h"
#include "baukosten/app/resourcecursor.h"
#include "baukosten/resource.h"
#include "platform/mfc-ui/ddx.h"

// The view serves as parent window and as receiver of the preview command. It must not be null,
// since OnVorschau uses it without a check.
CSchnellErg::CSchnellErg(CBaukostenView *view) : CDialog(IDD_SCHNELL_ERGEBNIS, view), m_pView(view)
{
    MapNotify(IDC_ERG_VORSCHAU, STN_CLICKED, &CSchnellErg::OnVorschau);
}

void CSchnellErg::DoDataExchange(CDataExchange *pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ERG_KONSTRUKTION, m_strKonstruktion);
    DDX_Text(pDX, IDC_ERG_TECHNIK, m_strTechnik);
    DDX_Text(pDX, IDC_ERG_NEBENKOSTEN, m_strNebenkosten);
    DDX_Text(pDX, IDC_ERG_GRUNDSTUECKSPREIS, m_strGrundstueckspreis);
    DDX_Text(pDX, IDC_ERG_MAKLER, m_strMakler);
    DDX_Text(pDX, IDC_ERG_NOTAR, m_strNotar);
    DDX_Text(pDX, IDC_ERG_ERSCHLIESSUNG, m_strErschliessung);
    DDX_Text(pDX, IDC_ERG_FREIFLAECHEN, m_strFreiflaechen);
    DDX_Text(pDX, IDC_ERG_GRUNDERWERBSTEUER, m_strGrunderwerbsteuer);
    DDX_Text(pDX, IDC_ERG_UMSATZSTEUER, m_strUmsatzsteuer);
    DDX_Text(pDX, IDC_ERG_GESAMT, m_strGesamt);
    DDX_Control(pDX, IDC_ERG_LBL_BAUKOSTEN, m_lblBaukosten);
    DDX_Control(pDX, IDC_ERG_LBL_GRUNDSTUECK, m_lblGrundstueck);
    DDX_Control(pDX, IDC_ERG_LBL_STEUERN, m_lblSteuern);
    DDX_Control(pDX, IDC_ERG_LBL_GESAMTKOSTEN, m_lblGesamtkosten);
    DDX_Control(pDX, IDC_ERG_VORSCHAU, m_lblVorschau);
}

bool CSchnellErg::OnInitDialog()
{
    // Has to come before the styling: as in MFC, the base call triggers the data exchange that
    // attaches the labels.
    CDialog::OnInitDialog();
    const QCursor question = ResourceCursor(IDC_CURSOR_HILFE);
    // The topics are the same ones that CSchnell builds for its four result captions, so both
    // places open the same help pages.
    const std::pair<CLabel *, const char *> groups[] = {{&m_lblBaukosten, "Schnell-Baukosten"},
                                                        {&m_lblGrundstueck, "Schnell-Grundstck"},
                                                        {&m_lblSteuern, "Schnell-Steuern"},
                                                        {&m_lblGesamtkosten, "Schnell-Summe"}};
    for (const auto &[label, page] : groups) {
        label->SetFontBold(true).SetFontSize(10).SetTextColor(RGB(153, 0, 0)).SetLink(true);
        label->SetLinkCursor(question).SetHelpTopic(HelpTopic(page));
    }
    m_lblVorschau.SetLink(true).SetLinkCursor(ResourceCursor(IDC_CURSOR_LINK));
    return true;
}

void CSchnellErg::OnVorschau()
{
    // Closes before sending, because SendMessage waits until the view has handled the command and
    // the preview would otherwise be started with the breakdown still open.
    OnCancel();
    m_pView->SendMessage(WM_COMMAND, ID_VORSCHAU_SCHNELL);
}
