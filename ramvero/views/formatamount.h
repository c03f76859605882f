#pragma once

#include "platform/mfc-core/cstring.h"

// An amount as the result pages and the export show it: full stops between groups of three
// digits, and with decimals > 0 a comma and that many decimals, cut rather than rounded
// (12.999 gives "12" and "12,99"). The six decimals of printf "%f" come first, so values between
// -1 and 0 give "-0".
CString FormatAmount(double value, int decimals);
