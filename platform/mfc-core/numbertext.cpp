/*
 * Writes and reads numbers with a decimal point, through CString::Format and the C library's
 * locale-taking functions.
 */
#include "platform/mfc-core/numbertext.h"

#include "platform/mfc-core/classiclocale.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

CString NumberText::FormatFixed(double value)
{
    CString text;
    text.Format("%f", value);
    return text;
}

double NumberText::Atof(const CString &text)
{
    return strtod_l(text.GetString(), nullptr, ClassicLocale::handle());
}

long NumberText::Atol(const CString &text)
{
    const long long value = strtoll_l(text.GetString(), nullptr, 10, ClassicLocale::handle());
    // Clamped by hand because long has 64 bits on some platforms: 3000000000 becomes 2147483647.
    return static_cast<long>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}
