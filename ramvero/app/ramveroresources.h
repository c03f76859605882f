#pragma once

#include "platform/mfc-ui/resourcetables.h"

// The calculator's resources: string table, menus, accelerators, toolbar, dialogs and pictures.
class RamveroResources
{
public:
    static const ResourceTables &Tables();
    // The program's picture drawn at a size: its windows' icon, and the desktop's.
    static QPixmap ProgramPicture(int size);

private:
    static QHash<UINT, QString> Strings();
    static QHash<UINT, MenuTemplate> Menus();
    static QHash<UINT, AcceleratorTable> Accelerators();
    static QHash<UINT, ToolBarTemplate> ToolBars();
    static QHash<UINT, DialogTemplate> Dialogs();
    // The preferences pages, the currency and the building price index dialogs.
    static QHash<UINT, DialogTemplate> OptionDialogs();
    // The input forms.
    static DialogTemplate BaukostenForm();
    static DialogTemplate HonorarForm();
    static DialogTemplate VerkaufForm();
    static DialogTemplate VermietungForm();
    static QPixmap Bitmap(UINT id);
    static QIcon Icon(UINT id);
};
