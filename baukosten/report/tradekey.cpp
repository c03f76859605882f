/*
 * Holds a fixed table in which each trade and each group carries its share twice, as German text
 * with a decimal comma and as a fraction to calculate with. Neither form is derived from the
 * other, so a changed share has to be edited in both, and in its group as well. The trades of a
 * group add up to the group's share, and the groups to the whole: 0.522 + 0.318 + 0.16 = 1.
 */
#include "baukosten/report/tradekey.h"

const std::vector<TradeKey::Group> &TradeKey::Groups()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and callers share one copy. The order of the entries is also the order of the printed
    // rows.
    static const std::vector<Group> groups = {
        {"Rohbau",
         "52,2 %",
         0.522,
         {
             {"Baustelleneinrichtung", "Baustelleneinrichtung", "1,5 %", 0.015},
             {"Erdarbeiten", "Erdarbeiten", "3,1 %", 0.031},
             {"Maurerarbeiten", "Maurerarbeiten", "15,4 %", 0.154},
             {"Betonarbeiten", "Betonarbeiten", "17,5 %", 0.175},
             {"Naturstein-/ Werksteinarbeiten", "Natur- / Werksteinarbeiten", "1,1 %", 0.011},
             {"Zimmererarbeiten", "Zimmererarbeiten", "8,0 %", 0.08},
             {"Abdichtungsarbeiten", "Abdichtungsarbeiten", "1,1 %", 0.011},
             {"Dachdeckerarbeiten", "Dachdeckerarbeiten", "2,1 %", 0.021},
             {"Dachabdichtungsarbeiten", "Dachabdichtungsarbeiten", "1,1 %", 0.011},
             {"Klempnerarbeiten", "Klempnerarbeiten", "1,3 %", 0.013},
         }},
        {"Ausbau",
         "31,8 %",
         0.318,
         {
             {"Putzarbeiten", "Putzarbeiten", "6,0 %", 0.06},
             {"Fliesenarbeiten", "Fliesen- / Plattenarbeiten", "3,4 %", 0.034},
             {"Estricharbeiten", "Estricharbeiten", "1,2 %", 0.012},
             {"Tischlerarbeiten", "Tischlerarbeiten", "7,6 %", 0.076},
             {"Sonnenschutzarbeiten", "Sonnenschutzarbeiten", "1,0 %", 0.01},
             {"Schlosser- / Stahlbauarbeiten", "Schlosser- /Stahlbauarbeiten", "2,5 %", 0.025},
             {"Verglasungsarbeiten", "Verglasungsarbeiten", "3,3 %", 0.033},
             {"Malerarbeiten", "Malerarbeiten", "3,2 %", 0.032},
             {"Bodenbelagsarbeiten", "Bodenbelagsarbeiten", "2,2 %", 0.022},
             {"Trockenbauarbeiten", "Trockenbauarbeiten", "1,4 %", 0.014},
         }},
        {"Technik",
         "16,0 %",
         0.16,
         {
             {"Heizung und Warmwasser", "Heizung und Warmwasser", "6,5 %", 0.065},
             {"Gas, Wasser, Abwasser", "Gas, Wasser, Abwasser", "4,1 %", 0.041},
             {"Sanitärobjekte", "Sanitärobjekte", "2,4 %", 0.024},
             {"Elektroanlagen", "Elektroanlagen", "3,0 %", 0.03},
         }},
    };
    return groups;
}
