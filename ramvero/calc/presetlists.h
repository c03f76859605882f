#pragma once

#include "platform/mfc-core/carray.h"

class CSettings;

// The two value lists of the price presets that the calculations read.
namespace PresetLists {

// The eight cost-factor prices ("memi"), in the order of the cost-factor markers.
CArray<double> CostFactorPrices(const CSettings &settings);
// The maintenance costs per m² HNF ("instandhaltung"); the rental calculation uses the first.
CArray<double> MaintenancePrices(const CSettings &settings);

} // namespace PresetLists
