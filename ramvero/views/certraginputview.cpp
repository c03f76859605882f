/*
 * Binds the controls of a yield form and prints its input page; what differs between the forms
 * comes from the Art table given to the constructor. DoDataExchange attaches the controls by id,
 * styles the labels and then writes the currency into the unit labels. UpdateCurrencyLabels and
 * DrawInputPage both take the currency from the document and accept that there is none. The
 * printed page takes its values from the form's controls through Shown, working downwards by
 * subtracting from y.
 */
#include "ramvero/views/certraginputview.h"

#include "platform/mfc-ui/ddx.h"
#include "ramvero/app/helppages.h"
#include "ramvero/documents/certragdoc.h"
#include "ramvero/resource.h"
#include "ramvero/views/ramveropage.h"

#include <QPair>
#include <QVector>

namespace {

// Ten ids for the ten entries of m_lists. The rows B to D are reached as offsets 1 to 3 from the
// id of row A, so these resource ids must stay consecutive and in row order.
const UINT listIds[] = {IDC_ZINSSATZ,     IDC_EK_ZINSSATZ,  IDC_NUTZTYP_A,    IDC_NUTZTYP_A + 1, IDC_NUTZTYP_A + 2,
                        IDC_NUTZTYP_A + 3, IDC_ANTEIL_A,    IDC_ANTEIL_A + 1, IDC_ANTEIL_A + 2,  IDC_ANTEIL_A + 3};

// Nine entries for the nine of m_fields, each a control id with the name of its field; a field
// added here needs a larger array in the class.
const std::pair<UINT, const char *> fieldIds[] = {{IDC_GESAMTKOSTEN, "Gesamtsumme Kosten brutto"},
                                                   {IDC_EIGENKAPITAL, "Eigenkapital"},
                                                   {IDC_ERTRAG_HAUPTNUTZFLAECHE, "Erzielbare Hauptnutzfläche"},
                                                   {IDC_ERTRAG_PREIS_A, "Preis der Nutzung A"},
                                                   {IDC_ERTRAG_PREIS_A + 1, "Preis der Nutzung B"},
                                                   {IDC_ERTRAG_PREIS_A + 2, "Preis der Nutzung C"},
                                                   {IDC_ERTRAG_PREIS_A + 3, "Preis der Nutzung D"},
                                                   {IDC_STELLPLAETZE, "PKW-Stellplätze"},
                                                   {IDC_PREIS_PRO_STELLPLATZ, "Preis pro Stellplatz"}};

const char *const usageCaptions[] = {"Nutzung A *", "Nutzung B", "Nutzung C", "Nutzung D"};

// Positions of the printed input page, in twips.
constexpr int valueLeft = 6000;
// Columns of a use row: caption at the page's left edge, use type from 4000, share from 6000, and
// the price right-aligned between 7000 and the right edge.
constexpr int useTypeLeft = 4000;
constexpr int priceLeft = 7000;

} // namespace

// Only a reference to the Art is kept, so the table must outlive the view; a temporary must not be
// passed.
CErtragInputView::CErtragInputView(const Art &art, QWidget *parent)
    : CRamveroInputView(art.templateId, parent), m_art(art)
{
    MapHelpPage(IDC_HILFE_ERTRAG, HelpPages::yieldPage);
}

CErtragDoc *CErtragInputView::GetDocument() const
{
    // Gives null when there is no document or it is of another type, which is why the callers test
    // the pointer before reading the currency.
    return dynamic_cast<CErtragDoc *>(m_pDocument);
}

void CErtragInputView::DoDataExchange(CDataExchange *pDX)
{
    CRamveroInputView::DoDataExchange(pDX);
    // Built on each call rather than as a file constant, because several help numbers and one icon
    // id come from m_art. The four use-row icons share one help number.
    const std::pair<UINT, int> helpIcons[] = {
        {IDC_HILFE_ERTRAG, 40031}, {1080, m_art.zinssatzHelp}, {1079, 40021},
        {1087, 40035},             {1043, 40004},              {1053, m_art.nutzungHelp},
        {1054, m_art.nutzungHelp}, {1055, m_art.nutzungHelp},  {1056, m_art.nutzungHelp},
        {m_art.stellplatzHelpIcon, m_art.stellplatzHelp},
    };
    BindFormControls(pDX, m_lists, listIds, m_fields, fieldIds, m_helpIcons, helpIcons);
    DDX_Control(pDX, IDC_TITEL, m_lblTitel);
    StyleTitleLabel(m_lblTitel);
    // The project labels have consecutive ids from IDC_PROJEKT_TITEL, one for each element of
    // m_lblProjekt.
    for (size_t i = 0; i < m_lblProjekt.size(); ++i) {
        DDX_Control(pDX, IDC_PROJEKT_TITEL + UINT(i), m_lblProjekt[i]);
        m_lblProjekt[i].SetBkColor(background);
        m_lblProjekt[i].SetTextColor(ink);
        m_lblProjekt[i].SetFontBold(true);
    }
    // Comes last, once the form's controls are bound, so that the unit labels show the currency
    // from the start.
    UpdateCurrencyLabels(true);
}

