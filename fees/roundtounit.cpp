#include "fees/roundtounit.h"

#include <cmath>

double RoundToUnit(double x)
{
    const double rounded = std::trunc(x + 0.5);
    // An integer conversion has no negative zero; -0.7 must give 0, not -0.
    return rounded == 0 ? 0.0 : rounded;
}
