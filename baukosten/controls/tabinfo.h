#pragma once

#include "platform/mfc-core/cstring.h"
#include "platform/mfc-core/wintypes.h"

#include <QCursor>

#include <optional>

namespace MyTabCtrl {

// How the tab of one page looks and behaves: caption, colours, flashing, font, what a right click
// opens and the cursor over the tab. The page fills it when it joins a strip (FillTabInfo); the
// strip keeps the flash times and states in it.
struct TabInfo {
    TabInfo();

    CString strTitle = "Unknown";
    COLORREF crText;
    COLORREF crBack;
    bool bFlashText = false;
    int nFlashTextInterval = 1;  // tenths of a second
    COLORREF crFlashText;
    int nNextTextFlash = 0;  // tenths of a second of the steady clock
    bool bTextFlashState = false;
    bool bFlashBack = false;
    int nFlashBackInterval = 1;
    COLORREF crFlashBack;
    int nNextBackFlash = 0;
    bool bBackFlashState = false;
    CString strFaceName;
    bool bBold = false;
    bool bItalic = false;
    bool bUnderline = false;
    int nFontHeight;  // logical units; negative for the character height
    bool bOpenUrl = false;
    CString strUrl;
    CString strHelpTopic;
    std::optional<QCursor> hCursor;
};

} // namespace MyTabCtrl
