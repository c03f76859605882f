/*
 * Weighs installation costs against construction: 100000 and 45000 count as 100000 + 25000 +
 * 10000, giving 135000.
 */
#include "fees/eligiblecost.h"

#include "fees/roundtounit.h"

double EligibleCost(double building, double installations)
{
    const double quarter = 0.25 * building;
    const double counted = installations <= quarter ? installations : quarter + 0.5 * (installations - quarter);
    return RoundToUnit(building + counted);
}
