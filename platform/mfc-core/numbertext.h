#pragma once

#include "platform/mfc-core/cstring.h"

// Numbers as the C library writes and reads them in the "C" locale (a decimal point), whatever
// the process locale is.
class NumberText
{
public:
    // printf "%f": optional '-', the integer digits, '.', six decimals.
    static CString FormatFixed(double value);
    // atof: the longest leading number after white space; 0 when there is none ("12,5" gives 12).
    static double Atof(const CString &text);
    // atol: the longest leading whole number after white space, 0 when there is none; clamped to
    // the 32-bit range as the calculators' long is.
    static long Atol(const CString &text);
};
