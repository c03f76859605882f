#pragma once

#include "platform/mfc-ui/cdataexchange.h"

// Exchange of a whole number with an edit whose every change recomputes the estimate: an empty
// field counts as 0 and stays empty, so that the user can clear it to type anew; any other text
// gets the framework's messages for a text that is no whole number and for one outside what the
// file's 32-bit number holds. Below 0 too: a quantity may cancel another. The field widens to
// show every digit.
void DDX_WholeNumber(CDataExchange *pDX, UINT id, int &value);
