/*
 * Lays out the child pages of the detail calculator in dialog units: the tab itself, the page of a
 * construction element and the page of the non-building costs. The constants fix shared columns,
 * and caption, addSlider and addOption place one row's controls from its top y. Element draws any
 * element from its ElementPage description, so new rows need no layout code as long as they fit
 * the page. NonBaukosten has no such description and places its seven rows by hand.
 */
#include "baukosten/pages/pagetemplates.h"

#include "baukosten/app/percentchoices.h"
#include "baukosten/pages/elementpage.h"
#include "baukosten/resource.h"
#include "platform/mfc-ui/afxres.h"

namespace {

using Control = DialogControl;

// Pages are child windows inside the detail calculator's tab strip.
constexpr int pageWidth = 386;
// Room for six factor rows: they end at 136, and the "Faktor:" line below them reaches 152. A
// seventh row would push it to 168.
constexpr int pageHeight = 156;
constexpr quint32 pageStyle = DS_SETFONT | WS_CHILD;

// Columns: captions, inputs, factors.
constexpr int captionX = 6;
constexpr int captionWidth = 128;
constexpr int inputX = 138;
constexpr int factorX = 316;
// The factors end at 316 + 64 = 380 and the amounts at 272 + 108 = 380, so both columns share one
// right edge, 6 short of the page's.
constexpr int factorWidth = 64;
// Amounts right of the inputs; fields of 11 characters ("-2147483648").
constexpr int amountX = 272;
constexpr int numberWidth = 56;
constexpr int firstOptionY = 40;
constexpr int optionPitch = 16;

// ES_NUMBER would refuse the minus sign, which WholeNumberIn accepts. ES_AUTOHSCROLL lets a number
// longer than the field be typed.
constexpr quint32 numberEdit = ES_RIGHT | ES_AUTOHSCROLL;
constexpr quint32 trackbar = TBS_BOTH | TBS_NOTICKS | WS_TABSTOP;
// CBS_DROPDOWN also takes typed text, so whoever reads such a box must expect a value that is not
// in its list.
constexpr quint32 editableList = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL;

DialogTemplate page()
{
    DialogTemplate made;
    made.cx = pageWidth;
    made.cy = pageHeight;
    made.style = pageStyle;
    made.fontName = QStringLiteral("MS Sans Serif");
    made.fontPointSize = 8;
    return made;
}

// y is the top of the row; the text goes 2 lower to stand level with the text of the input beside
// it.
Control caption(const char *text, UINT id, int y, int x = captionX, int width = captionWidth)
{
    return Control::LText(text, id, x, y + 2, width, 9);
}

// A slider between its two end words, the lower one right-aligned before it.
void addSlider(QVector<Control> &controls, UINT id, const char *lowWord, const char *highWord, int x, int y,
               int width)
{
    // With x 174 and width 60 the low word takes 138 to 172, the slider 174 to 234 and the high
    // word 236 to 276. Callers therefore pass an x that lies 36 right of where the row's input
    // column begins.
    controls << Control::RText(lowWord, IDC_STATIC, x - 36, y + 3, 34, 8)
             << Control::Control("", id, "msctls_trackbar32", trackbar, x, y, width, 14)
             << Control::LText(highWord, IDC_STATIC, x + width + 2, y + 3, 40, 8);
}

// A row that shows an amount instead of a factor has a shorter slider, to leave the amount room.
void addOption(QVector<Control> &controls, const ElementPage::Option &option, int y)
{
    controls << caption(option.captionText, option.caption, y);
    switch (option.input) {
    case ElementPage::Input::Slider:
        // With 60 the high word would end at 276 and run into the amount at 272; with 38 it ends
        // at 254.
        addSlider(controls, option.control, option.lowWord, option.highWord, inputX + 36, y, option.factor ? 60 : 38);
        break;
    case ElementPage::Input::Check:
        controls << Control::AutoCheckBox("ja", option.control, inputX + 36, y + 2, 40, 10);
        break;
    case ElementPage::Input::CheckWithArea:
        // The box takes 174 to 210, the edit 212 to 268 and the unit 270 to 290, which keeps clear
        // of the factor at 316.
        controls << Control::AutoCheckBox("ja, um", option.control, inputX + 36, y + 2, 36, 10)
                 << Control::EditText(option.areaEdit, inputX + 74, y + 1, numberWidth, 12, numberEdit)
                 << Control::LText(option.areaUnit, IDC_STATIC, inputX + 76 + numberWidth, y + 3, 20, 8);
        break;
    }
    // Without this test a row that shows an amount would get a factor text with the control id 0.
    // "100%" is the neutral factor shown at first.
    if (option.factor)
        controls << Control::RText("100%", option.factor, factorX, y + 3, factorWidth, 8);
}

} // namespace

