/*
 * Builds the template of the cost estimate's input form from top to bottom: project data, one
 * block for each cost group or pair of groups, and the check boxes for the cost factors. The
 * helpers fix the columns and take the row's y, so a row is one chain of caption, field, unit and
 * help icon with the same y. Positions are absolute: a row put in between means moving everything
 * below it and the form's height.
 */
#include "ramvero/app/ramveroresources.h"

#include "platform/mfc-ui/afxres.h"
#include "ramvero/resource.h"

namespace {

using Control = DialogControl;

// Columns of an input row: caption, control, unit label, help icon.
constexpr int captionX = 7;
// Each column ends a little before the next begins: captions reach 7 + 113 = 120 with fields from
// 124, and fields reach 124 + 54 = 178 with units from 183.
constexpr int captionWidth = 113;
constexpr int controlX = 124;
constexpr int controlWidth = 54;
constexpr int unitX = 183;
constexpr int helpX = 250;
constexpr int fieldHeight = 12;
// The height of a combo box counts its dropped-down list, which is why it may far exceed the 15
// units between two rows.
constexpr int listHeight = 100;
constexpr quint32 list = CBS_DROPDOWNLIST | WS_VSCROLL;
// Sorted lists order their entries by text, so an entry's index need not match the order in which
// it was added; the plain list keeps that order.
constexpr quint32 sortedList = list | CBS_SORT;
// ES_NUMBER takes typed digits only, so neither a decimal comma nor a minus sign can be typed into
// such a field.
constexpr quint32 digitsOnly = ES_AUTOHSCROLL | ES_NUMBER;

// Only the help icon beside the land price is shown; it notifies the form of a click too.
Control helpIcon(UINT id, int y)
{
    // The size 0 by 0 leaves the extent to the picture. Hidden icons stay in the template with
    // their ids and merely lose WS_VISIBLE.
    const Control icon = Control::Bitmap(IDB_INFO, id, helpX, y, 0, 0, SS_NOTIFY | WS_TABSTOP);
    return id == IDC_HILFE_BAUKOSTEN ? icon : icon.Without(WS_VISIBLE);
}

Control caption(const char *text, UINT id, int y)
{
    // A label 8 high is centred on a field 12 high by moving it down 2: in the row at 97 it covers
    // 99 to 107 and the field 97 to 109.
    return Control::LText(text, id, captionX, y + 2, captionWidth, 8);
}

// Rows with a narrower field pass their own x: a field 33 wide ends at 157, and its unit stands at
// 161.
Control unit(const char *text, UINT id, int y, int x = unitX)
{
    return Control::LText(text, id, x, y + 2, 60, 8);
}

Control heading(const char *text, UINT id, int y)
{
    return Control::LText(text, id, captionX, y, 200, 9);
}

Control separator(int y)
{
    // SS_CENTERIMAGE keeps the control at its given size instead of letting it take that of the
    // picture. The rule runs from 7 to 258, which leaves the margin of 7 in a form 265 wide.
    return Control::Bitmap(IDB_SEPARATOR, IDC_STATIC, 7, y, 251, 1, SS_CENTERIMAGE);
}

Control numberField(UINT id, int y, quint32 style = digitsOnly, int x = controlX, int width = controlWidth)
{
    return Control::EditText(id, x, y, width, fieldHeight, style);
}

Control listField(UINT id, int y, quint32 style, int x = controlX, int width = controlWidth)
{
    return Control::ComboBox(id, x, y, width, listHeight, style);
}

// Adds one of the rows A to D. Every id is that of row A plus the row number, so the ids of B, C
// and D must follow A's without gaps in each series. Row 2, for example, gets caption 40027 and
// icon 1055. Only rows 0 to 3 fit: a row 4 would take 40029 and 1057, which the outdoor works row
// uses.
void addUsageRow(QVector<Control> &controls, int row, const char *text, int y)
{
    const UINT offset = UINT(row);
    // The lists as wide as their longest preset entries ("Verbrauchermarkt", "100 %", "hochwertig").
    controls << caption(text, 40025 + offset, y)
             << listField(IDC_NUTZTYP_A + offset, y, list, 47, 76)
             << listField(IDC_ANTEIL_A + offset, y, list, 126, 38)
             << numberField(IDC_PREIS_A + offset, y, ES_AUTOHSCROLL, 167, 33)
             << listField(IDC_AUSBAU_A + offset, y, list, 203, 54) << helpIcon(1053 + offset, y);
}

// The two boxes of a line switch independently; the template does not make pairs such as
// "Konjunkturhoch?" and "Konjunkturtief?" exclude each other.
void addCheckLine(QVector<Control> &controls, const char *left, UINT leftId, const char *right, UINT rightId,
                  UINT helpId, int y)
{
    controls << Control::AutoCheckBox(left, leftId, captionX, y, 120, 10)
             << Control::AutoCheckBox(right, rightId, 136, y, 110, 10) << helpIcon(helpId, y);
}

} // namespace

