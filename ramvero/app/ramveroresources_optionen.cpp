/*
 * Builds the templates of five option dialogs in code and hands them out keyed by dialog id. Each
 * builder gets an empty template from dialog(), fills its control list and returns it by value;
 * the builders share no state, so their order does not matter. Three templates are child pages
 * laid out in rows and closed by a reset button, the other two are popups with OK and Cancel. Many
 * control ids are computed as a first id plus a row index, so the order of the rows and the order
 * of the ids in resource.h have to agree.
 */
#include "ramvero/app/ramveroresources.h"

#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/clistctrl.h"
#include "ramvero/dialogs/usetypenames.h"
#include "ramvero/resource.h"

namespace {

using Control = DialogControl;

constexpr quint32 popupDialog = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// Templates in this style bring no OK or Cancel button of their own, unlike those built with
// popupDialog.
constexpr quint32 page = WS_CHILD | WS_CAPTION;
// Edits are 12 high, so a step of 15 leaves a gap of 3 between rows.
constexpr int rowStep = 15;
// The button is 12 high and ends at 200, which leaves a margin of 7 on pages 207 high. Rows must
// end above 188; the lowest ones now end at 182.
constexpr int resetTop = 188;

// The caption is decoded as UTF-8, so the source has to be stored in that encoding for umlauts
// such as in "Prozentsätze" to survive. The control list is still empty on return.
DialogTemplate dialog(const char *caption, int cx, int cy, quint32 style)
{
    DialogTemplate made;
    made.caption = QString::fromUtf8(caption);
    made.cx = cx;
    made.cy = cy;
    made.style = style;
    made.fontName = QStringLiteral("MS Sans Serif");
    made.fontPointSize = 8;
    return made;
}

// One row of a price page: label, right-aligned number edit and unit label.
struct PriceColumn {
    // Only horizontal values are kept here, so one column serves rows at any height.
    int labelX;
    int labelWidth;
    int editX;
    int editWidth;
    int unitX;
    int unitWidth;
};

// The label gets IDC_STATIC because nothing has to find it again, while the unit gets an id of its
// own so that its text can be replaced when the currency changes.
void addPriceRow(DialogTemplate &made, const PriceColumn &column, int y, const char *label, UINT edit, UINT unit,
                 const char *unitText)
{
    // Texts are 8 high and edits 12, so an offset of 2 centres the text beside the edit.
    made.controls << Control::LText(label, IDC_STATIC, column.labelX, y + 2, column.labelWidth, 8)
                  << Control::EditText(edit, column.editX, y, column.editWidth, 12, ES_RIGHT | ES_AUTOHSCROLL)
                  << Control::LText(unitText, unit, column.unitX, y + 2, column.unitWidth, 8);
}

// Called after the rows, which puts the button behind them in the tab order. The width is the page
// width less a margin of 7 on both sides: 315 gives 301, 295 gives 281.
void addResetButton(DialogTemplate &made, int width)
{
    made.controls << Control::PushButton("Zurücksetzen auf Voreinstellungen", IDC_VORGABE_ZURUECKSETZEN, 7, resetTop,
                                         width, 12);
}

DialogTemplate useTypePrices()
{
    DialogTemplate made = dialog("Baupreise", 315, 207, page);
    // Room for a unit with the longest currency name ("EUR / m2 HNF") beside the price.
    const PriceColumn left{7, 62, 71, 32, 106, 48};
    const PriceColumn right{161, 62, 225, 32, 260, 48};
    // Names, price edits and unit labels are all addressed by the same i, so both id ranges must
    // run without gaps in the order of UseTypeNames::names.
    for (UINT i = 0; i < UINT(UseTypeNames::count); ++i) {
        // Indexes 0 to 10 fill the left column and the rest start again at the top right: i = 13
        // gives row 2, y = 37. Row 10 on the right belongs to the free use type, so the names may
        // number at most 21.
        const bool inLeft = i < 11;
        const int row = int(inLeft ? i : i - 11);
        addPriceRow(made, inLeft ? left : right, 7 + row * rowStep, UseTypeNames::names[i], IDC_NUTZTYP_PREIS_ERSTER + i,
                    IDC_EINHEIT_ERSTE + i, "DM / m2 HNF");
    }
    // The free use type: its name in place of a row label.
    const int y = 7 + 10 * rowStep;
    // Stands at y = 157, level with the last row on the left. The name edit lacks ES_RIGHT because
    // it takes text, not a number.
    made.controls << Control::EditText(IDC_JOKER_NAME, right.labelX, y, right.labelWidth, 12, ES_AUTOHSCROLL)
                  << Control::EditText(IDC_JOKER_PREIS, right.editX, y, right.editWidth, 12, ES_RIGHT | ES_AUTOHSCROLL)
                  << Control::LText("DM / m2 HNF", IDC_EINHEIT_LETZTE, right.unitX, y + 2, right.unitWidth, 8);
    addResetButton(made, 301);
    return made;
}

DialogTemplate otherPrices()
{
    DialogTemplate made = dialog("Preise / Faktoren", 295, 207, page);
    const PriceColumn left{7, 45, 54, 27, 84, 50};
    const PriceColumn right{138, 72, 212, 27, 242, 48};
    // Used for both outdoor areas and works of art; the index is added to the "minimal" id of each
    // group, so the ids must follow this order.
    static const char *const grades[] = {"minimal", "standard", "hochwertig", "exquisit"};

    // Blocks on the left start 75 apart, at 7, 82 and 157, with the first row 13 below the
    // heading. Four rows end at 77, just above the next heading.
    made.controls << Control::LText("Außenanlage", IDC_UEBERSCHRIFT_AUSSENFL, 7, 7, 127, 9);
    for (UINT i = 0; i < 4; ++i)
        addPriceRow(made, left, 20 + int(i) * rowStep, grades[i], IDC_AUSSENFL_MINIMAL + i, 1147 + i, "DM / m2 UBF");
    made.controls << Control::LText("Kunstwerke", IDC_UEBERSCHRIFT_KUNSTW, 7, 82, 127, 9);
    // The unit labels on this page have literal ids that run from 1145 to 1163 without overlap:
    // 1145 and 1146 for demolition, 1147 to 1150 for outdoor areas, 1151 to 1154 here, 1155 to
    // 1162 for the factors and 1163 for maintenance. A new row needs an id outside that range.
    for (UINT i = 0; i < 4; ++i)
        addPriceRow(made, left, 95 + int(i) * rowStep, grades[i], IDC_KUNSTW_MINIMAL + i, 1151 + i, "DM / m2 HNF");
    made.controls << Control::LText("Instandhaltung", IDC_UEBERSCHRIFT_INSTANDHALTUNG, 7, 157, 127, 9);
    addPriceRow(made, left, 170, "Kosten", IDC_INSTANDHALTUNG_KOSTEN, 1163, "DM / m2 HNF");

    made.controls << Control::LText("Abbruchkosten", IDC_UEBERSCHRIFT_ABBRUCHKOST, 138, 7, 150, 9);
    addPriceRow(made, right, 20, "normal", IDC_ABBRUCHKOST_NORMAL, 1145, "DM / m2 BGF");
    addPriceRow(made, right, 35, "diffizil", IDC_ABBRUCHKOST_NORMAL + 1, 1146, "DM / m2 BGF");
    made.controls << Control::LText("Mehr- Minderkostenfaktoren", IDC_UEBERSCHRIFT_MEMI, 138, 52, 150, 9);
    // The three rows per m2 BF are the ones that CCalcDataBaukosten::Calc multiplies by the built
    // area; the others go by HNF. A unit changed here without pricedPerBuiltArea would mislabel
    // the price.
    static const struct {
        const char *name;
        const char *unit;
    } factors[] = {{"Aufwendige Gründung", "DM / m2 BF"},   {"Kontamination", "DM / m2 BF"},
                   {"Aufw. Konstruktion", "DM / m2 HNF"},   {"Hochwertige Fassade", "DM / m2 HNF"},
                   {"Keller oder Tiefgarage", "DM / m2 BF"}, {"Beengte Baustelle", "DM / m2 HNF"},
                   {"Konjunktur (+/-)", "DM / m2 HNF"},     {"Lage (+/-)", "DM / m2 HNF"}};
    // The eighth row lies at 65 + 7 * 15 = 170 and ends at 182, so there is no room for a ninth
    // above the reset button.
    for (UINT i = 0; i < 8; ++i)
        addPriceRow(made, right, 65 + int(i) * rowStep, factors[i].name, IDC_MEMI_ERSTER + i, 1155 + i, factors[i].unit);
    addResetButton(made, 281);
    return made;
}

DialogTemplate percentages()
{
    DialogTemplate made = dialog("Prozentsätze", 295, 207, page);
    // Each row names its edit id, so rows can be reordered freely. The units do not depend on the
    // currency and therefore need no id.
    static const struct {
        UINT id;
        const char *label;
        const char *unit;
    } rows[] = {
        {IDC_ANTEIL_KG3, "Anteil der KG 300 an den Baukosten", "% der Baukosten"},
        {IDC_ANTEIL_KG4, "Anteil der KG 400 an den Baukosten", "% der Baukosten"},
        {IDC_BAUNEBENKOSTEN, "Baunebenkosten", "% von KG 300 und 400"},
        {IDC_UNVORHERGESEHENES, "Unvorhergesehenes", "% von KG 100 bis 700"},
        {IDC_MEHRWERTSTEUER, "Mehrwertsteuer", "% aller Kosten außer Grundstück"},
        {IDC_GRUNDERWERBSTEUER_PROZENT, "Grunderwerbsteuer", "% des Grundstückpreises"},
        {IDC_VERWALTUNGSKOSTEN, "Verwaltungskosten", "% der Mieteinnahmen"},
        {IDC_MIETAUSFALLWAGNIS, "Mietausfallwagnis", "% der Mieteinnahmen"},
    };
    int y = 7;
    for (const auto &row : rows) {
        made.controls << Control::LText(row.label, IDC_STATIC, 7, y + 2, 128, 8)
                      << Control::EditText(row.id, 138, y, 43, 12, ES_RIGHT | ES_AUTOHSCROLL)
                      << Control::LText(row.unit, IDC_STATIC, 186, y + 2, 102, 8);
        y += rowStep;
    }
    addResetButton(made, 281);
    return made;
}

// The list allows one selected row, which gives the buttons around it a single currency to act on;
// LVS_SHOWSELALWAYS keeps that row marked while a button has the focus. The text of the current
// currency starts empty and has to be filled at run time.
DialogTemplate currencies()
{
    DialogTemplate made = dialog("Umrechnung", 302, 223, popupDialog);
    made.controls = {
        Control::GroupBox("Umrechnung", IDC_STATIC, 7, 7, 288, 180),
        Control::LText("Legen Sie hier die aktive Währung, sowie den Wert der einzelnen Währungen in EUR (Euro) fest.",
                       IDC_STATIC, 14, 20, 274, 18),
        Control::LText("Aktuelle Währung:", IDC_STATIC, 14, 44, 70, 8),
        Control::RText("", IDC_AKTUELLE_WAEHRUNG, 88, 44, 200, 8),
        Control::PushButton("Als aktuelle Währung auswählen", IDC_ALS_AKTUELLE_WAEHRUNG, 12, 58, 278, 14),
        Control::Control("", IDC_WAEHRUNG_LISTE, "SysListView32",
                         LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 12, 78, 278, 74),
        Control::PushButton("Wert ändern", IDC_WERT_AENDERN, 12, 158, 278, 14),
        Control::DefPushButton("OK", IDOK, 7, 200, 50, 14),
        Control::PushButton("Zurücksetzen auf Voreinstellungen", IDC_WAEHRUNG_ZURUECKSETZEN, 86, 200, 130, 14),
        Control::PushButton("Abbrechen", IDCANCEL, 245, 200, 50, 14),
    };
    return made;
}

// The controls of the three years lie on the same spot, so showing a second year would need a new
// layout. WS_GROUP on the first radio button opens the group for all three, hence that button must
// stay in front even while hidden.
DialogTemplate priceIndex()
{
    DialogTemplate made = dialog("Baupreisindex", 223, 134, popupDialog);
    // Only base year 3 can be seen and chosen; years 1 and 2 stay in the dialog, hidden.
    made.controls = {
        Control::LText("Baupreisindex für Deutschland,\nNeubau von Wohngebäuden ohne Mehrwertsteuer.", IDC_STATIC, 7,
                       7, 209, 20),
        Control::AutoRadioButton("1985= 100", IDC_BEZUGSJAHR1, 7, 40, 110, 10, WS_GROUP | WS_TABSTOP)
            .Without(WS_VISIBLE),
        Control::LText("Heute =", IDC_STATIC, 130, 41, 30, 8).Without(WS_VISIBLE),
        Control::EditText(IDC_INDEX_JAHR1, 166, 39, 42, 12, ES_RIGHT | ES_AUTOHSCROLL).Without(WS_VISIBLE),
        Control::AutoRadioButton("1991= 100", IDC_BEZUGSJAHR2, 7, 40, 110, 10).Without(WS_VISIBLE),
        Control::LText("Heute =", IDC_STATIC, 130, 41, 30, 8).Without(WS_VISIBLE),
        Control::EditText(IDC_INDEX_JAHR2, 166, 39, 42, 12, ES_RIGHT | ES_AUTOHSCROLL).Without(WS_VISIBLE),
        Control::AutoRadioButton("Bezugsjahr 2005 = 100", IDC_BEZUGSJAHR3, 7, 40, 110, 10, WS_TABSTOP),
        Control::LText("Heute =", IDC_STATIC, 130, 41, 30, 8),
        Control::EditText(IDC_INDEX_JAHR3, 166, 39, 42, 12, ES_RIGHT | ES_AUTOHSCROLL),
        Control::PushButton("Index zurücksetzen auf 1. Quartal 2014", IDC_INDEX_ZURUECKSETZEN, 7, 70, 209, 14),
        Control::DefPushButton("OK", IDOK, 7, 113, 50, 14),
        Control::PushButton("Abbrechen", IDCANCEL, 166, 113, 50, 14),
    };
    return made;
}

} // namespace

QHash<UINT, DialogTemplate> RamveroResources::OptionDialogs()
{
    return {{IDD_BAUPREISINDEX, priceIndex()},
            {IDD_WAEHRUNG, currencies()},
            {IDD_PREISE, useTypePrices()},
            {IDD_PREISE_SONSTIGES, otherPrices()},
            {IDD_PREISE_PROZENTSAETZE, percentages()}};
}
