/*
 * Gathers the program's resource tables into one structure, built on the first call and handed out
 * by reference afterwards. Pictures go in as functions rather than finished images, so each is
 * drawn when it is asked for.
 */
#include "baukosten/app/baukostenresources.h"

#include "baukosten/resource.h"

const ResourceTables &BaukostenResources::Tables()
{
    static const ResourceTables tables = [] {
        ResourceTables made;
        made.strings = Strings();
        made.menus = Menus();
        made.accelerators = Accelerators();
        made.toolBars = ToolBars();
        made.dialogs = Dialogs();
        made.bitmap = &BaukostenResources::Bitmap;
        made.icon = &BaukostenResources::Icon;
        made.cursors = {{IDC_CURSOR_HILFE, Qt::WhatsThisCursor},
                        {IDC_CURSOR_TAB, Qt::PointingHandCursor},
                        {IDC_CURSOR_LINK, Qt::PointingHandCursor}};
        return made;
    }();
    return tables;
}