DialogTemplate RamveroResources::BaukostenForm()
{
    DialogTemplate form;
    form.cx = 265;
    // Has to grow with the content: the last separator stands at 589, and 7 units of margin
    // follow.
    form.cy = 596;
    form.style = WS_CHILD;
    form.fontName = QStringLiteral("Arial");
    form.fontPointSize = 9;

    QVector<Control> &c = form.controls;
    // The four project fields share one line with gaps of 3: 7 to 67, 70 to 140, 143 to 203 and
    // 206 to 258. Their captions use the same x values.
    c << Control::LText("Baukostenüberschlag", IDC_TITEL, 7, 7, 251, 26)
      << Control::LText("Projekt:", 45005, 7, 37, 60, 8) << Control::LText("Straße:", 45006, 70, 37, 70, 8)
      << Control::LText("Ort:", 45007, 143, 37, 60, 8) << Control::LText("Datum:", 45008, 206, 37, 52, 8)
      << Control::EditText(IDC_PROJEKT, 7, 47, 60, fieldHeight, ES_AUTOHSCROLL)
      << Control::EditText(IDC_STRASSE, 70, 47, 70, fieldHeight, ES_AUTOHSCROLL)
      << Control::EditText(IDC_ORT, 143, 47, 60, fieldHeight, ES_AUTOHSCROLL)
      << Control::EditText(IDC_DATUM, 206, 47, 52, fieldHeight, ES_AUTOHSCROLL)
      << Control::LText("Bitte füllen Sie mindestens die mit * gekennzeichneten Felder aus.", 40031, 7, 66, 251, 8)
      << separator(80);

    c << heading("Eingabe Kostengruppe 100:", 45000, 85)
      << caption("Grundstückspreis", 40000, 97) << numberField(IDC_GRUNDSTUECKSPREIS, 97)
      << unit("DM", IDC_EINHEIT_GRUNDSTUECKSPREIS, 97) << helpIcon(IDC_HILFE_BAUKOSTEN, 97)
      << caption("Maklercourtage", 40004, 112) << listField(IDC_MAKLER, 112, sortedList)
      << unit("%", 40012, 112) << helpIcon(1044, 112)
      << caption("Notar- und Gerichtskosten", 40005, 127) << listField(IDC_NOTAR, 127, sortedList)
      << unit("%", 40013, 127) << helpIcon(1045, 127)
      << caption("Grunderwerbsteuer", 40006, 142) << listField(IDC_GRUNDERWERBSTEUER, 142, sortedList)
      << unit("%", 40014, 142) << helpIcon(1046, 142)
      << caption("Entschädigung", 40007, 157) << numberField(IDC_ENTSCHAEDIGUNG, 157)
      << unit("DM", IDC_EINHEIT_ENTSCHAEDIGUNG, 157) << helpIcon(1047, 157) << separator(174);

    c << heading("Eingabe Kostengruppe 200:", 45001, 179)
      << caption("Erschließungskosten", 40016, 191) << numberField(IDC_ERSCHLIESSUNG, 191)
      << unit("DM", IDC_EINHEIT_ERSCHLIESSUNG, 191) << helpIcon(1048, 191)
      << caption("Abzubrechende Fläche", 40017, 206) << numberField(IDC_ABBRUCH_FLAECHE, 206)
      << unit("m2", 40022, 206) << helpIcon(1049, 206)
      << caption("Art des Abbruches", 40018, 221) << listField(IDC_ABBRUCH, 221, sortedList) << helpIcon(1050, 221)
      << caption("Abzulösende Stellplätze", 40019, 236) << numberField(IDC_STELLPLAETZE_ABLOESE, 236)
      << unit("St", 40023, 236) << helpIcon(1051, 236)
      << caption("Ablösekosten pro Stellplatz", 40020, 251) << numberField(IDC_ABLOESE_PRO_STELLPLATZ, 251)
      << unit("DM", IDC_EINHEIT_ABLOESE, 251) << helpIcon(1052, 251) << separator(274);

    // The price heading is 48 wide and reaches 215, so the heading "Ausbau:" starts at 216 and not
    // flush with its lists at 203.
    c << heading("Eingabe Kostengruppe 300 + 400:", 45002, 279)
      << caption("Erzielbare Hauptnutzfläche *", 40003, 291)
      << numberField(IDC_HAUPTNUTZFLAECHE, 291, digitsOnly, controlX, 33) << unit("m2", 40011, 291, 161)
      << helpIcon(1043, 291) << Control::LText("Nutzungstyp:", 45040, 47, 306, 76, 8)
      << Control::LText("Anteil:", 45041, 126, 306, 38, 8)
      << Control::LText("DM/m²HNF:", IDC_SPALTE_PREIS, 167, 306, 48, 8)
      << Control::LText("Ausbau:", 45043, 216, 306, 41, 8);
    addUsageRow(c, 0, "Nutzung A *", 318);
    addUsageRow(c, 1, "Nutzung B", 333);
    addUsageRow(c, 2, "Nutzung C", 348);
    addUsageRow(c, 3, "Nutzung D", 363);
    // This row holds two fields, the number of spaces at 124 and the cost of one at 200, with the
    // unit of the cost between them.
    c << caption("Herstellbare PKW-Stellplätze", 40032, 381)
      << numberField(IDC_NEUE_STELLPLAETZE, 381, digitsOnly, controlX, 33)
      << unit("DM/Stpl.", IDC_EINHEIT_STELLPLATZ, 381, 161)
      << numberField(IDC_KOSTEN_NEUER_STELLPLATZ, 381, digitsOnly, 200, 46) << helpIcon(1059, 381)
      << separator(404);

    c << heading("Eingabe Kostengruppe 500 + 600:", 45003, 409)
      << caption("Grundstücksgröße", 40001, 421) << numberField(IDC_GRUNDSTUECKSGROESSE, 421)
      << unit("m2", 40009, 421) << helpIcon(1041, 421)
      << caption("Zu bebauende Grundstücksfläche", 40002, 436) << numberField(IDC_BEBAUTE_FLAECHE, 436)
      << unit("m2", 40010, 436) << helpIcon(1042, 436)
      << caption("Außenanlage", 40029, 451) << listField(IDC_AUSSENANLAGE, 451, list) << helpIcon(1057, 451)
      << caption("Kunstwerke", 40030, 466) << listField(IDC_KUNSTWERKE, 466, list) << helpIcon(1058, 466)
      << separator(489);

    c << heading("Mehr- Minderkostenfaktoren:", 45004, 494);
    addCheckLine(c, "Aufwendige Gründung?", IDC_GRUENDUNG, "Kontaminierter Boden?", IDC_KONTAMINATION, 1060, 511);
    addCheckLine(c, "Aufwendige Konstruktion?", IDC_KONSTRUKTION, "Hochwertige Fassade?", IDC_FASSADE, 1062, 526);
    addCheckLine(c, "Keller oder Tiefgarage?", IDC_KELLER, "Beengte Baustelle?", IDC_BAUSTELLE, 1064, 541);
    addCheckLine(c, "Konjunkturhoch?", IDC_KONJUNKTUR_HOCH, "Konjunkturtief?", IDC_KONJUNKTUR_TIEF, 1065, 556);
    addCheckLine(c, "Zentrale Lage?", IDC_LAGE_ZENTRAL, "Außerhalb?", IDC_LAGE_AUSSERHALB, 1066, 571);
    c << separator(589);
    return form;
}