DialogTemplate PageTemplates::DetailPage()
{
    // The strip is centred between the total above and the quantity check and tip line below.
    DialogTemplate made;
    made.cx = pageWidth + 20;
    made.cy = 241;
    made.style = DS_SETFONT | WS_CHILD;
    made.fontName = QStringLiteral("MS Sans Serif");
    made.fontPointSize = 8;
    // The three icons are 21 wide and stand 27 apart, the last ending at 395 of 406. The space
    // between them and the check box at 210 is left for the strip of pages.
    made.controls = {
        Control::LText("Gesamtkosten:", IDC_DETAIL_LBL_GESAMT, 7, 9, 60, 10),
        Control::RText("", IDC_DETAIL_GESAMT, 68, 9, amountWidth + 40, 10),
        Control::Icon(IDI_LUPE, IDC_DETAIL_ERGEBNIS, 320, 3, 21, 20, SS_NOTIFY | WS_TABSTOP),
        Control::Icon(IDI_GEWERKE, IDC_DETAIL_GEWERKE, 347, 3, 21, 20, SS_NOTIFY | WS_TABSTOP),
        Control::Icon(IDI_PRUEFUNG, IDC_DETAIL_PRUEFUNG, 374, 3, 21, 20, SS_NOTIFY | WS_TABSTOP),
        Control::AutoCheckBox("Mengenprüfung", IDC_MENGENPRUEFUNG, 7, 210, 80, 10),
        Control::LText("Tipp...", IDC_DETAIL_TIPP, 7, 222, pageWidth - 32, 18),
    };
    return made;
}

// Needs the whole description filled in, including price, total and page factor ids. The price
// text is 130 wide and ends at 268, just before the total at 272.
DialogTemplate PageTemplates::Element(const ElementPage &element)
{
    DialogTemplate made = page();
    QVector<Control> &controls = made.controls;
    controls << caption("Menge:", element.quantityCaption, 6)
             << Control::EditText(element.quantityEdit, inputX, 6, numberWidth, 12, numberEdit)
             << Control::LText(element.quantityUnit, IDC_STATIC, inputX + numberWidth + 4, 8, 24, 8)
             << caption("Preis:", IDC_STATIC, 22)
             << Control::RText("", element.priceText, inputX, 24, amountX - inputX - 4, 8)
             << Control::RText("", element.totalText, amountX, 24, amountWidth, 9);

    // Rows with a factor stand above the rule and "Faktor:"; Technik's last row, which shows an
    // amount, below them.
    int y = firstOptionY;
    // y moves on only for rows that are drawn, so a skipped row leaves no gap. Six factor rows end
    // at 136, the five of Technik at 120.
    for (const ElementPage::Option &option : element.options) {
        if (option.factor) {
            addOption(controls, option, y);
            y += optionPitch;
        }
    }
    controls << Control::Control("", IDC_STATIC, "STATIC", SS_ETCHEDHORZ, captionX, y + 2, pageWidth - 12, 1)
             << caption("Faktor:", IDC_STATIC, y + 5)
             << Control::RText("100%", element.pageFactor, factorX, y + 7, factorWidth, 8);
    y += 20;
    // y does not move on in this loop and there is a single amountText, so a page may have one row
    // without a factor at most. On Technik it stands at 140 and its slider ends at 154, within the
    // page height of 156.
    for (const ElementPage::Option &option : element.options) {
        if (!option.factor) {
            addOption(controls, option, y);
            controls << Control::RText("", element.amountText, amountX, y + 3, amountWidth, 8);
        }
    }
    return made;
}

