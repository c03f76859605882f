/*
 * Runs the cost-estimate form: it keeps the prices of the four usage rows in step with the chosen
 * use type and fit-out, labels amounts with the document's currency and prints the form. The
 * constructor registers handlers by control id, and DoDataExchange binds the controls. A list
 * change leads to RecalcUsageRow, which reads the document's price tables, stores the row's base
 * price in the document and writes the finished price into the field. The printed sections are
 * built from the controls' contents, and one section hands the next the y at which it ended.
 */
#include "ramvero/views/cbaukosteninputview.h"

#include "platform/mfc-ui/cctlcolordc.h"
#include "platform/mfc-ui/ddx.h"
#include "ramvero/app/cramveroapp.h"
#include "ramvero/app/helppages.h"
#include "ramvero/documents/cbaukostendoc.h"
#include "ramvero/resource.h"
#include "ramvero/views/ramveropage.h"

namespace {

// The use type, share and fit-out lists of usage rows A to D have consecutive ids. The handlers
// and the printout compute an id as the row A id plus 0 to 3, so renumbering one of them breaks
// both.
const UINT listIds[] = {IDC_MAKLER, IDC_NOTAR, IDC_GRUNDERWERBSTEUER, IDC_ABBRUCH, IDC_NUTZTYP_A, IDC_NUTZTYP_A + 1,
                        IDC_NUTZTYP_A + 2, IDC_NUTZTYP_A + 3, IDC_AUSSENANLAGE, IDC_KUNSTWERKE, IDC_ANTEIL_A,
                        IDC_ANTEIL_A + 1, IDC_ANTEIL_A + 2, IDC_ANTEIL_A + 3, IDC_AUSBAU_A, IDC_AUSBAU_A + 1,
                        IDC_AUSBAU_A + 2, IDC_AUSBAU_A + 3};

// The price fields of the usage rows follow the same id scheme as the lists: IDC_PREIS_A + 2 is
// the field of usage C.
const std::pair<UINT, const char *> fieldIds[] = {
    {IDC_GRUNDSTUECKSPREIS, "Grundstückspreis"},
    {IDC_GRUNDSTUECKSGROESSE, "Grundstücksgröße"},
    {IDC_BEBAUTE_FLAECHE, "Zu bebauende Grundstücksfläche"},
    {IDC_HAUPTNUTZFLAECHE, "Erzielbare Hauptnutzfläche"},
    {IDC_ENTSCHAEDIGUNG, "Entschädigung"},
    {IDC_ERSCHLIESSUNG, "Erschließungskosten"},
    {IDC_ABBRUCH_FLAECHE, "Abzubrechende Fläche"},
    {IDC_STELLPLAETZE_ABLOESE, "Abzulösende Stellplätze"},
    {IDC_ABLOESE_PRO_STELLPLATZ, "Ablösekosten pro Stellplatz"},
    {IDC_PREIS_A, "Kosten pro m² HNF der Nutzung A"},
    {IDC_PREIS_A + 1, "Kosten pro m² HNF der Nutzung B"},
    {IDC_PREIS_A + 2, "Kosten pro m² HNF der Nutzung C"},
    {IDC_PREIS_A + 3, "Kosten pro m² HNF der Nutzung D"},
    {IDC_NEUE_STELLPLAETZE, "Herstellbare PKW-Stellplätze"},
    {IDC_KOSTEN_NEUER_STELLPLATZ, "Kosten pro Stellplatz"}};

// The help icons with the help numbers of their topics.
const std::pair<UINT, int> helpIcons[] = {
    {IDC_HILFE_BAUKOSTEN, 40009}, {1041, 40011}, {1042, 40013}, {1043, 40004}, {1044, 40006},
    {1045, 40003},                {1046, 40008}, {1047, 40010}, {1048, 40012}, {1049, 40016},
    {1050, 40015},                {1051, 40001}, {1052, 40000}, {1053, 40002}, {1054, 40002},
    {1055, 40002},                {1056, 40002}, {1057, 40014}, {1058, 40007}, {1059, 40032},
    {1060, 40005},                {1062, 40005}, {1064, 40005}, {1065, 40005}, {1066, 40005},
};

// The check boxes of the cost factors, line by line.
const std::pair<UINT, UINT> factorLines[] = {{IDC_GRUENDUNG, IDC_KONTAMINATION},
                                             {IDC_KONSTRUKTION, IDC_FASSADE},
                                             {IDC_KELLER, IDC_BAUSTELLE},
                                             {IDC_KONJUNKTUR_HOCH, IDC_KONJUNKTUR_TIEF},
                                             {IDC_LAGE_ZENTRAL, IDC_LAGE_AUSSERHALB}};

// Indexed by the same 0 to 3 that is added to the row A control ids, so the order must stay A to
// D.
const char *const usageCaptions[] = {"Nutzung A *", "Nutzung B", "Nutzung C", "Nutzung D"};

// Where the values of the printed input page begin, in twips.
constexpr int valueLeft = 6000;

} // namespace