void CErtragInputView::UpdateCurrencyLabels(bool erase)
{
    CErtragDoc *document = GetDocument();
    // Without a document the currency is empty and the compound labels shrink to " / m2" and " /
    // Stpl.".
    const CString currency = document ? document->m_waehrung.m_strName : CString();
    SetDlgItemText(IDC_EINHEIT_GESAMTKOSTEN, currency);
    SetDlgItemText(IDC_EINHEIT_EIGENKAPITAL, currency);
    for (UINT row = 0; row < 4; ++row)
        SetDlgItemText(IDC_EINHEIT_PREIS_A + row, currency + " / m2");
    SetDlgItemText(IDC_EINHEIT_PREIS_STELLPLATZ, currency + " / Stpl.");
    CRamveroInputView::UpdateCurrencyLabels(erase);
}

void CErtragInputView::DrawInputPage(CDC *pDC)
{
    RamveroPage page(pDC, RamveroPage::paper);
    CErtragDoc *document = GetDocument();
    // The leading space separates number and unit: a currency named EUR gives the suffix " EUR",
    // and " EUR / m2" for the prices below.
    const CString currency = " " + (document ? document->m_waehrung.m_strName : CString());
    int y = DrawPageHead(page, m_art.pageTitle, m_art.titleY - 100 - 2 * page.TitleHeight(), m_art.titleY);

    const int line = page.TextHeight();
    page.SelectTextFont();
    // Moves down by one text line less 100 twips; with a line height of 240, y drops by 140.
    y += 100 - line;
    const QVector<QPair<CString, CString>> rows = {
        {"Gesamtsumme Kosten brutto *", Shown(IDC_GESAMTKOSTEN, currency)},
        {"Eigenkapital", Shown(IDC_EIGENKAPITAL, currency)},
        {GetItemText(IDC_TEXT_ZINSSATZ), Shown(IDC_ZINSSATZ, " %")},
        {"Eigenkapitalverzinsung", Shown(IDC_EK_ZINSSATZ, " %")},
        {"Erzielbare Hauptnutzfläche *", Shown(IDC_ERTRAG_HAUPTNUTZFLAECHE, " m2")},
    };
    for (int i = 0; i < rows.size(); ++i) {
        RamveroPage::Row row(page, pageLeft, y);
        row.Text(pageLeft, rows.at(i).first);
        row.RightAligned(valueLeft, pageRight, rows.at(i).second);
        // Rows are 60 twips apart beyond the line height, but the fifth and last takes 100, since
        // y then becomes the position of the rule.
        y -= row.Below() + line + (i + 1 < rows.size() ? 60 : 100);
    }
    page.DrawRule(pageLeft, y);

    y -= 20 + 2 * line;
    // The same offset selects caption, use type, share and price, so these id groups must be
    // numbered in parallel from A to D.
    for (UINT usage = 0; usage < 4; ++usage) {
        RamveroPage::Row row(page, pageLeft, y);
        row.Text(pageLeft, usageCaptions[usage]);
        row.Text(useTypeLeft, Shown(IDC_NUTZTYP_A + usage));
        row.Text(valueLeft, Shown(IDC_ANTEIL_A + usage));
        row.RightAligned(priceLeft, pageRight, Shown(IDC_ERTRAG_PREIS_A + usage, currency + " / m2"));
        y -= row.Below() + line + 60;
    }
    RamveroPage::Row parking(page, pageLeft, y);
    parking.Text(pageLeft, GetItemText(IDC_TEXT_STELLPLAETZE));
    parking.Text(valueLeft, Shown(IDC_STELLPLAETZE));
    parking.RightAligned(priceLeft, pageRight, Shown(IDC_PREIS_PRO_STELLPLATZ, currency + " / Stpl."));
    y -= parking.Below() + line + 100;
    page.DrawRule(pageLeft, y);
}