// Each row has its inputs on the left and its amount in the column at amountX. Broker and notary
// share one row and one amount.
DialogTemplate PageTemplates::NonBaukosten()
{
    DialogTemplate made = page();
    QVector<Control> &controls = made.controls;
    constexpr int editX = 92;
    constexpr int besideEdit = editX + numberWidth + 4;
    auto amount = [](UINT id, int y) { return Control::RText("", id, amountX, y + 2, amountWidth, 8); };
    // Rows start at 24 and stand 19 apart, so the seventh, index 6, lies at 138.
    auto row = [](int index) { return 24 + index * 19; };
    // Eleven entries from "0,0 %" to "10,0 %", where an entry's index equals its per cent.
    QStringList percentages;
    for (int percent = 0; percent <= 10; ++percent)
        percentages << QStringLiteral("%1,0 %").arg(percent);

    controls << Control::LText("Summe Non-Baukosten (netto, o. Baunebenkosten):", IDC_NON_LBL_SUMME, captionX, 6,
                               190, 9)
             << Control::RText("", IDC_NON_SUMME, amountX, 6, amountWidth, 9);
    int y = row(0);
    controls << caption("Grundstück [EUR]:", IDC_NON_LBL_GRUNDSTUECK, y, captionX, 84)
             << Control::EditText(IDC_NON_GRUNDSTUECK, editX, y, numberWidth, 12, numberEdit)
             << caption("Grunderwerbsteuer", IDC_NON_LBL_GRUNDERWERBSTEUER, y, besideEdit, 66)
             << Control::AutoCheckBox("", IDC_NON_GRUNDERWERBSTEUER, besideEdit + 68, y + 2, 10, 10)
             << amount(IDC_NON_BETRAG_GRUNDERWERBSTEUER, y);
    y = row(1);
    controls << caption("Maklercourtage:", IDC_NON_LBL_MAKLER, y, captionX, 84)
             << Control::ComboBox(IDC_NON_MAKLER, editX, y, 50, 100, editableList | CBS_SORT)
                    .WithItems(PercentChoices::Makler())
             << caption("Notar:", IDC_NON_LBL_NOTAR, y, besideEdit, 30)
             << Control::ComboBox(IDC_NON_NOTAR, besideEdit + 32, y, 50, 100, editableList | CBS_SORT)
                    .WithItems(PercentChoices::Notar())
             << amount(IDC_NON_BETRAG_MAKLER_NOTAR, y);
    y = row(2);
    controls << caption("Erschließung [EUR]:", IDC_NON_LBL_ERSCHLIESSUNG, y, captionX, 84)
             << Control::EditText(IDC_NON_ERSCHLIESSUNG, editX, y, numberWidth, 12, numberEdit)
             << amount(IDC_NON_BETRAG_ERSCHLIESSUNG, y);
    y = row(3);
    controls << caption("Freiflächen [m2]:", IDC_NON_LBL_FREIFLAECHEN, y, captionX, 84)
             << Control::EditText(IDC_NON_FREIFLAECHEN, editX, y, numberWidth, 12, numberEdit);
    // The slider is only 34 wide so that its high word ends at 264, before the amount at 272.
    addSlider(controls, IDC_NON_FREIFLAECHEN_QUALITAET, "einfach", "gehoben", besideEdit + 36, y, 34);
    controls << amount(IDC_NON_BETRAG_FREIFLAECHEN, y);
    y = row(4);
    controls << caption("Ausstattung [m2 BGF]:", IDC_NON_LBL_AUSSTATTUNG, y, captionX, 84)
             << Control::EditText(IDC_NON_AUSSTATTUNG, editX, y, numberWidth, 12, numberEdit);
    addSlider(controls, IDC_NON_AUSSTATTUNG_QUALITAET, "einfach", "gehoben", besideEdit + 36, y, 34);
    controls << amount(IDC_NON_BETRAG_AUSSTATTUNG, y);
    y = row(5);
    // Neither list is sorted: by alphabet "Höchstsatz" would come before "Mindestsatz", and the
    // rates would no longer rise from top to bottom.
    controls << caption("Architektenhonorar:", IDC_NON_LBL_HONORAR, y, captionX, 84)
             << Control::ComboBox(IDC_NON_HONORARSATZ, editX, y, 58, 100, editableList)
                    .WithItems({"Mindestsatz", "Mittelsatz", "Höchstsatz"})
             << Control::ComboBox(IDC_NON_HONORARZONE, 154, y, 44, 100, editableList)
                    .WithItems({"HZ I", "HZ II", "HZ III", "HZ IV", "HZ V"})
             << amount(IDC_NON_BETRAG_HONORAR, y);
    y = row(6);
    // CBS_SORT is left out here, since sorting as text would put "10,0 %" before "2,0 %". The
    // height of 150 includes the opened list.
    controls << caption("Baunebenkosten:", IDC_NON_LBL_NEBENKOSTEN, y, captionX, 84)
             << Control::ComboBox(IDC_NON_NEBENKOSTEN, editX, y, 50, 150, editableList).WithItems(percentages)
             << amount(IDC_NON_BETRAG_NEBENKOSTEN, y);
    return made;
}
