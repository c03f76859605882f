/*
 * Supplies the fixed table behind the quantity checks of the detail calculator. Each row ties an
 * int member of the document to its two bounds, the texts for a missing, too low or too high
 * value, and the tip with its key. The table only describes the checks: the member is held as a
 * pointer to member, so a caller applies it to a document to read the value and does the comparing
 * itself.
 */
#include "baukosten/model/detailquantities.h"

#include "baukosten/model/cbaukostendoc.h"

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference or pointers to its rows.
const std::vector<DetailQuantities::Quantity> &DetailQuantities::All()
{
    using D = CBaukostenDoc;
    // Rows are filled by position, so a field added to or moved within Quantity must be changed in
    // each row too. Baugrube with 20 and 1000 accepts both of these values; 19 is too low and 1001
    // too high. Decken has INT_MIN as its lower bound, and no int is smaller, so its two null
    // texts are not reached by a test for value < lowest. Giving it a real lower bound means
    // supplying both texts as well.
    static const std::vector<Quantity> quantities = {
        {&D::m_nBgMenge, "+ Baugrube\n", 20, 1000,
         "+ Baugrube:\tMenge zu niedrig\n", " Die Mengenangabe der Baugrube ist wahrscheinlich zu niedrig!",
         "+ Baugrube:\tMenge zu hoch\n", " Die Mengenangabe der Baugrube ist wahrscheinlich zu hoch!",
         " Bitte klicken Sie im Register \"Baugrube\" auf den Text \"Menge\".\n"
         " Ermitteln Sie das Volumen der Baugrube und geben Sie das Ergebnis ein.",
         "BgMenge"},
        {&D::m_nGrMenge, "+ Gründung\n", 40, 250,
         "+ Gründung:\tMenge zu niedrig\n", " Die Mengenangabe der Gründung ist wahrscheinlich zu niedrig!",
         "+ Gründung:\tMenge zu hoch\n", " Die Mengenangabe der Gründung ist wahrscheinlich zu hoch!",
         " Klicken Sie jetzt bitte im Register \"Gründung\" auf den Text \"Menge\".\n"
         " Nun ermitteln Sie die Gründungsfläche und tragen das Ergebnis ein.",
         "GrMenge"},
        {&D::m_nAwMenge, "+ Außenwände\n", 50, 600,
         "+ Außenwände:\tMenge zu niedrig\n", " Die Mengenangabe der Außenwände ist wahrscheinlich zu niedrig!",
         "+ Außenwände:\tMenge zu hoch\n", " Die Mengenangabe der Außenwände ist wahrscheinlich zu hoch!",
         " Bitte klicken Sie im Register \"Außenwände\" auf den Text \"Menge\".\n"
         " Nach Ermittlung der Außenwandfläche tragen Sie bitte das Ergebnis ein.",
         "AwMenge"},
        {&D::m_nIwMenge, "+ Innenwände\n", 20, 600,
         "+ Innenwände:\tMenge zu niedrig\n", " Die Mengenangabe der Innenwände ist wahrscheinlich zu niedrig!",
         "+ Innenwände:\tMenge zu hoch\n", " Die Mengenangabe der Innenwände ist wahrscheinlich zu hoch!",
         " Klicken Sie nun bitte im Register \"Innenwände\" auf den Text \"Menge\".\n"
         " Jetzt ermitteln Sie die Innenwandfläche und geben diese ein.",
         "IwMenge"},
        {&D::m_nDeMenge, "+ Decken\n", noLowerBound, 400,
         nullptr, nullptr,
         "+ Decken:\tMenge zu hoch\n", " Die Mengenangabe der Decken ist wahrscheinlich zu hoch!",
         " Bitte klicken Sie im Register \"Decken\" auf den Text \"Menge\".\n"
         " Nach Ermittlung der Deckenfläche tragen Sie bitte das Ergebnis ein.",
         "DeMenge"},
        {&D::m_nDaMenge, "+ Dächer\n", 40, 400,
         "+ Dächer:\tMenge zu niedrig\n", " Die Mengenangabe der Dächer ist wahrscheinlich zu niedrig!",
         "+ Dächer:\tMenge zu hoch\n", " Die Mengenangabe der Dächer ist wahrscheinlich zu hoch!",
         " Klicken Sie jetzt bitte im Register \"Dächer\" auf den Text \"Menge\".\n"
         " Nun ermitteln Sie die Dachfläche und geben das Ergebnis ein.",
         "DaMenge"},
        {&D::m_nTeMenge, "+ Technik\n", 40, 400,
         "+ Technik:\tMenge zu niedrig\n", " Die Mengenangabe der Technik ist wahrscheinlich zu niedrig!",
         "+ Technik:\tMenge zu hoch\n", " Die Mengenangabe der Technik ist wahrscheinlich zu hoch!",
         " Bitte klicken Sie im Register \"Technik\" auf den Text \"Menge\". Sie\n"
         " ermitteln jetzt die Bruttogrundfläche (BGF). Tragen Sie das Ergebnis ein.",
         "TeMenge"},
    };
    return quantities;
}
