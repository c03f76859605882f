/*
 * Scores the option texts of a document from a table. Each row pairs a text member with its
 * scoring entries, score() looks up one text, and Total() adds up the rows, so another option
 * needs only another row.
 */
#include "baukosten/model/optionpoints.h"

#include "baukosten/model/cbaukostendoc.h"

#include <vector>

namespace {

struct Choice {
    const char *entry;
    int points;
};

struct Option {
    CString CBaukostenDoc::*text;
    std::vector<Choice> choices;  // entries that score other than neutral
    int neutral;
};

const std::vector<Option> &options()
{
    using D = CBaukostenDoc;
    // The entries must match the combo box wording to the letter. A reworded entry raises no
    // error; it just falls back to the neutral points.
    static const std::vector<Option> table = {
        {&D::m_strGeometrie, {{"einfach, klar", 192}, {"komplex", 208}}, 200},
        {&D::m_strGeschosse, {{"1", 99}, {"3", 101}, {"4", 102}}, 100},
        {&D::m_strDachform,
         {{"Satteldach", 97}, {"Pultdach", 98}, {"Flachdach", 99}, {"Krüppelwalmdach", 101}, {"Mansarddach", 102},
          {"Tonnendach", 103}},
         100},
        {&D::m_strGrundrisse, {{"offen, klare Struktur", 97}, {"Versprünge, Nischen", 103}}, 100},
        {&D::m_strGruendung, {{"Tiefgründung", 104}}, 100},
        {&D::m_strBaukonstruktion, {{"leicht", 94}, {"massiv", 106}}, 100},
        {&D::m_strFertigteile, {{"Wände", 98}, {"Decken", 99}, {"Wände und Decken", 97}}, 100},
        {&D::m_strWintergarten, {{"klein / eingeschossig", 104}, {"groß / zweigeschossig", 108}}, 100},
        {&D::m_strGlasanteil, {{"wenig", 97}, {"viel", 103}}, 100},
        {&D::m_strAusbau, {{"einfach", 91}, {"gehoben", 109}}, 100},
        {&D::m_strZuwegung, {{"beengte Baustelle", 101}, {"optimal", 99}}, 100},
        {&D::m_strLage, {{"zentral", 102}, {"außerhalb", 98}}, 100},
        {&D::m_strKonjunktur, {{"hoch", 102}, {"schwach", 98}}, 100},
    };
    return table;
}

int score(const Option &option, const CString &text)
{
    for (const Choice &choice : option.choices) {
        if (text == CString(choice.entry))
            return choice.points;
    }
    return option.neutral;
}

} // namespace

int OptionPoints::Total(const CBaukostenDoc &document)
{
    // With "komplex" as geometry, "Flachdach" as roof and the rest neutral, the sum is 208 + 99 +
    // 11 * 100 = 1407.
    int total = 0;
    for (const Option &option : options())
        total += score(option, document.*option.text);
    return total;
}
