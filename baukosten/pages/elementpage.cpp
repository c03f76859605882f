/*
 * Holds the fixed tables of the seven construction elements: the control ids, German captions and
 * pointers to document members from which PageTemplates::Element lays out a page. The helpers
 * slider, check and checkWithArea turn one line of arguments into an Option and leave the fields
 * their kind does not use at their defaults. Document fields are named by pointer to member, so
 * one description serves any document. Each element function keeps its table in a local static,
 * built on the first call and shared from then on, and All lists the tables.
 */
#include "baukosten/pages/elementpage.h"

#include "baukosten/model/cbaukostendoc.h"
#include "baukosten/model/detailpricing.h"

namespace {

using D = CBaukostenDoc;
using Input = ElementPage::Input;
using Option = ElementPage::Option;

// The slider's range is the model's.
Option slider(UINT caption, const char *text, const char *code, UINT control, int D::*member, const char *lowWord,
              const char *highWord, UINT factor, CString D::*factorText)
{
    // The braces fill Option's first six members in the order of their declaration, so a new
    // member put between them would shift the values. The area fields stay 0 or null, as a slider
    // has no extra edit.
    Option row{caption, text, code, Input::Slider, control, member};
    const DetailPricing::SliderRange range = DetailPricing::SliderRangeOf(member).value();
    row.low = range.low;
    row.high = range.high;
    row.lowWord = lowWord;
    row.highWord = highWord;
    // A factor of 0 with a null factorText makes a row that shows an amount instead. The last row
    // of Technik is one, and the page layout tells it from the others by the 0.
    row.factor = factor;
    row.factorText = factorText;
    return row;
}

// A plain yes or no row. low and high stay 0, since a tick has no range.
Option check(UINT caption, const char *text, const char *code, UINT control, int D::*member, UINT factor,
             CString D::*factorText)
{
    Option row{caption, text, code, Input::Check, control, member};
    row.factor = factor;
    row.factorText = factorText;
    return row;
}

// Builds the row as a plain check box first and then adds what belongs to the extra edit, so both
// kinds set caption, tick and factor in one place. areaMaximum stays 0, which means no limit,
// unless the caller sets it afterwards as reducedCeiling does.
Option checkWithArea(UINT caption, const char *text, const char *code, UINT control, int D::*member, UINT edit,
                     const char *unit, int D::*area, const char *request, UINT factor, CString D::*factorText)
{
    Option row = check(caption, text, code, control, member, factor, factorText);
    // check has set Input::Check. Without this change the layout would draw a bare "ja" and leave
    // out the edit and its unit.
    row.input = Input::CheckWithArea;
    row.areaEdit = edit;
    row.areaUnit = unit;
    row.area = area;
    row.areaRequest = request;
    return row;
}

// A cellar ceiling lowered by more than a metre is not plausible.
Option reducedCeiling()
{
    // The area fields carry a length in this row: edit 1003 takes centimetres and
    // m_nBgDeckenhoeheCm holds them, not square metres.
    Option row = checkWithArea(1083, "Deckenhöhe Keller reduzieren?", "BG-DH", 1075, &D::m_bBgDeckenhoehe, 1003, "cm",
                               &D::m_nBgDeckenhoeheCm,
                               "Bitte die Reduktion gegenüber der\nIhrer Mengenermittlung zugrundeliegenden\n"
                               "Kellerdeckenhöhe in cm eingeben.",
                               1091, &D::m_strBgFaktor6);
    // In the row's own unit, centimetres: a reduction of 100 still counts as plausible, 101 no
    // longer does. The other rows with an extra edit keep 0 and so have no limit.
    row.areaMaximum = 100;
    return row;
}

} // namespace

