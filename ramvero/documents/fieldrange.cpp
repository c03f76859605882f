#include "ramvero/documents/fieldrange.h"

#include "platform/mfc-core/carchiveexception.h"
#include "ramvero/controls/cnumedit.h"

#include <cmath>

CString FieldRange::Shown(double value)
{
    // Whole numbers of up to 18 digits are shown whole, larger ones with an exponent.
    if (std::fabs(value) < 1e18 && value == std::trunc(value))
        return CNumEdit::FormatWhole(value);
    CString text;
    text.Format("%g", value);
    return text;
}

void FieldRange::Check(const std::vector<Named> &numbers)
{
    for (const Named &number : numbers)
        Check(number.field, *number.value);
}

void FieldRange::Check(const char *field, double value)
{
    if (!CNumEdit::Holds(value))
        throw CArchiveException(CString(field), Shown(value));
}
