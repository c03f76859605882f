#include "ramvero/documents/fieldrange.h"

#include "platform/mfc-core/carchiveexception.h"

#include <cmath>

namespace {

// NaN fails every comparison; infinity is no amount either.
bool within(double value, double low, double high)
{
    return std::isfinite(value) && value >= low && value <= high;
}

} // namespace

bool FieldRange::Amount(double value)
{
    return within(value, 0, largestAmount);
}

bool FieldRange::Percent(double value)
{
    return within(value, 0, 100);
}

bool FieldRange::TenthsOfPercent(double value)
{
    return within(value, 0, 1000);
}

bool FieldRange::Zone(double value)
{
    // Between two zones the fee table has no fee.
    return within(value, 0, 5) && value == std::trunc(value);
}

bool FieldRange::Box(double value)
{
    return value == 0 || value == 1;
}

bool FieldRange::BoxPair(double value)
{
    return value == -1 || value == 0 || value == 1;
}

void FieldRange::Check(bool holdable)
{
    if (!holdable)
        throw CArchiveException(CArchiveException::genericException);
}
