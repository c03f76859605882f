/*
 * Binds the controls of the fee form and prints its entries as one page. The id tables below are
 * paired with the control arrays of the class in DoDataExchange, so table and array sizes belong
 * together. DrawInputPage builds the page from top to bottom in blocks closed by rules: zone and
 * rate, costs, work phases, extras. Most lines go through DrawLine, which places two captioned
 * values side by side and returns the extra depth to take off y.
 */
#include "ramvero/views/chonorarinputview.h"

#include "platform/mfc-ui/ddx.h"
#include "ramvero/app/helppages.h"
#include "ramvero/documents/chonorardoc.h"
#include "ramvero/resource.h"
#include "ramvero/views/ramveropage.h"

namespace {

// Fourteen ids for the fourteen entries of m_lists: zone, rate, nine work phases, then the two
// surcharges and the deductions.
const UINT listIds[] = {IDC_HONORARZONE, IDC_HONORARSATZ, IDC_LPHASE1, IDC_LPHASE2, IDC_LPHASE3,
                        IDC_LPHASE4,     IDC_LPHASE5,     IDC_LPHASE6, IDC_LPHASE7, IDC_LPHASE8,
                        IDC_LPHASE9,     IDC_UMBAUZUSCHLAG, IDC_SONSTIGE_ZUSCHLAEGE, IDC_ABZUEGE};

// All six cost fields are bound, though the printed page draws only the two of the
// Kostenberechnung.
const std::pair<UINT, const char *> fieldIds[] = {{IDC_KB_BAUWERK, "Kostenberechnung: Bauwerk"},
                                                   {IDC_KB_TECHNIK, "Kostenberechnung: Technik"},
                                                   {IDC_KA_BAUWERK, "Kostenanschlag: Bauwerk"},
                                                   {IDC_KA_TECHNIK, "Kostenanschlag: Technik"},
                                                   {IDC_KF_BAUWERK, "Kostenfeststellung: Bauwerk"},
                                                   {IDC_KF_TECHNIK, "Kostenfeststellung: Technik"},
                                                   {IDC_BESONDERE_LEISTUNGEN, "Besondere Leistungen"},
                                                   {IDC_SONSTIGE_LEISTUNGEN, "Sonstige L."},
                                                   {IDC_ZUSAETZLICHE_LEISTUNGEN, "Zusätzliche Leistungen"},
                                                   {IDC_ZEITHONORAR, "Zeithonorar"},
                                                   {IDC_NEBENKOSTEN, "Nebenkosten"}};

// The help icons with the help numbers of their topics.
const std::pair<UINT, int> helpIcons[] = {
    {IDC_HILFE_HONORAR, 40026}, {1101, 40030}, {1102, 40029}, {1103, 40028}, {1107, 40025},
    {1110, 40025},              {1113, 40025}, {1116, 40025}, {1118, 40025}, {1127, 40027},
    {1128, 40023},              {1129, 40022}, {1130, 40024},
};

// The phase heading comes first, then the project head; the count must match the five labels of
// the class, as the loop in DoDataExchange runs over m_labels and indexes this table.
const UINT labelIds[] = {IDC_LPHASEN_TITEL, IDC_PROJEKT_TITEL, IDC_PROJEKT_TITEL + 1, IDC_PROJEKT_TITEL + 2,
                         IDC_DATUM_TITEL};

// Where the right-hand entries of the printed page begin, in twips.
constexpr int rightCaption = 6300;

} // namespace

CHonorarInputView::CHonorarInputView(QWidget *parent) : CRamveroInputView(IDD_HONORAR_FORM, parent)
{
    MapHelpPage(IDC_HILFE_HONORAR, HelpPages::feePage);
}

CHonorarDoc *CHonorarInputView::GetDocument() const
{
    // Null when no document is attached or it is of another type.
    return dynamic_cast<CHonorarDoc *>(m_pDocument);
}

void CHonorarInputView::DoDataExchange(CDataExchange *pDX)
{
    // The base class exchange runs first, then the form's own controls are bound. A label is
    // styled only after DDX_Control has attached it.
    CRamveroInputView::DoDataExchange(pDX);
    BindFormControls(pDX, m_lists, listIds, m_fields, fieldIds, m_helpIcons, helpIcons);
    DDX_Control(pDX, IDC_TITEL, m_lblTitel);
    StyleTitleLabel(m_lblTitel);
    for (size_t i = 0; i < m_labels.size(); ++i) {
        DDX_Control(pDX, labelIds[i], m_labels[i]);
        m_labels[i].SetBkColor(background).SetTextColor(ink).SetFontBold(true);
    }
}

