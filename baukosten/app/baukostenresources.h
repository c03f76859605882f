#pragma once

#include "platform/mfc-ui/resourcetables.h"

// The estimator's resources: string table, menu, accelerators, toolbar, dialogs, pages and
// pictures.
class BaukostenResources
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
    // The quick calculator page and its dialog; the detail calculator's come with its pages.
    static DialogTemplate SchnellPage();
    static DialogTemplate SchnellErgebnis();
    static QPixmap Bitmap(UINT id);
    static QIcon Icon(UINT id);
};