CBaukostenInputView::CBaukostenInputView(QWidget *parent) : CRamveroInputView(IDD_BAUKOSTEN_FORM, parent)
{
    m_boldFont = QFont(QStringLiteral("MS Shell Dlg"));
    m_boldFont.setPixelSize(11);
    m_boldFont.setBold(true);
    // Either list of a row can change its price, so both lead to the same recalculation. The row
    // is captured by value because the loop variable is gone when a handler runs.
    for (int row = 0; row < 4; ++row) {
        MapNotify(IDC_NUTZTYP_A + UINT(row), CBN_SELCHANGE, [this, row] { RecalcUsageRow(row); });
        MapNotify(IDC_AUSBAU_A + UINT(row), CBN_SELCHANGE, [this, row] { RecalcUsageRow(row); });
    }
    // Each pair is registered in both directions, so that the box clicked last is the one that
    // stays checked.
    MapNotify(IDC_KONJUNKTUR_HOCH, BN_CLICKED, [this] { OnExclusiveBox(IDC_KONJUNKTUR_HOCH, IDC_KONJUNKTUR_TIEF); });
    MapNotify(IDC_KONJUNKTUR_TIEF, BN_CLICKED, [this] { OnExclusiveBox(IDC_KONJUNKTUR_TIEF, IDC_KONJUNKTUR_HOCH); });
    MapNotify(IDC_LAGE_ZENTRAL, BN_CLICKED, [this] { OnExclusiveBox(IDC_LAGE_ZENTRAL, IDC_LAGE_AUSSERHALB); });
    MapNotify(IDC_LAGE_AUSSERHALB, BN_CLICKED, [this] { OnExclusiveBox(IDC_LAGE_AUSSERHALB, IDC_LAGE_ZENTRAL); });
    MapHelpPage(IDC_HILFE_BAUKOSTEN, HelpPages::costPage);
}

// Null while no document is attached or when it is of another type; the callers here test for that
// before using it.
CBaukostenDoc *CBaukostenInputView::GetDocument() const
{
    return dynamic_cast<CBaukostenDoc *>(m_pDocument);
}

void CBaukostenInputView::DoDataExchange(CDataExchange *pDX)
{
    CRamveroInputView::DoDataExchange(pDX);
    BindFormControls(pDX, m_lists, listIds, m_fields, fieldIds, m_helpIcons, helpIcons);
    DDX_Control(pDX, IDC_TITEL, m_lblTitel);
    StyleTitleLabel(m_lblTitel);
    UpdateCurrencyLabels(true);
}

// Computes a usage row's price per m² from its two lists. With an indexed base price of 2000 and a
// fit-out value of 110 the field gets 110 / 100 * 2000 = 2200. A price already standing in the
// field, typed or calculated, is overwritten.
void CBaukostenInputView::RecalcUsageRow(int row)
{
    CBaukostenDoc *document = GetDocument();
    CRamveroApp *app = GetRamveroApp();
    if (!document || !app)
        return;
    const UINT offset = UINT(row);
    const int useType = ListSelection(IDC_NUTZTYP_A + offset);
    // An empty selection is -1. It ends here, before the document is touched, so the row keeps its
    // former base price and field value.
    if (useType < 0 || useType >= document->m_arrNutzTypPreise.size())
        return;
    // A reference into the document: the base price is stored there even if the fit-out check
    // below returns early and leaves the price field as it was.
    double &basePrice = document->m_zeilenPreise.m_dPreis[size_t(row)];
    basePrice = document->m_arrNutzTypPreise.at(useType);
    // The result replaces the price: despite the method's name it is used as a price for the
    // document's currency, not as a factor to multiply with.
    basePrice = app->GetIndexFactor(basePrice, document->m_waehrung.m_nID);
    const int fitOut = ListSelection(IDC_AUSBAU_A + offset);
    auto *price = dynamic_cast<CNumEdit *>(GetDlgItem(IDC_PREIS_A + offset));
    if (fitOut < 0 || fitOut >= document->m_arrAusbauWerte.size() || !price)
        return;
    price->SetValue(document->m_arrAusbauWerte.at(fitOut) / 100 * basePrice);
}

