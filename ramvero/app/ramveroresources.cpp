/*
 * Gathers the resource parts, which the other members build, into one table set that all callers
 * share.
 */
#include "ramvero/app/ramveroresources.h"

#include "ramvero/resource.h"

const ResourceTables &RamveroResources::Tables()
{
    // Built at the first call and kept, so the returned reference stays valid until the program
    // ends.
    static const ResourceTables tables = [] {
        ResourceTables made;
        made.strings = Strings();
        made.menus = Menus();
        made.accelerators = Accelerators();
        made.toolBars = ToolBars();
        made.dialogs = Dialogs();
        // An id that both sets held would end up with the option dialog.
        made.dialogs.insert(OptionDialogs());
        made.bitmap = &RamveroResources::Bitmap;
        made.icon = &RamveroResources::Icon;
        made.cursors = {{IDC_HELPCURSOR, Qt::WhatsThisCursor}};
        return made;
    }();
    return tables;
}
