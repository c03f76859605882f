#pragma once

// The use types with a price edit of their own, by their exact names in the presets, in the
// order of the edits 1102 to 1122 (the page's row labels read the same).
namespace UseTypeNames {

inline constexpr int count = 21;
inline constexpr const char *names[count] = {
    "Einfamilienhaus", "Mehrfamilienhaus", "Reihenhaus", "Wohnetagenhaus",   "Büroraum",   "Geschäft / Laden",
    "Verbrauchermarkt", "Gaststätte",      "Praxis / Labor", "Hotel",        "Schule",     "Kindergarten",
    "Sporthalle",       "Bibliothek",      "Lagerhalle",     "Werkhalle",    "Produktionshalle", "Wohnheim",
    "Altenheim",        "Pflegeheim",      "Krankenhaus"};

} // namespace UseTypeNames
