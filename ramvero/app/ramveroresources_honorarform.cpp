/*
 * Builds the template of the architects' fee form: project data, explanatory notes, fee zone and
 * rate, chargeable costs, work phases, and finally extras and surcharges. Most rows are split into
 * a left and a right half with a field each, and the helpers take x as well as y for that reason.
 * Some controls are created hidden, so the template holds more than the form shows at first.
 * Positions are absolute, and an added row moves everything below it.
 */
#include "ramvero/app/ramveroresources.h"

#include "platform/mfc-ui/afxres.h"
#include "ramvero/resource.h"

namespace {

using Control = DialogControl;

// Two columns: captions at x 7 and 156, controls 39 wide at x 113 and 202, help icons at x 250.
constexpr int leftCaptionX = 7;
// The left half runs from 7 to 152 and the right one from 156 to 241, followed by the help icon at
// 250. A right caption 44 wide ends at 200, just before its field at 202.
constexpr int leftControlX = 113;
constexpr int rightCaptionX = 156;
constexpr int rightControlX = 202;
constexpr int controlWidth = 39;
// Such a list reaches 113 + 75 = 188 and so covers the start of the right half, which must stay
// empty in its line.
constexpr int zoneAndRateWidth = 75;
constexpr int helpX = 250;
constexpr int fieldHeight = 12;
// Includes the dropped-down part of a combo box, hence much more than the height of a row.
constexpr int listHeight = 100;
// All lists of this form are sorted by text, so an entry's index need not match the order in which
// it was added.
constexpr quint32 sortedList = CBS_DROPDOWNLIST | WS_VSCROLL | CBS_SORT;
constexpr quint32 digitsOnly = ES_AUTOHSCROLL | ES_NUMBER;

// Controls are made visible by their factories; hiding one takes that single style away and leaves
// id, place and size as they are.
Control shown(const Control &control, bool visible)
{
    return visible ? control : control.Without(WS_VISIBLE);
}

// Only the icon of the zone line is shown; it notifies the form of a click too.
Control helpIcon(UINT id, int y)
{
    return shown(Control::Bitmap(IDB_INFO, id, helpX, y, 0, 0, SS_NOTIFY | WS_TABSTOP), id == IDC_HILFE_HONORAR);
}

Control caption(const char *text, int x, int y, int width, bool visible = true)
{
    // The label is 8 high and the field 12, so 2 units down puts the text at the middle of its
    // row.
    return shown(Control::LText(text, IDC_STATIC, x, y + 2, width, 8), visible);
}

Control separator(int y)
{
    return Control::Bitmap(IDB_SEPARATOR, IDC_STATIC, 7, y, 251, 1, SS_CENTERIMAGE);
}

Control list(UINT id, int x, int y, int width = controlWidth)
{
    return Control::ComboBox(id, x, y, width, listHeight, sortedList);
}

Control number(UINT id, int x, int y, bool visible = true)
{
    // Typed input is limited to digits, so amounts are whole numbers.
    return shown(Control::EditText(id, x, y, controlWidth, fieldHeight, digitsOnly), visible);
}

// A line of two lists, as the zone line and the work phases have.
void addListLine(QVector<Control> &controls, const char *left, UINT leftId, const char *right, UINT rightId,
                 UINT helpId, int y)
{
    controls << caption(left, leftCaptionX, y, 100) << list(leftId, leftControlX, y);
    // A null right caption leaves the right half empty, and rightId is then not used; work phase 9
    // has no partner and is added this way.
    if (right)
        controls << caption(right, rightCaptionX, y, 44) << list(rightId, rightControlX, y);
    controls << helpIcon(helpId, y);
}

// A line of costs: building construction (cost group 300) and technical installations (400).
void addCostLine(QVector<Control> &controls, const char *stage, UINT building, UINT installations, UINT helpId,
                 int y, bool visible)
{
    // Narrower captions fit two label and field pairs behind the stage name: stage 7 to 77,
    // "Bauwerk:" 78 to 112 with its field from 113, "Technik:" 166 to 200 with its field from 202.
    // The visible flag covers captions and fields, while helpIcon() decides on the icon by its id.
    controls << caption(stage, leftCaptionX, y, 70, visible) << caption("Bauwerk:", 78, y, 34, visible)
             << number(building, leftControlX, y, visible) << caption("Technik:", 166, y, 34, visible)
             << number(installations, rightControlX, y, visible) << helpIcon(helpId, y);
}

} // namespace