int CHonorarInputView::DrawLine(RamveroPage &page, int y, const PageEntry &left, int leftValue, int leftValueEnd,
                                const PageEntry &right, int rightValue)
{
    // Both halves are drawn in one Row, so the returned depth covers whichever half ends lower and
    // the next line clears both.
    RamveroPage::Row row(page, pageLeft, y);
    row.Text(pageLeft, left.caption);
    row.RightAligned(leftValue, leftValueEnd, Shown(left.id));
    // A null caption leaves the right half out altogether, value included; its id of 0 is then
    // never looked up.
    if (right.caption) {
        row.Text(rightCaption, right.caption);
        row.RightAligned(rightValue, pageRight, Shown(right.id));
    }
    return row.Below();
}

void CHonorarInputView::DrawInputPage(CDC *pDC)
{
    RamveroPage page(pDC, RamveroPage::paper);
    const int line = page.TextHeight();
    // The normal advance from line to line: one text height plus 100 twips.
    const int step = line + 100;
    int y = DrawPageHead(page, "Honorarermittlung - Architekten", pageTop - 2 * page.TitleHeight());

    page.SelectTextFont();
    // Places the first line one text height less 100 twips below the y that the page head
    // returned; at a line height of 240 that is 140. The same adjustment follows the next two
    // rules.
    y += 100 - line;
    y -= DrawLine(page, y, {"Honorarzone:", IDC_HONORARZONE}, 3500, 4200, {"Honorarsatz:", IDC_HONORARSATZ}, 6700);
    y -= step;
    page.DrawRule(pageLeft, y);

    // The two visible cost fields, named by their cost groups as the paper has them.
    y += 100 - line;
    // Drawn without DrawLine because the line carries three captions, while DrawLine knows only
    // one for each half.
    RamveroPage::Row costs(page, pageLeft, y);
    costs.Text(pageLeft, "Kostenberechnung");
    costs.Text(4000, "KG 300:");
    costs.RightAligned(4800, 5800, Shown(IDC_KB_BAUWERK));
    costs.Text(rightCaption, "KG 400:");
    costs.RightAligned(6600, pageRight, Shown(IDC_KB_TECHNIK));
    // Extra depth and step are taken together here, since the rule follows directly.
    y -= costs.Below() + step;
    page.DrawRule(pageLeft, y);

    y += 100 - line;
    page.SelectBoldFont();
    page.Text(pageLeft, y, "Beauftragte Leistungsphasen:");
    // Back to the text font before the phase lines, because DrawLine uses whatever font is
    // selected.
    page.SelectTextFont();
    // Leaves room for the heading: two text heights less 100 twips, so 380 at a line height of
    // 240.
    y += 100 - 2 * line;
    // Nine phases at two to a line leave the ninth alone; its partner has a null caption, which
    // DrawLine takes as no right half.
    const std::pair<PageEntry, PageEntry> phases[] = {
        {{"L.-Phase 1:", IDC_LPHASE1}, {"L.-Phase 2:", IDC_LPHASE2}},
        {{"L.-Phase 3:", IDC_LPHASE3}, {"L.-Phase 4:", IDC_LPHASE4}},
        {{"L.-Phase 5:", IDC_LPHASE5}, {"L.-Phase 6:", IDC_LPHASE6}},
        {{"L.-Phase 7:", IDC_LPHASE7}, {"L.-Phase 8:", IDC_LPHASE8}},
        {{"L.-Phase 9:", IDC_LPHASE9}, {nullptr, 0}},
    };
    for (const auto &[left, right] : phases) {
        // The left value must end at 4700 to stay clear of the right caption at 6300; a value that
        // reaches lower adds its depth here before the step.
        y -= DrawLine(page, y, left, 2300, 4700, right, 7000);
        y -= step;
    }
    page.DrawRule(pageLeft, y);

    // A wider gap before the extras.
    y -= 100 + line;
    // Lists and number fields are mixed here, as in the two surcharge lines; Shown is called by id
    // for both kinds.
    const std::pair<PageEntry, PageEntry> extras[] = {
        {{"Besondere Leistungen:", IDC_BESONDERE_LEISTUNGEN}, {"Sonstige L.:", IDC_SONSTIGE_LEISTUNGEN}},
        {{"Zusätzliche Leistungen:", IDC_ZUSAETZLICHE_LEISTUNGEN}, {"Zeithonorar:", IDC_ZEITHONORAR}},
        {{"Umbauzuschlag:", IDC_UMBAUZUSCHLAG}, {"Nebenkost.:", IDC_NEBENKOSTEN}},
        {{"Sonstige Zuschläge:", IDC_SONSTIGE_ZUSCHLAEGE}, {"Abzüge:", IDC_ABZUEGE}},
    };
    for (const auto &[left, right] : extras) {
        // The left values begin at 4000 instead of 2300, leaving room for the longer captions of
        // this block.
        y -= DrawLine(page, y, left, 4000, 5800, right, 7000);
        y -= step;
    }
    // After the last step y already lies a full row below the final line, so the closing rule
    // needs no further gap.
    page.DrawRule(pageLeft, y);
}
