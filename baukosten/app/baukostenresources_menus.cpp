/*
 * Supplies the main window's menu, keyboard shortcuts and toolbar, each as a table with a single
 * entry under IDR_MAINFRAME. The three share their command ids, so a menu item, a key and a button
 * with the same id end in the same handler.
 */
#include "baukosten/app/baukostenresources.h"

#include "baukosten/resource.h"
#include "platform/mfc-ui/afxres.h"

namespace {

using Item = MenuItem;

} // namespace

QHash<UINT, MenuTemplate> BaukostenResources::Menus()
{
    // The part after the tab is just the shortcut's label; the key itself works through
    // Accelerators(), so a changed shortcut has to be changed in both places.
    const MenuTemplate main = {
        Item::Popup("&Datei", {Item::Command(ID_FILE_NEW, "&Neu\tStrg+N"),
                               Item::Command(ID_FILE_OPEN, "Ö&ffnen...\tStrg+O"),
                               Item::Command(ID_FILE_SAVE, "S&peichern\tStrg+S"),
                               Item::Command(ID_FILE_SAVE_AS, "Speichern &unter..."), Item::Separator(),
                               Item::Command(ID_FILE_PRINT_SETUP, "Drucker&einrichtung..."), Item::Separator(),
                               Item::Command(ID_FILE_MRU_FILE1, "Letzte Datei").Grayed(), Item::Separator(),
                               Item::Command(ID_APP_EXIT, "&Beenden")}),
        Item::Popup("&Seitenansicht", {Item::Command(ID_VORSCHAU_SCHNELL, "&Schnellrechner"),
                                       Item::Command(ID_VORSCHAU_DETAIL, "&Detailrechner")}),
        Item::Popup("D&rucken", {Item::Command(ID_DRUCKEN_SCHNELL, "&Schnellrechner..."),
                                 Item::Command(ID_DRUCKEN_DETAIL, "&Detailrechner...")}),
        Item::Popup("&Ansicht", {Item::Command(ID_VIEW_TOOLBAR, "&Symbolleiste"),
                                 Item::Command(ID_VIEW_STATUS_BAR, "S&tatusleiste")}),
        Item::Popup("&Optionen", {Item::Command(ID_EINSTELLUNGEN, "&Einstellungen")}),
        Item::Popup("&?", {Item::Command(ID_HILFE, "Hilfe..."), Item::Separator(),
                           Item::Command(ID_APP_ABOUT, "&Info über Baukosten...")}),
    };
    return {{IDR_MAINFRAME, main}};
}

// Ctrl+P sends ID_FILE_PRINT itself and not one of the two calculator commands, so it does not
// choose which calculator is printed.
QHash<UINT, AcceleratorTable> BaukostenResources::Accelerators()
{
    // The edit controls keep their own editing keys.
    return {{IDR_MAINFRAME,
             {{Qt::CTRL | Qt::Key_N, ID_FILE_NEW},
              {Qt::CTRL | Qt::Key_O, ID_FILE_OPEN},
              {Qt::CTRL | Qt::Key_S, ID_FILE_SAVE},
              {Qt::CTRL | Qt::Key_P, ID_FILE_PRINT},
              {Qt::Key_F6, ID_NEXT_PANE},
              {Qt::SHIFT | Qt::Key_F6, ID_PREV_PANE}}}};
}

// The nine buttons take their pictures by position from toolbarStrip(), where separators have no
// entry. A button added, removed or moved here needs the same change there, and the size must stay
// that of one picture in the strip.
QHash<UINT, ToolBarTemplate> BaukostenResources::ToolBars()
{
    return {{IDR_MAINFRAME,
             {QSize(16, 15),
              {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, ID_VORSCHAU_SCHNELL, ID_DIREKTDRUCK_SCHNELL,
               ID_SEPARATOR, ID_VORSCHAU_DETAIL, ID_DIREKTDRUCK_DETAIL, ID_SEPARATOR, ID_EINSTELLUNGEN, ID_SEPARATOR,
               ID_HILFE}}}};
}
