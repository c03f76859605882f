#include "baukosten/model/percenttext.h"

#include "platform/mfc-core/numbertext.h"

double PercentText::Parse(const CString &text)
{
    if (text.GetLength() >= 3) {
        CString number = text.Left(text.GetLength() - 2);
        const int comma = number.Find(',');
        if (comma >= 0) {
            number.SetAt(comma, '.');
            return NumberText::Atof(number);
        }
    }
    return NumberText::Atof(text);
}