// Needed again whenever the document's currency changes. Without a document the name is empty and
// the combined labels keep just their unit, such as "/Stpl.".
void CBaukostenInputView::UpdateCurrencyLabels(bool erase)
{
    CBaukostenDoc *document = GetDocument();
    const CString currency = document ? document->m_waehrung.m_strName : CString();
    for (UINT label : {IDC_EINHEIT_GRUNDSTUECKSPREIS, IDC_EINHEIT_ENTSCHAEDIGUNG, IDC_EINHEIT_ERSCHLIESSUNG,
                       IDC_EINHEIT_ABLOESE})
        SetDlgItemText(label, currency);
    SetDlgItemText(IDC_SPALTE_PREIS, currency + "/m²HNF:");
    SetDlgItemText(IDC_EINHEIT_STELLPLATZ, currency + "/Stpl.");
    CRamveroInputView::UpdateCurrencyLabels(erase);
}

void CBaukostenInputView::DecorateStatic(CCtlColorDC *pDC, CWnd *pWnd)
{
    // The bold labels are recognised by their id range alone, both ends included; a label given an
    // id inside it turns bold as well. A missing window counts as id 0.
    const UINT id = pWnd ? pWnd->GetDlgCtrlID() : 0;
    if (id >= IDC_FETT_ERSTE && id <= IDC_FETT_LETZTE)
        pDC->SelectFont(m_boldFont);
}

void CBaukostenInputView::OnLButtonDown(UINT flags, CPoint point)
{
    CRamveroInputView::OnLButtonDown(flags, point);
    // The view takes the focus itself, so a click on the form's background takes it out of the
    // field being edited.
    SetFocus();
}

// Keeps two opposite factors from being checked together. Checking one clears the other, while
// unchecking one changes nothing else, so both may be off.
void CBaukostenInputView::OnExclusiveBox(UINT clicked, UINT other)
{
    if (IsDlgButtonChecked(clicked) == BST_CHECKED && IsDlgButtonChecked(other) == BST_CHECKED)
        CheckDlgButton(other, BST_UNCHECKED);
}

// Gives -1 both for an empty selection and for an id that is no list, which lets callers treat the
// two cases with one range check.
int CBaukostenInputView::ListSelection(UINT id) const
{
    const auto *list = dynamic_cast<const CComboBoxEx2 *>(GetDlgItem(id));
    return list ? list->GetCurSel() : -1;
}

// The page is drawn from the top down with y decreasing, so the order of the calls is the order on
// paper, and each returned y has to go into the next section.
void CBaukostenInputView::DrawInputPage(CDC *pDC)
{
    RamveroPage page(pDC, RamveroPage::paper);
    CBaukostenDoc *document = GetDocument();
    // The leading space separates the amount from the currency name, as in the other unit texts
    // passed to Shown.
    const CString currency = " " + (document ? document->m_waehrung.m_strName : CString());
    int y = DrawPageHead(page, "Eingabe - Baukostenüberschlag", pageTop - 100 - 2 * page.TitleHeight());

    y = DrawSection(page, y, "Eingabe Kostengruppe 100:",
                    {{"Grundstückspreis", Shown(IDC_GRUNDSTUECKSPREIS, currency)},
                     {"Maklercourtage", Shown(IDC_MAKLER, " %")},
                     {"Notar- und Gerichtskosten", Shown(IDC_NOTAR, " %")},
                     {"Grunderwerbsteuer", Shown(IDC_GRUNDERWERBSTEUER, " %")},
                     {"Entschädigung", Shown(IDC_ENTSCHAEDIGUNG, currency)}});
    y = DrawSection(page, y, "Eingabe Kostengruppe 200:",
                    {{"Erschließungskosten", Shown(IDC_ERSCHLIESSUNG, currency)},
                     {"Abzubrechende Fläche", Shown(IDC_ABBRUCH_FLAECHE, " m2")},
                     {"Art des Abbruches", Shown(IDC_ABBRUCH)},
                     {"Abzulösende Stellplätze", Shown(IDC_STELLPLAETZE_ABLOESE, " St")},
                     {"Ablösekosten pro Stellplatz", Shown(IDC_ABLOESE_PRO_STELLPLATZ, currency)}});
    y = DrawBuildingSection(page, y);
    y = DrawSection(page, y, "Eingabe Kostengruppe 500 + 600:",
                    {{"Grundstücksgröße", Shown(IDC_GRUNDSTUECKSGROESSE, " m2")},
                     {"Zu bebauende Grundstücksfläche", Shown(IDC_BEBAUTE_FLAECHE, " m2")},
                     {"Außenanlage", Shown(IDC_AUSSENANLAGE)},
                     {"Kunstwerke", Shown(IDC_KUNSTWERKE)}});
    DrawFactorSection(page, y);
}

