/*
 * Builds four modal dialogs as templates in code and gathers them with the detail calculator's
 * pages into one table keyed by dialog id. Each builder starts from dialog(), which sets size,
 * style and font, and then appends its controls. The result and trade key dialogs take their rows
 * and control ids from the tables of CDetailErg, CDetailGew and ::TradeKey, so a row added there
 * appears here too, while the dialog heights are fixed numbers that do not grow with it.
 */
#include "baukosten/pages/pagetemplates.h"

#include "baukosten/pages/cdetailerg.h"
#include "baukosten/pages/cdetailgew.h"
#include "baukosten/pages/elementpage.h"
#include "baukosten/report/tradekey.h"
#include "baukosten/resource.h"
#include "platform/mfc-ui/afxres.h"

namespace {

using Control = DialogControl;

// DS_SETFONT announces that the template names a font, the one dialog() sets.
constexpr quint32 modalStyle = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// cx and cy are dialog units, which scale with the font, not pixels.
DialogTemplate dialog(const char *caption, int cx, int cy)
{
    DialogTemplate made;
    made.caption = QString::fromUtf8(caption);
    made.cx = cx;
    made.cy = cy;
    made.style = modalStyle;
    made.fontName = QStringLiteral("MS Sans Serif");
    made.fontPointSize = 8;
    return made;
}

// A clickable magnifier that opens the detail report's preview.
Control previewIcon(UINT id, int x, int y)
{
    // A static control reports clicks only with SS_NOTIFY.
    return Control::Icon(IDI_LUPE, id, x, y, 0, 0, SS_NOTIFY | WS_TABSTOP);
}

} // namespace

DialogTemplate PageTemplates::DetailResult()
{
    // A group label stands on the line of its first row; the amounts are right-aligned, room for the largest.
    DialogTemplate made = dialog("Detailrechner Ergebnis:", 292, 234);
    made.controls << previewIcon(IDC_DETAILERG_VORSCHAU, 264, 4);
    int y = 28;
    for (const CDetailErg::Group &group : CDetailErg::Groups()) {
        made.controls << Control::LText(group.text, group.label, 7, y, 70, 9);
        for (const CDetailErg::Row &row : group.rows) {
            // A row with an empty caption shows its amount alone. The text must not be null, as
            // its first character is read.
            if (*row.text)
                made.controls << Control::LText(row.text, IDC_STATIC, 82, y, 90, 8);
            made.controls << Control::RText("", row.control, 172, y, amountWidth, 8);
            y += 9;
        }
        // A group of two rows that starts at 28 has its label and first row at 28 and its second
        // row at 37; the next group starts at 50.
        y += 4;
    }
    return made;
}

// Walks three lists in step: the trades of ::TradeKey, the group labels and the amount controls.
// Only position links them, so there must be one control for each trade in the same order, and one
// label for each group plus a last one for the total.
DialogTemplate PageTemplates::TradeKey()
{
    DialogTemplate made = dialog("Gewerkeschlüssel", 279, 271);
    made.controls << Control::LText("Ein Gewerkeschlüssel rechnet die ermittelten Baukosten ohne Beachtung des "
                                    "Entwurfes nach üblichen prozentualen Anteilen um.",
                                    IDC_STATIC, 7, 5, 235, 24)
                  << previewIcon(IDC_GEW_VORSCHAU, 250, 5);
    const std::vector<CDetailGew::GroupLabel> &labels = CDetailGew::GroupLabels();
    const std::vector<UINT> &amounts = CDetailGew::TradeControls();
    int y = 33;
    size_t trade = 0;
    size_t groupIndex = 0;
    // The leading :: is needed because inside this class the plain name TradeKey means the member
    // function.
    for (const ::TradeKey::Group &group : ::TradeKey::Groups()) {
        const CDetailGew::GroupLabel &label = labels[groupIndex++];
        made.controls << Control::LText(label.text, label.control, 7, y, 55, 9);
        for (const ::TradeKey::Trade &row : group.trades) {
            made.controls << Control::LText(row.dialogName, IDC_STATIC, 65, y, 100, 8)
                          << Control::RText("", amounts[trade++], 165, y, amountWidth, 8);
            y += 9;
        }
        y += 4;
    }
    const CDetailGew::GroupLabel &total = labels.back();
    made.controls << Control::LText(total.text, total.control, 7, y, 55, 9)
                  << Control::RText("", IDC_GEW_SUMME, 165, y, amountWidth, 8);
    return made;
}