DialogTemplate RamveroResources::HonorarForm()
{
    DialogTemplate form;
    form.cx = 265;
    // Leaves 8 units below the last separator at 399.
    form.cy = 407;
    form.style = WS_CHILD;
    form.fontName = QStringLiteral("Arial");
    form.fontPointSize = 9;

    QVector<Control> &c = form.controls;
    // The line break in the title needs the label's height of 26 for its two lines.
    c << Control::LText("Honorarermittlung - Architekten\nnach HOAI 2013", IDC_TITEL, 7, 7, 251, 26)
      << Control::LText("Projekt:", IDC_PROJEKT_TITEL, 7, 43, 60, 10)
      << Control::LText("Straße:", 40035, 70, 43, 70, 10) << Control::LText("Ort:", 40036, 143, 43, 60, 10)
      << Control::LText("Datum:", IDC_DATUM_TITEL, 206, 43, 52, 10)
      << Control::EditText(IDC_PROJEKT, 7, 57, 60, fieldHeight, ES_AUTOHSCROLL)
      << Control::EditText(IDC_STRASSE, 70, 57, 70, fieldHeight, ES_AUTOHSCROLL)
      << Control::EditText(IDC_ORT, 143, 57, 60, fieldHeight, ES_AUTOHSCROLL)
      << Control::EditText(IDC_DATUM, 206, 57, 52, fieldHeight, ES_AUTOHSCROLL) << separator(77);

    // These labels wrap within 251 units, so a longer text needs a greater height and a shift of
    // all that follows.
    c << Control::LText("Dieses Programm ermöglicht Ihnen eine Honorarberechnung für Architektenleistungen für "
                        "Gebäude und raumbildende Ausbauten zu erstellen. Die anrechenbaren Kosten sind nach DIN 276 "
                        "zu ermitteln.",
                        IDC_STATIC, 7, 82, 251, 26)
      << Control::LText("Kostengruppe 300 (Baukonstruktion) und 400 (Technische Anlagen) müssen getrennt erfasst "
                        "werden.",
                        IDC_STATIC, 7, 111, 251, 17)
      << Control::LText("Es wird die HOAI 2013 zugrundegelegt.", IDC_STATIC, 7, 130, 251, 8) << separator(142);

    // Zone and rate stand one below the other in lists wider than a column: their entries ("Zone III",
    // "Dreiviertelsatz") need more room than a column has.
    c << caption("Honorarzone", leftCaptionX, 146, 100) << list(IDC_HONORARZONE, leftControlX, 146, zoneAndRateWidth)
      << helpIcon(IDC_HILFE_HONORAR, 146);
    // This line has no help icon; the visible one stands in the zone line above.
    c << caption("Honorarsatz", leftCaptionX, 160, 100) << list(IDC_HONORARSATZ, leftControlX, 160, zoneAndRateWidth);
    c << separator(175);

    // Only the cost calculation is visible. The two later stages are in the template with their
    // ids but hidden, and their space down to the separator at 219 stays blank.
    addCostLine(c, "Kostenberechnung:", IDC_KB_BAUWERK, IDC_KB_TECHNIK, 1101, 181, true);
    addCostLine(c, "Kostenanschlag:", IDC_KA_BAUWERK, IDC_KA_TECHNIK, 1102, 193, false);
    addCostLine(c, "Kostenfeststellung:", IDC_KF_BAUWERK, IDC_KF_TECHNIK, 1103, 205, false);
    c << separator(219);

    c << Control::LText("Beauftragte Leistungsphasen:", IDC_LPHASEN_TITEL, 7, 224, 200, 10);
    addListLine(c, "L.-Phase 1", IDC_LPHASE1, "L.-Phase 2", IDC_LPHASE2, 1107, 237);
    addListLine(c, "L.-Phase 3", IDC_LPHASE3, "L.-Phase 4", IDC_LPHASE4, 1110, 252);
    addListLine(c, "L.-Phase 5", IDC_LPHASE5, "L.-Phase 6", IDC_LPHASE6, 1113, 267);
    addListLine(c, "L.-Phase 7", IDC_LPHASE7, "L.-Phase 8", IDC_LPHASE8, 1116, 282);
    addListLine(c, "L.-Phase 9", IDC_LPHASE9, nullptr, 0, 1118, 297);
    c << separator(324);

    // Number fields stand on both sides here, so these lines are put together by hand and not with
    // addListLine().
    c << caption("Besondere Leistungen", leftCaptionX, 330, 100) << number(IDC_BESONDERE_LEISTUNGEN, leftControlX, 330)
      << caption("Sonstige L.", rightCaptionX, 330, 44) << number(IDC_SONSTIGE_LEISTUNGEN, rightControlX, 330)
      << helpIcon(1127, 330);
    c << caption("Zusätzliche Leistungen", leftCaptionX, 345, 100)
      << number(IDC_ZUSAETZLICHE_LEISTUNGEN, leftControlX, 345) << caption("Zeithonorar", rightCaptionX, 345, 44)
      << number(IDC_ZEITHONORAR, rightControlX, 345) << helpIcon(1128, 345);
    // A mixed line: a list for the conversion surcharge on the left and a number field for the
    // incidental costs on the right.
    c << caption("Umbauzuschlag", leftCaptionX, 360, 100) << list(IDC_UMBAUZUSCHLAG, leftControlX, 360)
      << caption("Nebenkosten", rightCaptionX, 360, 44) << number(IDC_NEBENKOSTEN, rightControlX, 360)
      << helpIcon(1129, 360);
    addListLine(c, "Sonstige Zuschläge", IDC_SONSTIGE_ZUSCHLAEGE, "Abzüge", IDC_ABZUEGE, 1130, 375);
    c << separator(399);
    return form;
}