// The only page whose quantity is in m3; the other six use m2. A slider comes first, then four
// plain check boxes and the reduced ceiling. The rows appear on the page in the order they are
// listed here.
const ElementPage &ElementPage::Baugrube()
{
    // The values are matched to ElementPage's members by position: title, template and code, then
    // the quantity, then price, total and page factor, each of these three as a control id
    // followed by its text member. Two swapped ids still compile, since both are UINT, but the
    // texts then land in the wrong controls.
    static const ElementPage page{
        "Baugrube", 136, "BG",
        1000, "m3", 1077, &D::m_nBgMenge, "BgMenge", "Bitte erst die Menge der Baugrube eingeben.",
        1085, &D::m_strBgPreis, 1084, &D::m_strBgSumme, 1092, &D::m_strBgFaktor7,
        {
            slider(1078, "Bodenklasse:", "BG-BK", 1359, &D::m_nBgBodenklasse, "leicht", "schwer", 1086,
                   &D::m_strBgFaktor1),
            check(1079, "Grundwasserstand in Baugrube?", "BG-GW", 1001, &D::m_bBgGrundwasser, 1087,
                  &D::m_strBgFaktor2),
            check(1080, "Nachbarbebauung unterfangen?", "BG-UF", 1002, &D::m_bBgNachbarbebauung, 1088,
                  &D::m_strBgFaktor3),
            check(1081, "Verzicht auf Fundamentgräben?", "BG-FG", 1073, &D::m_bBgOhneFundamentgraeben, 1089,
                  &D::m_strBgFaktor4),
            check(1082, "Boden zum Verfüllen lagern?", "BG-VF", 1074, &D::m_bBgBodenLagern, 1090,
                  &D::m_strBgFaktor5),
            reducedCeiling(),
        }};
    return page;
}

// m_nGrMenge is the quantity of the whole page, while the insulation row keeps its own area in
// m_nGrDaemmflaeche. The two are separate numbers with separate edits, 1096 and 1104.
const ElementPage &ElementPage::Gruendung()
{
    static const ElementPage page{
        "Gründung", 137, "GR",
        1096, "m2", 1097, &D::m_nGrMenge, "GrMenge", "Bitte erst die Menge der Gründungsfläche eingeben.",
        1099, &D::m_strGrPreis, 1100, &D::m_strGrSumme, 1121, &D::m_strGrFaktor7,
        {
            slider(1098, "Bauweise / Lasten:", "GR-BW", 1360, &D::m_nGrBauweise, "leicht", "schwer", 1115,
                   &D::m_strGrFaktor1),
            check(1101, "Tiefgründung erforderlich?", "GR-TG", 1110, &D::m_bGrTiefgruendung, 1116,
                  &D::m_strGrFaktor2),
            check(1102, "Wasserundurchlässiger Beton?", "GR-WU", 1111, &D::m_bGrWuBeton, 1117, &D::m_strGrFaktor3),
            checkWithArea(1103, "Dämmung Wohnraum-Sohle?", "GR-DM", 1112, &D::m_bGrDaemmung, 1104, "m2",
                          &D::m_nGrDaemmflaeche, "Bitte die zu dämmende Fläche eingeben.", 1118,
                          &D::m_strGrFaktor4),
            check(1105, "Leitungen unter Decke führen?", "GR-LT", 1113, &D::m_bGrLeitungen, 1119,
                  &D::m_strGrFaktor5),
            check(1106, "Filterschicht kann entfallen?", "GR-FI", 1114, &D::m_bGrOhneFilterschicht, 1120,
                  &D::m_strGrFaktor6),
        }};
    return page;
}

// The factor ids run from 1143 to 1148 in row order, with 1149 for the page, and m_strAwFaktor1 to
// 7 run alongside. Sliders stand in rows one and three, so the kind of a row has to be read from
// its input field and not from its position.
const ElementPage &ElementPage::Aussenwaende()
{
    static const ElementPage page{
        "Außenwände", 138, "AW",
        1123, "m2", 1122, &D::m_nAwMenge, "AwMenge", "Bitte erst die Menge der Außenwandfläche eingeben.",
        1124, &D::m_strAwPreis, 1125, &D::m_strAwSumme, 1149, &D::m_strAwFaktor7,
        {
            slider(1126, "Fenster- und Glasflächenanteil:", "AW-FE", 1362, &D::m_nAwGlasanteil, "gering",
                   "hoch", 1143, &D::m_strAwFaktor1),
            check(1127, "Drainage erforderlich?", "AW-DR", 1132, &D::m_bAwDrainage, 1144, &D::m_strAwFaktor2),
            slider(1128, "Versprünge, Erker, Nischen?", "AW-VS", 1361, &D::m_nAwVerspruenge, "keine",
                   "viele", 1145, &D::m_strAwFaktor3),
            check(1136, "Große Steine, Planelemente?", "AW-PL", 1137, &D::m_bAwGrosseSteine, 1146,
                  &D::m_strAwFaktor4),
            checkWithArea(1138, "Thermohaut statt Verblend?", "AW-TH", 1139, &D::m_bAwThermohaut, 1140, "m2",
                          &D::m_nAwThermohautFlaeche, "Bitte die Fläche der Thermohaut eingeben.", 1147,
                          &D::m_strAwFaktor5),
            check(1141, "Außenliegender Sonnenschutz?", "AW-SO", 1142, &D::m_bAwSonnenschutz, 1148,
                  &D::m_strAwFaktor6),
        }};
    return page;
}

