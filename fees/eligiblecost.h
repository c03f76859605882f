#pragma once

// The eligible costs of an architect's fee from the costs of the building construction (KG 300)
// and of its technical installations (KG 400): installations count fully up to a quarter of the
// construction cost, beyond that by half; the sum is rounded to a whole unit.
double EligibleCost(double building, double installations);
