#pragma once

#include "platform/mfc-core/cstring.h"

// Base rates of the quick estimate per m² of living area, in euros before region, options and VAT.
class BuildingRates
{
public:
    // The rate of one of the four building types; 0 for any other text, so that an unknown type
    // gives no building costs at all.
    static double PerSquareMetre(const CString &buildingType);
};