// The factor ids do not count up with the rows here: they are 1164, 1166, 1175, 1176, 1177 and
// 1173, with 1174 for the page. Code has to take the id from the row itself.
const ElementPage &ElementPage::Innenwaende()
{
    // The cellar plaster row asks for both sides of a wall together: 10 m2 of wall plastered on
    // both sides is entered as 20.
    static const ElementPage page{
        "Innenwände", 139, "IW",
        1151, "m2", 1150, &D::m_nIwMenge, "IwMenge", "Bitte erst die Menge der Innenwandfläche eingeben.",
        1152, &D::m_strIwPreis, 1153, &D::m_strIwSumme, 1174, &D::m_strIwFaktor7,
        {
            slider(1154, "Wandstärken:", "IW-WS", 1364, &D::m_nIwWandstaerken, "optimiert", "stark", 1164,
                   &D::m_strIwFaktor1),
            checkWithArea(1155, "Leichtbauwände?", "IW-LB", 1165, &D::m_bIwLeichtbau, 1156, "m2",
                          &D::m_nIwLeichtbauFlaeche, "Bitte Flächen der Leichtbauwände eingeben.", 1166,
                          &D::m_strIwFaktor2),
            slider(1157, "Versprünge, Erker, Nischen?", "IW-VS", 1365, &D::m_nIwVerspruenge, "keine",
                   "viele", 1175, &D::m_strIwFaktor3),
            check(1158, "Große Steine, Planelemente?", "IW-PL", 1170, &D::m_bIwGrosseSteine, 1176,
                  &D::m_strIwFaktor4),
            slider(1159, "Qualität / Anzahl der Türen?", "IW-TU", 1363, &D::m_nIwTueren, "einfach",
                   "hochwertig", 1177, &D::m_strIwFaktor5),
            checkWithArea(1160, "Putz / Bekleidung Keller nötig?", "IW-PU", 1171, &D::m_bIwKellerPutz, 1172, "m2",
                          &D::m_nIwKellerPutzFlaeche,
                          "Bitte die zu putzende Fläche\n(beidseitig = 2 mal) eingeben.", 1173, &D::m_strIwFaktor6),
        }};
    return page;
}

// Slider 1365 also stands on the page of Innenwaende, where it belongs to another member. Control
// ids are unique within one page only, so a control has to be looked up on its own page and not
// across the tabs.
const ElementPage &ElementPage::Decken()
{
    static const ElementPage page{
        "Decken", 140, "DE",
        1179, "m2", 1178, &D::m_nDeMenge, "DeMenge", "Bitte erst die Menge der Deckenfläche eingeben.",
        1180, &D::m_strDePreis, 1181, &D::m_strDeSumme, 1205, &D::m_strDeFaktor7,
        {
            slider(1182, "Anteil der Treppen und Balkone:", "DE-TR", 1366, &D::m_nDeTreppen, "gering",
                   "hoch", 1199, &D::m_strDeFaktor1),
            check(1183, "Deckenstärken optimierbar?", "DE-DS", 1191, &D::m_bDeOptimierbar, 1200,
                  &D::m_strDeFaktor2),
            check(1184, "Fertigteildecken?", "DE-FT", 1192, &D::m_bDeFertigteile, 1201, &D::m_strDeFaktor3),
            slider(1185, "Decken-Versprünge, Rundungen:", "DE-VS", 1365, &D::m_nDeVerspruenge, "keine",
                   "viele", 1202, &D::m_strDeFaktor4),
            check(1186, "Holzbalkendecken?", "DE-HB", 1196, &D::m_bDeHolzbalken, 1203, &D::m_strDeFaktor5),
            checkWithArea(1187, "Hochwertige Bodenbeläge?", "DE-BO", 1197, &D::m_bDeBodenbelag, 1198, "m2",
                          &D::m_nDeBodenbelagFlaeche, "Bitte die Fläche der Bodenbeläge eingeben.", 1204,
                          &D::m_strDeFaktor6),
        }};
    return page;
}

