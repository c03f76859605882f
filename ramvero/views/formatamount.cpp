#include "ramvero/views/formatamount.h"

#include "platform/mfc-core/numbertext.h"

CString FormatAmount(double value, int decimals)
{
    const CString fixed = NumberText::FormatFixed(value);
    const int point = fixed.Find('.');
    CString integer = point < 0 ? fixed : fixed.Left(point);
    CString fraction = point < 0 ? CString() : fixed.Mid(point + 1);

    const int firstDigit = integer.Left(1) == "-" ? 1 : 0;
    for (int position = integer.GetLength() - 3; position > firstDigit; position -= 3)
        integer.Insert(position, ".");

    if (decimals <= 0)
        return integer;
    while (fraction.GetLength() < decimals)
        fraction += '0';
    return integer + ',' + fraction.Left(decimals);
}
