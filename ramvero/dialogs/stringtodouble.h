#pragma once

#include "platform/mfc-core/cstring.h"

// The number texts of the option dialogs. Localized texts are the German way: full stops between
// groups of digits and a decimal comma; the others are the C library's, with a decimal point.

// Localized: every '.' is dropped and the first ',' read as the decimal point. The longest leading
// number counts; a text without one gives 0.
double StringToDouble(const CString &text, bool localized);
// "%f"; localized with a decimal comma, without trailing zeros and without a comma left bare:
// 1.91 gives "1,91", 2.0 "2", 1000000.5 "1000000,5" (no grouping).
CString DoubleToString(double value, bool localized);