// Two ids recur from other pages: 1158 is also a caption on Innenwaende, with another text, and
// 1183 is a check box here but a caption on Decken.
const ElementPage &ElementPage::Daecher()
{
    static const ElementPage page{
        "Dächer", 141, "DA",
        1208, "m2", 1207, &D::m_nDaMenge, "DaMenge", "Bitte erst die Menge der Dachfläche eingeben.",
        1209, &D::m_strDaPreis, 1210, &D::m_strDaSumme, 1230, &D::m_strDaFaktor7,
        {
            slider(1211, "Dachform / Konstruktion:", "DA-DF", 1232, &D::m_nDaKonstruktion, "einfach",
                   "komplex", 1224, &D::m_strDaFaktor1),
            slider(1212, "Qualität der Dachbeläge:", "DA-DB", 1233, &D::m_nDaBelag, "normal", "teuer",
                   1225, &D::m_strDaFaktor2),
            slider(1213, "Gauben und Dachflächenfenster?", "DA-GB", 1234, &D::m_nDaGauben, "keine",
                   "viele", 1226, &D::m_strDaFaktor3),
            slider(1158, "Versprünge / Durchdringungen?", "DA-VS", 1235, &D::m_nDaVerspruenge, "keine",
                   "viele", 1227, &D::m_strDaFaktor4),
            check(1214, "Großer Dachüberstand?", "DA-DU", 1183, &D::m_bDaUeberstand, 1228, &D::m_strDaFaktor5),
            checkWithArea(1215, "Dachschrägen bekleidet?", "DA-DA", 1222, &D::m_bDaSchraegen, 1223, "m2",
                          &D::m_nDaSchraegenFlaeche,
                          "Bitte die Fläche des Daches eingeben,\ndie eine Bekleidung erhalten soll.", 1229,
                          &D::m_strDaFaktor6),
        }};
    return page;
}

// This page has sliders only. As no row has an extra area, the text for a missing quantity is
// null. Five rows have a factor, which makes m_strTeFaktor6 the page factor where the other pages
// use their seventh. The last row passes 0 and null for its factor, and the closing pair, 1254 and
// m_strEbSumme, names the amount shown in its place.
const ElementPage &ElementPage::Technik()
{
    static const ElementPage page{
        "Technik", 142, "TE",
        1237, "m2", 1236, &D::m_nTeMenge, "TeMenge", nullptr,
        1238, &D::m_strTePreis, 1239, &D::m_strTeSumme, 1258, &D::m_strTeFaktor6,
        {
            slider(1240, "Abwasser, Wasser, Gas:", "TE-WA", 1241, &D::m_nTeAbwasser, "einfach", "gehoben",
                   1242, &D::m_strTeFaktor1),
            slider(1243, "Wärmeversorgung:", "TE-WM", 1244, &D::m_nTeWaerme, "einfach", "gehoben", 1245,
                   &D::m_strTeFaktor2),
            slider(1246, "Lüftungsanlagen:", "TE-LF", 1247, &D::m_nTeLueftung, "keine", "einige", 1248,
                   &D::m_strTeFaktor3),
            slider(1249, "Stromversorgung:", "TE-ST", 1256, &D::m_nTeStrom, "einfach", "gehoben", 1257,
                   &D::m_strTeFaktor4),
            slider(1250, "Telefon:", "TE-TL", 1252, &D::m_nTeTelefon, "einfach", "gehoben", 1251,
                   &D::m_strTeFaktor5),
            slider(1253, "Einbauten / Sonstiges:", "TE-EB", 1255, &D::m_nTeEinbauten, "einfach", "gehoben",
                   0, nullptr),
        },
        1254, &D::m_strEbSumme};
    return page;
}

// The pointers lead to the local statics, so callers may keep them but must not delete them.
// PageTemplates::All walks this list, so an element missing from it would get no template.
std::vector<const ElementPage *> ElementPage::All()
{
    return {&Baugrube(), &Gruendung(), &Aussenwaende(), &Innenwaende(), &Decken(), &Daecher(), &Technik()};
}
