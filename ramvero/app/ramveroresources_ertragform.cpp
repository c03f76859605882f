/*
 * Builds the sale form and the rental form with one function, since both have the same rows and
 * the same control ids. What differs, a few texts, one icon id and the lower edge, comes from a
 * constant record for each form. A change to ertragForm() therefore alters both forms, and a
 * difference between them belongs in the record.
 */
#include "ramvero/app/ramveroresources.h"

#include "platform/mfc-ui/afxres.h"
#include "ramvero/resource.h"

namespace {

using Control = DialogControl;

// What the sale and the rental form do not share.
struct ErtragFormArt {
    // Must lie below lastSeparator, or the closing rule falls outside the form: 259 against 251
    // for the sale, 260 against 254 for the rental.
    int height;
    const char *title;
    const char *zinssatzCaption;
    // The label behind the floor area; "m2" and "qm" both mean square metres, so the two forms ask
    // for the same quantity.
    const char *flaechenEinheit;
    const char *stellplatzCaption;
    UINT stellplatzHelpIcon;
    int lastSeparator;
};

// The values are matched to the members by position. Four of the members are plain strings, so two
// swapped texts would still compile and only show up in the form.
const ErtragFormArt verkaufForm{259,
                                "Verkauf",
                                "Zinssatz Zwischenfinanzierung",
                                "m2",
                                "Verkauf von PKW-Stellplätzen",
                                IDC_HILFE_STELLPLAETZE_VERKAUF,
                                251};
const ErtragFormArt vermietungForm{260,
                                   "Vermietung",
                                   "Zins+Tilgung (langfrist. Kredit)",
                                   "qm",
                                   "Vermietung von PKW-Stellplätzen",
                                   IDC_HILFE_STELLPLAETZE_VERMIETUNG,
                                   254};

// Columns of an input row: caption, control, unit label, help icon.
constexpr int captionX = 7;
// Captions end at 7 + 121 = 128, just before the fields at 131, which in turn end at 173, before
// the units at 176.
constexpr int captionWidth = 121;
constexpr int controlX = 131;
constexpr int controlWidth = 42;
constexpr int unitX = 176;
// In rows with a price the unit moves to the right: the price field takes the unit column, from
// 176 to 210, and its unit follows at 212.
constexpr int rowUnitX = 212;
constexpr int helpX = 250;
constexpr int fieldHeight = 12;
// Counts the dropped-down list as well, not just the closed field.
constexpr int listHeight = 100;
constexpr quint32 list = CBS_DROPDOWNLIST | WS_VSCROLL;
constexpr quint32 sortedList = list | CBS_SORT;
constexpr quint32 digitsOnly = ES_AUTOHSCROLL | ES_NUMBER;

// Only the help icon beside the total cost is shown; it notifies the form of a click too.
Control helpIcon(UINT id, int y)
{
    // The size 0 by 0 leaves the extent to the picture. The hidden icons remain in the template
    // with their ids.
    const Control icon = Control::Bitmap(IDB_INFO, id, helpX, y, 0, 0, SS_NOTIFY | WS_TABSTOP);
    return id == IDC_HILFE_ERTRAG ? icon : icon.Without(WS_VISIBLE);
}

Control caption(const char *text, UINT id, int y, int width = captionWidth)
{
    // Two units lower than the field, which centres a label 8 high on a field 12 high.
    return Control::LText(text, id, captionX, y + 2, width, 8);
}

Control unit(const char *text, UINT id, int y, int x = unitX)
{
    return Control::LText(text, id, x, y + 2, 36, 8);
}

Control separator(int y)
{
    return Control::Bitmap(IDB_SEPARATOR, IDC_STATIC, 7, y, 251, 1, SS_CENTERIMAGE);
}

Control numberField(UINT id, int y, int x = controlX, int width = controlWidth)
{
    // All number fields of these forms, the prices included, take typed digits only, so amounts
    // are entered in whole units.
    return Control::EditText(id, x, y, width, fieldHeight, digitsOnly);
}

Control listField(UINT id, int y, quint32 style, int x = controlX, int width = controlWidth)
{
    return Control::ComboBox(id, x, y, width, listHeight, style);
}

// Adds one of the rows A to D, with ids counted up from those of row A, so each series of four
// must be gapless. Row 3, for example, uses IDC_NUTZTYP_A + 3 and icon 1056.
void addUsageRow(QVector<Control> &controls, int row, const char *text, int y)
{
    const UINT offset = UINT(row);
    // The caption is cut to 45, ending at 52, to make room for the usage list from 54 to 128. The
    // share list then stands in the normal field column.
    controls << caption(text, IDC_STATIC, y, 45) << listField(IDC_NUTZTYP_A + offset, y, list, 54, 74)
             << listField(IDC_ANTEIL_A + offset, y, list) << numberField(IDC_ERTRAG_PREIS_A + offset, y, unitX, 34)
             << unit("DM", IDC_EINHEIT_PREIS_A + offset, y, rowUnitX) << helpIcon(1053 + offset, y);
}

DialogTemplate ertragForm(const ErtragFormArt &art)
{
    DialogTemplate form;
    form.cx = 265;
    form.cy = art.height;
    form.style = WS_CHILD;
    form.fontName = QStringLiteral("Arial");
    form.fontPointSize = 9;

    QVector<Control> &c = form.controls;
    // The headings after "Projekt:" take the three ids that follow IDC_PROJEKT_TITEL, so these
    // must stay free for them.
    c << Control::LText(art.title, IDC_TITEL, 7, 7, 251, 26)
      << Control::LText("Projekt:", IDC_PROJEKT_TITEL, 7, 35, 60, 10)
      << Control::LText("Straße:", IDC_PROJEKT_TITEL + 1, 70, 35, 70, 10)
      << Control::LText("Ort:", IDC_PROJEKT_TITEL + 2, 143, 35, 60, 10)
      << Control::LText("Datum:", IDC_PROJEKT_TITEL + 3, 206, 35, 52, 10)
      << Control::EditText(IDC_PROJEKT, 7, 49, 60, fieldHeight, ES_AUTOHSCROLL)
      << Control::EditText(IDC_STRASSE, 70, 49, 70, fieldHeight, ES_AUTOHSCROLL)
      << Control::EditText(IDC_ORT, 143, 49, 60, fieldHeight, ES_AUTOHSCROLL)
      << Control::EditText(IDC_DATUM, 206, 49, 52, fieldHeight, ES_AUTOHSCROLL)
      << Control::LText("Bitte füllen Sie mindestens die mit * gekennzeichneten Felder aus.", IDC_STATIC, 7, 66, 251,
                        8)
      << separator(80);

    // The interest caption has an id of its own beside a text that depends on the form, while the
    // other captions of this block are fixed and share IDC_STATIC.
    c << caption("Gesamtsumme Kosten brutto *", IDC_STATIC, 88) << numberField(IDC_GESAMTKOSTEN, 88)
      << unit("DM", IDC_EINHEIT_GESAMTKOSTEN, 88) << helpIcon(IDC_HILFE_ERTRAG, 88)
      << caption(art.zinssatzCaption, IDC_TEXT_ZINSSATZ, 103) << listField(IDC_ZINSSATZ, 103, sortedList)
      << unit("%", IDC_STATIC, 103) << helpIcon(1080, 103)
      << caption("Eigenkapital", IDC_STATIC, 118) << numberField(IDC_EIGENKAPITAL, 118)
      << unit("DM", IDC_EINHEIT_EIGENKAPITAL, 118) << helpIcon(1079, 118)
      << caption("Eigenkapitalverzinsung", IDC_STATIC, 133) << listField(IDC_EK_ZINSSATZ, 133, sortedList)
      << unit("%", IDC_STATIC, 133) << helpIcon(1087, 133)
      << caption("Erzielbare Hauptnutzfläche *", IDC_STATIC, 148) << numberField(IDC_ERTRAG_HAUPTNUTZFLAECHE, 148)
      << unit(art.flaechenEinheit, IDC_STATIC, 148) << helpIcon(1043, 148) << separator(166);

    addUsageRow(c, 0, "Nutzung A *", 174);
    addUsageRow(c, 1, "Nutzung B", 189);
    addUsageRow(c, 2, "Nutzung C", 204);
    addUsageRow(c, 3, "Nutzung D", 219);
    // Continues the 15-unit spacing of the usage rows, 219 + 15 = 234, and like them puts the
    // price into the unit column.
    c << caption(art.stellplatzCaption, IDC_TEXT_STELLPLAETZE, 234) << numberField(IDC_STELLPLAETZE, 234)
      << numberField(IDC_PREIS_PRO_STELLPLATZ, 234, unitX, 34)
      << unit("DM / Stpl.", IDC_EINHEIT_PREIS_STELLPLATZ, 234, rowUnitX) << helpIcon(art.stellplatzHelpIcon, 234)
      << separator(art.lastSeparator);
    return form;
}

} // namespace

// The record is only read, so each call returns a fresh template of its own.
DialogTemplate RamveroResources::VerkaufForm()
{
    return ertragForm(verkaufForm);
}

DialogTemplate RamveroResources::VermietungForm()
{
    return ertragForm(vermietungForm);
}