// The text leaves a margin of 7 on all sides: 205 is 219 less 14, and 116 is 130 less 14.
DialogTemplate PageTemplates::Plausibility()
{
    DialogTemplate made = dialog("Plausibilitätsprüfung", 219, 130);
    made.controls << Control::LText("", IDC_PRUEFUNG, 7, 7, 205, 116);
    return made;
}

DialogTemplate PageTemplates::Settings()
{
    // A region's place in this list is its index in the region table, from 0 for Durchschnitt to
    // 16 for Thüringen, so both must keep the same order.
    static const char *const regions[] = {
        "Durchschnitt",      "Baden-Württemberg", "Bayern",          "Berlin",
        "Bremen",            "Brandenburg",       "Hamburg",         "Hessen",
        "Meckl.-Vorpommern", "Niedersachsen",     "Nordrhein-Westfalen", "Rheinland-Pfalz",
        "Saarland",          "Sachsen",           "Sachsen-Anhalt",  "Schleswig-Holstein",
        "Thüringen",
    };
    DialogTemplate made = dialog("Einstellungen", 323, 135);
    made.controls << Control::LText("Regionalfaktor:", IDC_REGIONALFAKTOR, 7, 7, 90, 10);
    // The regions in two columns; the first button starts the group.
    for (int i = 0; i < 17; ++i) {
        const quint32 first = i == 0 ? WS_GROUP | WS_TABSTOP : 0;
        // Nine buttons stand on the left and eight on the right: index 8 lies at x 7, y 108, and
        // index 9 starts again at the top at x 95, y 20. The ids must follow IDC_REGION_ERSTE
        // without a gap.
        made.controls << Control::AutoRadioButton(regions[i], IDC_REGION_ERSTE + UINT(i), i < 9 ? 7 : 95,
                                                  20 + (i % 9) * 11, 85, 10, first);
    }
    made.controls << Control::LText("Projektdaten:", IDC_PROJEKTDATEN, 185, 7, 90, 10);
    const std::pair<const char *, UINT> fields[] = {
        {"Projektname:", IDC_PROJEKTNAME},
        {"Projektort:", IDC_PROJEKTORT},
        {"Bauherr:", IDC_BAUHERR},
        {"Planer:", IDC_PLANER},
    };
    int y = 20;
    for (const auto &[caption, id] : fields) {
        made.controls << Control::LText(caption, IDC_STATIC, 185, y + 2, 48, 8)
                      << Control::EditText(id, 235, y, 81, 12, ES_AUTOHSCROLL);
        y += 16;
    }
    // DM can no longer be chosen; it stays ticked for documents kept in DM.
    made.controls << Control::LText("Währung:", IDC_WAEHRUNG, 185, 90, 48, 8)
                  << Control::AutoRadioButton("DM", IDC_DM, 235, 89, 30, 10, WS_GROUP | WS_TABSTOP).Without(WS_VISIBLE)
                  << Control::AutoRadioButton("EUR", IDC_EUR, 270, 89, 40, 10)
                  << Control::DefPushButton("OK", IDOK, 205, 113, 50, 14, WS_GROUP)
                  << Control::PushButton("Abbrechen", IDCANCEL, 266, 113, 50, 14);
    return made;
}

QHash<UINT, DialogTemplate> PageTemplates::All()
{
    QHash<UINT, DialogTemplate> all = {
        {IDD_DETAIL, DetailPage()},
        {IDD_DETAIL_NON, NonBaukosten()},
        {IDD_DETAILERG, DetailResult()},
        {IDD_GEWERKE, TradeKey()},
        {IDD_SETTINGS, Settings()},
        {IDD_CHECKIT, Plausibility()},
    };
    // insert replaces an entry with the same key, so each templateId must differ from the six ids
    // above and from those of the other elements.
    for (const ElementPage *element : ElementPage::All())
        all.insert(element->templateId, Element(*element));
    return all;
}
