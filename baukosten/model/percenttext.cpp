/*
 * Turns percentages into whole-number text and reads them back from combo box text.
 */
#include "baukosten/model/percenttext.h"

#include "fees/roundtounit.h"
#include "platform/mfc-core/numbertext.h"

CString PercentText::Whole(double percent)
{
    CString text;
    text.Format("%.0f", RoundToUnit(percent));
    return text;
}

double PercentText::Parse(const CString &text)
{
    // The last two characters are dropped unseen: "5,0 %" becomes "5,0", then "5.0" for Atof.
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
