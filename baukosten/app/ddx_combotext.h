#pragma once

#include "platform/mfc-core/cstring.h"
#include "platform/mfc-ui/cdataexchange.h"

// Exchange with an editable combo box: saving takes the selected entry's text, else the typed
// text; loading selects the first entry that begins with the text (ignoring case), adds the text
// when none does (in order for a sorted list), and clears the selection for an empty text.
void DDX_ComboText(CDataExchange *pDX, UINT id, CString &value);
