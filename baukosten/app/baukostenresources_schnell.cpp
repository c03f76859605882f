/*
 * Lays out the quick calculator's page and its result dialog as lists of controls. The page fills
 * two columns from top to bottom with a running y that each row moves on, while the result dialog
 * uses fixed positions. Small helpers place captions, option lists and amounts, so that a row's
 * parts stay aligned. The entries of the two percentage lists come from PercentChoices, the others
 * are written out here.
 */
#include "baukosten/app/baukostenresources.h"

#include "baukosten/app/percentchoices.h"

#include "baukosten/resource.h"
#include "platform/mfc-ui/afxres.h"

namespace {

using Control = DialogControl;

// CBS_DROPDOWN keeps an editable field above the list, so the text in such a box is not bound to
// one of the entries.
constexpr quint32 choice = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL;
// CBS_SORT orders the entries as text, so an entry's place in the box need not be its place in the
// list handed over.
constexpr quint32 sortedChoice = choice | CBS_SORT;
// Neither flag keeps letters out, so whoever reads such a field has to check its text.
constexpr quint32 number = ES_RIGHT | ES_AUTOHSCROLL;

// Left block: inputs of the house and the land, then the four totals.
constexpr int leftCaption = 7;
constexpr int leftField = 85;
// The inputs end at 85 + 76 = 161, while the wider totals reach 85 + 116 = 201, just short of the
// right block at 206.
constexpr int leftWidth = 76;
// The totals: up to 14 digits before the comma with their currency.
constexpr int totalWidth = 116;
// Right block: the design options, wide enough for the longest ("groß / zweigeschossig").
constexpr int rightCaption = 206;
constexpr int rightField = 284;
// 284 + 86 = 370 stays inside the page's width of 376.
constexpr int rightWidth = 86;
// The right block's thirteen rows start at 7, so the last one stands at 7 + 12 * 15 = 187. A
// larger step or more rows soon run into the tip line at 214.
constexpr int row = 15;
// For a drop-down box the template's height includes the opened list, which is why it can exceed
// the row step without pushing the rows apart.
constexpr int listHeight = 100;

// Sits two units lower than the field of its row, so that the caption lines up with the text
// inside the field's frame. The default width of 75 ends 3 units before the field in both blocks.
Control caption(const char *text, UINT id, int x, int y, int width = 75)
{
    return Control::LText(text, id, x, y + 2, width, 10);
}

// Uses the unsorted style, so the entries keep the order given and an index counts in that order.
Control option(UINT id, int y, const QStringList &entries)
{
    return Control::ComboBox(id, rightField, y, rightWidth, listHeight, choice).WithItems(entries);
}

} // namespace

