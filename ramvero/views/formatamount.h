#pragma once

#include "platform/mfc-core/cstring.h"

// An amount as the result pages and the export show it: full stops between groups of three
// digits, and with decimals > 0 a comma and that many decimals. The six decimals of printf "%f"
// are rounded to the places shown, halves away from zero (12.995 gives "13" and "13,00", -1.4799
// gives "-1,48"); a value that rounds to zero shows no minus sign.
CString FormatAmount(double value, int decimals);
