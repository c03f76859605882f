#pragma once

#include "platform/mfc-ui/cdataexchange.h"

// Exchange of a whole number with an edit whose every change recomputes the estimate: an empty
// field counts as 0 and stays empty, so that the user can clear it to type anew; any other text
// that is not a whole number gets the framework's message as before.
void DDX_WholeNumber(CDataExchange *pDX, UINT id, int &value);
