#pragma once

#include "platform/mfc-core/cstring.h"
#include "platform/mfc-ui/cdataexchange.h"

#include <optional>

// The number a whole-number field's text stands for: an empty field counts as 0, so that the user can clear it
// to type anew; none for a text that is no whole number or one past what the file's 32-bit number holds.
// Below 0 too: a quantity may cancel another.
std::optional<int> WholeNumberIn(CString text);

// Exchange of a whole number with an edit whose every change recomputes the estimate. An empty field stays
// empty at 0. A text the field cannot hold is taken as nothing: one box names the field by `fieldName` and the
// numbers it takes, and the exchange fails with the focus in the field and the text as typed. The field widens
// to show every digit.
void DDX_WholeNumber(CDataExchange *pDX, UINT id, int &value, const CString &fieldName);
