#pragma once

#include "platform/mfc-ui/cdataexchange.h"

// Exchange of a whole number of 0 or more with an edit whose every change recomputes the estimate:
// an empty field counts as 0 and stays empty, so that the user can clear it to type anew; any
// other text that is not a whole number gets the framework's message as before, a negative one
// the message for a positive whole number. The field takes no more digits than `largest` has.
void DDX_WholeNumber(CDataExchange *pDX, UINT id, int &value, int largest);
