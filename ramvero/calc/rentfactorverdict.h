#pragma once

#include "platform/mfc-core/cstring.h"

// The verdict on a rounded rent factor, completing the sentence "Ihr Vorhaben ist bei einem Faktor
// von <factor>": factors of 6 and below or above 25 are taken for implausible inputs.
CString RentFactorVerdict(double rentFactor);
