#pragma once

#include "platform/mfc-core/cstring.h"
#include "platform/mfc-ui/resourcetables.h"

#include <QCursor>

// The resources of the running program, looked up by id; strings the program lacks come from the
// framework's own German table.
class Resources
{
public:
    // The program's tables; they must outlive every lookup. nullptr removes them.
    static void Install(const ResourceTables *tables);

    static bool LoadString(UINT id, CString *text);
    // The string, or an empty text when there is none.
    static CString String(UINT id);
    static QString QtString(UINT id);
    // Each returns null (or an empty value) when the program has no such resource.
    static const DialogTemplate *Dialog(UINT id);
    static const MenuTemplate *Menu(UINT id);
    static const AcceleratorTable *Accelerators(UINT id);
    static const ToolBarTemplate *ToolBar(UINT id);
    static QPixmap Bitmap(UINT id);
    static QIcon Icon(UINT id);
    static bool Cursor(UINT id, QCursor *cursor);
};
