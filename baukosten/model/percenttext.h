#pragma once

#include "platform/mfc-core/cstring.h"

// The broker's and notary's percentages as their combo boxes hold them: "5,0 %"; and the whole per cents the
// factor texts and the plausibility check show.
class PercentText
{
public:
    // A percentage rounded to a whole number (halves up), as large as it is: numbers from a file or an edit may
    // lie far beyond the range of an int.
    static CString Whole(double percent);

    // The number before the blank and the percent sign, with its decimal comma: "5,0 %" gives
    // 5.0. The boxes are editable, so any text may come: one too short to hold the ending or
    // without a comma before it is read from its start as it stands ("5 %" gives 5, "abc" 0).
    static double Parse(const CString &text);
};
