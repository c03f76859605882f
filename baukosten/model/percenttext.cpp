#include "baukosten/model/percenttext.h"

#include "platform/mfc-core/numbertext.h"

double PercentText::Parse(const CString &text)
{
    CString number = text.Left(text.GetLength() - 2);
    const int comma = number.Find(',');
    if (text.GetLength() < 3 || comma < 0)
        return NumberText::Atof(text);
    number.SetAt(comma, '.');
    return NumberText::Atof(number);
}
