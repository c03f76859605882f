/*
 * Looks the building type up by its exact text in a fixed table of euro rates; a text spelt
 * differently from its entry gets 0.
 */
#include "baukosten/model/buildingrates.h"

namespace {

struct Rate {
    const char *buildingType;
    double euros;
};

const Rate rates[] = {
    {"Einfamilienhaus", 990.12969},
    {"Doppelhaus", 930.13668},
    {"Reihenhaus", 702.00207},
    {"Mehrfamilienhaus", 861.49701},
};

} // namespace

double BuildingRates::PerSquareMetre(const CString &buildingType)
{
    for (const Rate &rate : rates) {
        if (buildingType == CString(rate.buildingType))
            return rate.euros;
    }
    return 0.0;
}
