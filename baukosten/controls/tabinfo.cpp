/*
 * Gives a new tab record its defaults from the system: button colours for the normal state, grey
 * text on highlight for the flash, and face and height of the stock GUI font.
 */
#include "baukosten/controls/tabinfo.h"

#include "platform/gdi/cfont.h"
#include "platform/mfc-ui/syscolor.h"

namespace MyTabCtrl {

namespace {

LOGFONT defaultGuiFont()
{
    LOGFONT font;
    CFont::FromHandle(GetStockObject(DEFAULT_GUI_FONT))->GetLogFont(&font);
    return font;
}

} // namespace

TabInfo::TabInfo()
    : crText(GetSysColor(COLOR_BTNTEXT)), crBack(GetSysColor(COLOR_BTNFACE)), crFlashText(GetSysColor(COLOR_GRAYTEXT)),
      crFlashBack(GetSysColor(COLOR_BTNHIGHLIGHT))
{
    const LOGFONT font = defaultGuiFont();
    strFaceName = CString(font.lfFaceName);
    nFontHeight = font.lfHeight;
}

} // namespace MyTabCtrl
