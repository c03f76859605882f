/*
 * Looks up a region's name and cost factor by its index in a fixed table.
 */
#include "baukosten/model/regiontable.h"

namespace {

struct Entry {
    const char *name;
    double factor;
};

// The row number is the region's index, so inserting a row shifts those after it, and Count must
// grow with the table.
const Entry regions[RegionTable::Count] = {
    {"Durchschnitt", 1.00},
    {"Baden-Württemberg", 1.07},
    {"Bayern", 1.08},
    {"Berlin", 1.02},
    {"Bremen", 1.01},
    {"Brandenburg", 1.00},
    {"Hamburg", 1.06},
    {"Hessen", 1.04},
    {"Mecklenburg-Vorpommern", 0.96},
    {"Niedersachsen", 1.02},
    {"Nordrhein-Westfalen", 1.03},
    {"Rheinland-Pfalz", 1.03},
    {"Saarland", 1.00},
    {"Sachsen", 0.98},
    {"Sachsen-Anhalt", 0.98},
    {"Schleswig-Holstein", 1.00},
    {"Thüringen", 0.98},
};

} // namespace

RegionTable::Region RegionTable::At(int index)
{
    const Entry &entry = index >= 0 && index < Count ? regions[index] : regions[0];
    return {CString(entry.name), entry.factor};
}
