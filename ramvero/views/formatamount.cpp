#include "ramvero/views/formatamount.h"

#include "platform/mfc-core/numbertext.h"

#include <cmath>
#include <string>

namespace {

// Adds one to the last digit of a string of digits, carrying to the left.
void incrementDigits(std::string &digits)
{
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

CString FormatAmount(double value, int decimals)
{
    const size_t places = size_t(std::max(decimals, 0));
    const std::string fixed = NumberText::FormatFixed(std::fabs(value)).Bytes().toStdString();
    const size_t point = fixed.find('.');
    std::string integer = fixed.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : fixed.substr(point + 1);
    fraction.resize(std::max(fraction.size(), places + 1), '0');

    // Halves round away from zero: the sign is put back afterwards.
    std::string digits = integer + fraction.substr(0, places);
    if (fraction[places] >= '5')
        incrementDigits(digits);
    integer = digits.substr(0, digits.size() - places);
    fraction = digits.substr(digits.size() - places);

    for (size_t position = integer.size(); position > 3; position -= 3)
        integer.insert(position - 3, 1, '.');
    // A value that rounds to zero has no sign.
    const bool negative = value < 0 && digits.find_first_not_of('0') != std::string::npos;
    std::string text = (negative ? "-" : "") + integer;
    if (places > 0)
        text += ',' + fraction;
    return CString(text.c_str());
}
