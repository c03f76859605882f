#include "baukosten/app/baukostenresources.h"

#include "platform/mfc-ui/afxres.h"

DialogTemplate BaukostenResources::DetailPage()
{
    // The cost-group strip, the tip line and the icons of this page come with the detail calculator.
    DialogTemplate dialog;
    dialog.cx = 336;
    dialog.cy = 241;
    dialog.style = WS_CHILD;
    dialog.fontName = QStringLiteral("MS Sans Serif");
    dialog.fontPointSize = 8;
    return dialog;
}