DialogTemplate BaukostenResources::SchnellPage()
{
    DialogTemplate dialog;
    dialog.cx = 376;
    dialog.cy = 241;
    dialog.style = WS_CHILD;
    dialog.fontName = QStringLiteral("MS Sans Serif");
    dialog.fontPointSize = 8;

    int y = 7;
    // Braced lists evaluate their elements from left to right, so the `y += row` in a caption is
    // done before the field after it reads y. The caption must therefore stay in front of its
    // field. The inputs stand at 7, 22 and so on to 112, the totals at 132 to 177, and the icon at
    // 194, where its height of 20 ends exactly at the tip line.
    dialog.controls = {
        caption("Bauwerkstyp:", IDC_LBL_BAUWERKSTYP, leftCaption, y),
        Control::ComboBox(IDC_BAUWERKSTYP, leftField, y, leftWidth, listHeight, choice)
            .WithItems({"Einfamilienhaus", "Doppelhaus", "Reihenhaus", "Mehrfamilienhaus"}),
        caption("Wohnfläche [m2]:", IDC_LBL_WOHNFLAECHE, leftCaption, y += row),
        Control::EditText(IDC_WOHNFLAECHE, leftField, y, leftWidth, 12, number),
        caption("Kellerfläche [m2]:", IDC_LBL_KELLERFLAECHE, leftCaption, y += row),
        Control::EditText(IDC_KELLERFLAECHE, leftField, y, leftWidth, 12, number),
        caption("Grundstück [EUR]:", IDC_LBL_GRUNDSTUECK, leftCaption, y += row),
        Control::EditText(IDC_GRUNDSTUECK, leftField, y, leftWidth, 12, number),
        caption("Grunderwerbsteuer:", IDC_LBL_GRUNDERWERBSTEUER, leftCaption, y += row),
        Control::AutoCheckBox("", IDC_GRUNDERWERBSTEUER, leftField, y + 1, 10, 10),
        caption("Makler /", IDC_LBL_MAKLER, leftCaption, y += row, 30),
        caption("Notar:", IDC_LBL_NOTAR, leftCaption + 31, y, 40),
        Control::ComboBox(IDC_MAKLER, leftField, y, 34, listHeight, sortedChoice).WithItems(PercentChoices::Makler()),
        Control::ComboBox(IDC_NOTAR, leftField + 36, y, 34, listHeight, sortedChoice).WithItems(PercentChoices::Notar()),
        caption("Erschließung [EUR]:", IDC_LBL_ERSCHLIESSUNG, leftCaption, y += row),
        Control::EditText(IDC_ERSCHLIESSUNG, leftField, y, leftWidth, 12, number),
        caption("Freiflächen [m2]:", IDC_LBL_FREIFLAECHEN, leftCaption, y += row),
        Control::EditText(IDC_FREIFLAECHEN, leftField, y, leftWidth, 12, number),

        caption("Baukosten:", IDC_LBL_BAUKOSTEN, leftCaption, y += row + 5),
        Control::RText("", IDC_SCHNELL_BAUKOSTEN, leftField, y + 2, totalWidth, 10),
        caption("Grundstück:", IDC_LBL_GRUNDSTUECKSKOSTEN, leftCaption, y += row),
        Control::LText("", IDC_SCHNELL_GRUNDSTUECK, leftField, y + 2, totalWidth, 10),
        caption("Steuern:", IDC_LBL_STEUERN, leftCaption, y += row),
        Control::LText("", IDC_SCHNELL_STEUERN, leftField, y + 2, totalWidth, 10),
        caption("Gesamtkosten:", IDC_LBL_GESAMTKOSTEN, leftCaption, y += row),
        Control::LText("", IDC_SCHNELL_GESAMT, leftField, y + 2, totalWidth, 10),
        Control::Icon(IDI_LUPE, IDC_SCHNELL_ERGEBNIS, leftCaption, y += row + 2, 21, 20, WS_TABSTOP),
    };

    // The right block starts again at the top, level with the first input on the left.
    y = 7;
    // The same order matters in this chain: C++17 evaluates the left operand of << before the
    // right one, so each caption moves y before its option reads it. Joining caption and option in
    // one function call would lose that guarantee, because the order of arguments is not fixed.
    dialog.controls
        << caption("Bauwerksgeometrie:", IDC_LBL_GEOMETRIE, rightCaption, y)
        << option(IDC_GEOMETRIE, y, {"einfach, klar", "belebt", "komplex"})
        << caption("Geschoßanzahl:", IDC_LBL_GESCHOSSE, rightCaption, y += row)
        << option(IDC_GESCHOSSE, y, {"1", "2", "3", "4"})
        << caption("Dachform:", IDC_LBL_DACHFORM, rightCaption, y += row)
        << option(IDC_DACHFORM, y,
                  {"Satteldach", "Pultdach", "Flachdach", "Walmdach", "Krüppelwalmdach", "Mansarddach", "Tonnendach"})
        << caption("Grundrisse:", IDC_LBL_GRUNDRISSE, rightCaption, y += row)
        << option(IDC_GRUNDRISSE, y, {"offen, klare Struktur", "geschlossene Räume", "Versprünge, Nischen"})
        << caption("Gründung:", IDC_LBL_GRUENDUNG, rightCaption, y += row)
        << option(IDC_GRUENDUNG, y, {"Flachgründung", "Tiefgründung"})
        << caption("Baukonstruktion:", IDC_LBL_BAUKONSTRUKTION, rightCaption, y += row)
        << option(IDC_BAUKONSTRUKTION, y, {"leicht", "normal", "massiv"})
        << caption("Fertigteile:", IDC_LBL_FERTIGTEILE, rightCaption, y += row)
        << option(IDC_FERTIGTEILE, y, {"nein", "Wände", "Decken", "Wände und Decken"})
        << caption("Wintergarten:", IDC_LBL_WINTERGARTEN, rightCaption, y += row)
        << option(IDC_WINTERGARTEN, y, {"ohne", "klein / eingeschossig", "groß / zweigeschossig"})
        << caption("Glasflächen-Anteil:", IDC_LBL_GLASANTEIL, rightCaption, y += row)
        << option(IDC_GLASANTEIL, y, {"wenig", "normal", "viel"})
        << caption("Ausstattung/Ausbau:", IDC_LBL_AUSBAU, rightCaption, y += row)
        << option(IDC_AUSBAU, y, {"einfach", "normal", "gehoben"})
        << caption("Zuwegung Baustelle:", IDC_LBL_ZUWEGUNG, rightCaption, y += row)
        << option(IDC_ZUWEGUNG, y, {"beengte Baustelle", "normal", "optimal"})
        << caption("Lage:", IDC_LBL_LAGE, rightCaption, y += row)
        << option(IDC_LAGE, y, {"zentral", "normal", "außerhalb"})
        << caption("Konjunktur:", IDC_LBL_KONJUNKTUR, rightCaption, y += row)
        << option(IDC_KONJUNKTUR, y, {"hoch", "normal", "schwach"})
        << Control::LText("Tipp...", IDC_SCHNELL_TIPP, 7, 214, 362, 20);
    return dialog;
}

