/*
 * Picks single value lists out of the presets, so that the calculations need not deal with the
 * other lists.
 */
#include "ramvero/calc/presetlists.h"

#include "ramvero/app/csettings.h"

namespace {

struct Sonstiges {
    CStringArray aussenflNamen, kunstwNamen, abbruchkostNamen;
    CArray<double> aussenfl, kunstw, abbruchkost, memi, instandhaltung;
};

// The settings hand out all eight lists in one call, so each accessor reads everything and keeps
// one.
Sonstiges sonstigesOf(const CSettings &settings)
{
    Sonstiges s;
    settings.GetSonstiges(s.aussenflNamen, s.aussenfl, s.kunstwNamen, s.kunstw, s.abbruchkostNamen, s.abbruchkost,
                          s.memi, s.instandhaltung);
    return s;
}

} // namespace

CArray<double> PresetLists::CostFactorPrices(const CSettings &settings)
{
    return sonstigesOf(settings).memi;
}

CArray<double> PresetLists::MaintenancePrices(const CSettings &settings)
{
    return sonstigesOf(settings).instandhaltung;
}
