#pragma once

#include "platform/mfc-ui/accelerator.h"
#include "platform/mfc-ui/dialogtemplate.h"
#include "platform/mfc-ui/menuitem.h"
#include "platform/mfc-ui/toolbartemplate.h"

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>

#include <functional>

// A program's resources, kept as code: strings, dialog templates, menus, accelerator tables and
// toolbars by id, the pictures, drawn on demand, and the cursors as standard shapes.
struct ResourceTables {
    QHash<UINT, QString> strings;
    QHash<UINT, DialogTemplate> dialogs;
    QHash<UINT, MenuTemplate> menus;
    QHash<UINT, AcceleratorTable> accelerators;
    QHash<UINT, ToolBarTemplate> toolBars;
    std::function<QPixmap(UINT)> bitmap;
    std::function<QIcon(UINT)> icon;
    QHash<UINT, Qt::CursorShape> cursors;
};