DialogTemplate BaukostenResources::SchnellErgebnis()
{
    DialogTemplate dialog;
    dialog.caption = QStringLiteral("Schnellrechner Ergebnis:");
    // Wide enough for the magnifier right of the amounts, which it would cover otherwise.
    dialog.cx = 280;
    dialog.cy = 162;
    dialog.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    dialog.fontName = QStringLiteral("MS Sans Serif");
    dialog.fontPointSize = 8;

    // Returns a label and its right-aligned value as a pair. QVector's << appends a whole vector
    // as well as a single control, so pairs and headings fit in one chain. The values end at 122 +
    // 125 = 247, before the magnifier at 252.
    const auto amount = [](const char *text, UINT id, int y) {
        return QVector<Control>{Control::LText(text, IDC_STATIC, 20, y, 100, 8),
                                Control::RText("", id, 122, y, 125, 8)};
    };
    // Headings carry ids of their own and can be looked up one by one; the labels of the amounts
    // share IDC_STATIC and cannot.
    const auto group = [](const char *text, UINT id, int y) { return Control::LText(text, id, 7, y, 100, 10); };
    // The steps are fixed: 11 units from a heading to its first amount, 9 between amounts, 12 from
    // the last amount to the next heading, as in 5, 16, 25, 34, 46. An inserted amount moves
    // everything below it by 9, and the dialog's height with it.
    dialog.controls << group("Baukosten:", IDC_ERG_LBL_BAUKOSTEN, 5)
                    << amount("Bauwerks-Konstruktion", IDC_ERG_KONSTRUKTION, 16)
                    << amount("Bauwerks-Technik", IDC_ERG_TECHNIK, 25)
                    << amount("Baunebenkosten", IDC_ERG_NEBENKOSTEN, 34)
                    << group("Grundstück:", IDC_ERG_LBL_GRUNDSTUECK, 46)
                    << amount("Grundstückspreis", IDC_ERG_GRUNDSTUECKSPREIS, 57)
                    << amount("Maklercourtage", IDC_ERG_MAKLER, 66)
                    << amount("Notar- / Gerichtskosten", IDC_ERG_NOTAR, 75)
                    << amount("Erschließungskosten", IDC_ERG_ERSCHLIESSUNG, 84)
                    << amount("Freiflächen", IDC_ERG_FREIFLAECHEN, 93)
                    << group("Steuern:", IDC_ERG_LBL_STEUERN, 105)
                    << amount("Grunderwerbsteuer", IDC_ERG_GRUNDERWERBSTEUER, 116)
                    << amount("Umsatzsteuer", IDC_ERG_UMSATZSTEUER, 125)
                    << group("Gesamtkosten:", IDC_ERG_LBL_GESAMTKOSTEN, 137)
                    << amount("Gesamtkosten", IDC_ERG_GESAMT, 148)
                    << Control::Icon(IDI_LUPE, IDC_ERG_VORSCHAU, 252, 3, 21, 20, WS_TABSTOP);
    return dialog;
}
