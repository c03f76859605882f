/*
 * Converts between doubles and number texts, swapping German separators for the C form around the
 * NumberText calls.
 */
#include "ramvero/dialogs/stringtodouble.h"

#include "platform/mfc-core/numbertext.h"

double StringToDouble(const CString &text, bool localized)
{
    if (!localized)
        return NumberText::Atof(text);
    CString plain = text;
    // Full stops go first, so that the point put in for the comma survives: "1.234,5" becomes
    // "1234,5", then "1234.5".
    plain.Replace(CString("."), CString());
    const int comma = plain.Find(',');
    if (comma >= 0)
        plain.SetAt(comma, '.');
    return NumberText::Atof(plain);
}

CString DoubleToString(double value, bool localized)
{
    CString text = NumberText::FormatFixed(value);
    if (!localized)
        return text;
    const int point = text.Find('.');
    if (point < 0)
        return text;
    text.SetAt(point, ',');
    // The comma stops the zeros from being cut into the whole part.
    while (text.Right(1) == "0")
        text.Delete(text.GetLength() - 1);
    // "2,000000" has become "2," by now and ends as "2".
    if (text.Right(1) == ",")
        text.Delete(text.GetLength() - 1);
    return text;
}