// Draws a heading, the rows and a closing rule, and returns the rule's y. Captions stand at the
// left edge, values are right-aligned between valueLeft and pageRight.
int CBaukostenInputView::DrawSection(RamveroPage &page, int y, const char *heading,
                                     const QVector<QPair<const char *, CString>> &rows)
{
    const int line = page.TextHeight();
    // Moves down from the previous rule by the bold height less 100: with a bold height of 240, y
    // falls by 140.
    y += 100 - page.BoldHeight();
    page.SelectBoldFont();
    page.Text(pageLeft, y, heading);
    y -= 2 * line;
    page.SelectTextFont();
    for (int i = 0; i < rows.size(); ++i) {
        RamveroPage::Row row(page, pageLeft, y);
        row.Text(pageLeft, rows.at(i).first);
        row.RightAligned(valueLeft, pageRight, rows.at(i).second);
        // A row takes one line plus what its Below() reports. The gap after it is 60 between rows
        // and 100 before the rule, so of five rows the first four get 60 and the last 100.
        y -= row.Below() + line + (i + 1 < rows.size() ? 60 : 100);
    }
    page.DrawRule(pageLeft, y);
    return y;
}

// Cannot go through DrawSection because the usage rows have five columns. It keeps the same
// contract, though: it starts from the previous rule's y and returns that of its own.
int CBaukostenInputView::DrawBuildingSection(RamveroPage &page, int y)
{
    const int line = page.TextHeight();
    CBaukostenDoc *document = GetDocument();
    // Held without a leading space because the column heading begins with it; the parking row adds
    // the space itself.
    const CString currency = document ? document->m_waehrung.m_strName : CString();
    y += 100 - page.BoldHeight();
    page.SelectBoldFont();
    page.Text(pageLeft, y, "Eingabe Kostengruppe 300 + 400:");
    y -= 2 * line;
    page.SelectTextFont();
    RamveroPage::Row area(page, pageLeft, y);
    area.Text(pageLeft, "Erzielbare Hauptnutzfläche *");
    area.RightAligned(valueLeft, pageRight, Shown(IDC_HAUPTNUTZFLAECHE, " m2"));
    y -= area.Below() + line + 120;

    page.SelectBoldFont();
    // The column headings are written while the bold font is selected; the text font has to be
    // restored before the usage rows.
    RamveroPage::Row columns(page, pageLeft, y);
    columns.Text(3500, "Nutzungstyp:");
    columns.Text(5500, "Anteil:");
    columns.Text(6500, currency + "/m²HNF:");
    columns.RightAligned(7700, pageRight, "Ausbau:");
    y -= columns.Below() + line + 80;
    page.SelectTextFont();
    // The counter serves both as index of the caption and as offset to the row A ids, so a caption
    // and its values belong to the same usage.
    for (UINT usage = 0; usage < 4; ++usage) {
        RamveroPage::Row row(page, pageLeft, y);
        row.Text(pageLeft, usageCaptions[usage]);
        row.Text(3500, Shown(IDC_NUTZTYP_A + usage));
        row.Text(5500, Shown(IDC_ANTEIL_A + usage));
        row.Text(6500, Shown(IDC_PREIS_A + usage));
        row.RightAligned(7700, pageRight, Shown(IDC_AUSBAU_A + usage));
        y -= row.Below() + line + 60;
    }

    RamveroPage::Row parking(page, pageLeft, y);
    parking.Text(pageLeft, "Herstellbare PKW-Stellplätze");
    parking.Text(5000, Shown(IDC_NEUE_STELLPLAETZE));
    parking.Text(6000, "Stellplätze à");
    parking.RightAligned(7200, pageRight, Shown(IDC_KOSTEN_NEUER_STELLPLATZ, " " + currency));
    y -= parking.Below() + line + 100;
    page.DrawRule(pageLeft, y);
    return y;
}

// Prints the check boxes two to a line, each with its state in front of the caption read from the
// form, so a caption changed there changes on paper too.
int CBaukostenInputView::DrawFactorSection(RamveroPage &page, int y)
{
    const int line = page.TextHeight();
    const auto box = [this](UINT id) {
        return CString(IsDlgButtonChecked(id) == BST_CHECKED ? "[X]  " : "[  ]  ") + GetItemText(id);
    };
    y += 100 - page.BoldHeight();
    page.SelectBoldFont();
    page.Text(pageLeft, y, "Mehr- Minderkostenfaktoren:");
    y -= 2 * line;
    page.SelectTextFont();
    const int lines = int(std::size(factorLines));
    for (int i = 0; i < lines; ++i) {
        RamveroPage::Row row(page, pageLeft, y);
        row.Text(pageLeft, box(factorLines[i].first));
        row.Text(valueLeft, box(factorLines[i].second));
        // With the five lines of the table, the first four are followed by a gap of 60 and the
        // fifth by 100, as in DrawSection.
        y -= row.Below() + line + (i + 1 < lines ? 60 : 100);
    }
    page.DrawRule(pageLeft, y);
    return y;
}
