#pragma once

// The rounding of every calculated amount: x + 0.5 truncated toward zero, so halves round up for
// positive values and toward zero for negative ones (-2.5 gives -2). Kept in double precision, so
// values beyond the 32-bit range still round to a whole number.
double RoundToUnit(double x);
