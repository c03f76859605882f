/*
 * Defines the menu bars, the keyboard shortcuts and the tool bar, which are tied together by
 * command ids: a menu entry, a key and a button with the same id start the same command. The menu
 * bars are put together from shared pieces, one bar for the main window without a document and one
 * for each of the four document types. A change to a piece therefore shows in every bar that uses
 * it.
 */
#include "ramvero/app/ramveroresources.h"

#include "platform/mfc-ui/afxres.h"
#include "ramvero/resource.h"

namespace {

using Item = MenuItem;

// The text after the tab is only a label. The key itself works through Accelerators(), so both
// have to be changed together, as with "Strg+K" and Qt::CTRL | Qt::Key_K for the sale.
QVector<MenuItem> newDocumentEntries()
{
    return {Item::Command(ID_FILE_NEW_BAUKOSTEN, "Baukostenüberschlag\tStrg+B"),
            Item::Command(ID_FILE_NEW_VERKAUF, "Verkauf\tStrg+K"),
            Item::Command(ID_FILE_NEW_VERMIETUNG, "Vermietung\tStrg+M"),
            Item::Command(ID_FILE_NEW_HONORAR, "Honorar HOAI\tStrg+H"),
            Item::Command(ID_FILE_OPEN, "Ö&ffnen...\tStrg+O"), Item::Separator()};
}

// The greyed entry holds the place of the recent files: as usual in MFC, the list starts at
// ID_FILE_MRU_FILE1 and stands in for this text once there are files to show.
QVector<MenuItem> closingEntries()
{
    return {Item::Command(ID_FILE_PRINT_SETUP, "Drucker&einrichtung..."), Item::Separator(),
            Item::Command(ID_FILE_MRU_FILE1, "Letzte Datei").Grayed(), Item::Separator(),
            Item::Command(ID_APP_EXIT, "&Beenden\tAlt+F4")};
}

MenuItem fileMenu(bool withDocument)
{
    QVector<MenuItem> entries = newDocumentEntries();
    // Saving, exporting and printing are offered only with a document. The block begins after the
    // separator that ends the first entries and has none at its own end, so the printer setup
    // follows the print preview directly in one group.
    if (withDocument) {
        entries << Item::Command(ID_FILE_SAVE, "S&peichern\tStrg+S") << Item::Command(ID_FILE_SAVE_AS, "Speichern &unter...")
                << Item::Command(ID_FILE_CLOSE, "Aktives Dokument schließen\tStrg+F4") << Item::Separator()
                << Item::Popup("Exportieren", {Item::Command(ID_EXPORT_RTF, "RichText- Format"),
                                               Item::Command(ID_EXPORT_TAB, "TAB-TXT- Format")})
                << Item::Separator() << Item::Command(ID_FILE_PRINT, "&Drucken...\tStrg+P")
                << Item::Command(ID_FILE_PRINT_PREVIEW, "Druckvorschau\tStrg+A");
    }
    entries << closingEntries();
    return Item::Popup("&Datei", entries);
}

MenuItem optionsMenu()
{
    return Item::Popup("&Optionen", {Item::Command(ID_BAUPREISINDEX, "Baupreisindex"),
                                     Item::Command(ID_VOREINSTELLUNGEN, "Voreinstellungen"),
                                     Item::Command(ID_WAEHRUNG, "Währung")});
}

MenuItem viewMenu()
{
    return Item::Popup("&Ansicht", {Item::Command(ID_VIEW_TOOLBAR, "&Symbolleiste"),
                                    Item::Command(ID_VIEW_STATUS_BAR, "S&tatusleiste")});
}

MenuItem windowMenu()
{
    return Item::Popup("&Fenster", {Item::Command(ID_WINDOW_CASCADE, "Über&lappend"),
                                    Item::Command(ID_WINDOW_TILE_HORZ, "&Nebeneinander"),
                                    Item::Command(ID_WINDOW_ARRANGE, "&Symbole anordnen")});
}

// The help entries of a menu, before the about entry.
MenuItem helpMenu(const QVector<MenuItem> &helpEntries)
{
    // Works on a copy, so the caller's list of help entries is left as it was.
    QVector<MenuItem> entries = helpEntries;
    entries << Item::Separator() << Item::Command(ID_APP_ABOUT, "Inf&o über Kalkuvo...");
    return Item::Popup("&?", entries);
}

// Differs from the main window's bar by the full file menu, the window menu and the help entries
// handed in.
MenuTemplate documentMenu(const QVector<MenuItem> &helpEntries)
{
    return {fileMenu(true), optionsMenu(), viewMenu(), windowMenu(), helpMenu(helpEntries)};
}

} // namespace

QHash<UINT, MenuTemplate> RamveroResources::Menus()
{
    const Item feeHelp = Item::Command(ID_HILFE_HONORAR, "Hilfe - Honorar");
    const Item costHelp = Item::Command(ID_HILFE_BAUKOSTEN, "Hilfe - Baukosten");
    // The bar of the main window offers both help pages, as no document type is chosen yet; the
    // others offer one each.
    return {
        {IDR_MAINFRAME, {fileMenu(false), optionsMenu(), viewMenu(), helpMenu({feeHelp, costHelp})}},
        {IDR_BAUKOSTEN, documentMenu({costHelp})},
        // The sale and rental entries open the cost help page too.
        {IDR_VERKAUF, documentMenu({Item::Command(ID_HILFE_BAUKOSTEN, "Hilfe - Verkauf")})},
        {IDR_VERMIETUNG, documentMenu({Item::Command(ID_HILFE_BAUKOSTEN, "Hilfe - Vermietung")})},
        {IDR_HONORAR, documentMenu({feeHelp})},
    };
}

QHash<UINT, AcceleratorTable> RamveroResources::Accelerators()
{
    // The single table belongs to the main window, and no document type has one of its own. Ctrl+A
    // opens the print preview here and does not select all. Return starts the calculation, a
    // command that no menu lists and that the tool bar offers too.
    return {{IDR_MAINFRAME,
             {{Qt::CTRL | Qt::Key_A, ID_FILE_PRINT_PREVIEW},
              {Qt::CTRL | Qt::Key_B, ID_FILE_NEW_BAUKOSTEN},
              {Qt::CTRL | Qt::Key_H, ID_FILE_NEW_HONORAR},
              {Qt::CTRL | Qt::Key_K, ID_FILE_NEW_VERKAUF},
              {Qt::CTRL | Qt::Key_M, ID_FILE_NEW_VERMIETUNG},
              {Qt::CTRL | Qt::Key_O, ID_FILE_OPEN},
              {Qt::CTRL | Qt::Key_P, ID_FILE_PRINT},
              {Qt::CTRL | Qt::Key_S, ID_FILE_SAVE},
              {Qt::Key_F6, ID_NEXT_PANE},
              {Qt::SHIFT | Qt::Key_F6, ID_PREV_PANE},
              {Qt::Key_Return, ID_BERECHNEN}}}};
}

QHash<UINT, ToolBarTemplate> RamveroResources::ToolBars()
{
    // The size is that of one button picture. As usual in MFC, pictures are matched to buttons by
    // order without counting separators: ID_BERECHNEN is the eleventh entry but takes the ninth
    // picture. A button added or moved here needs the same change in the picture strip.
    return {{IDR_MAINFRAME,
             {QSize(16, 15),
              {ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_SEPARATOR, ID_FILE_NEW_BAUKOSTEN,
               ID_FILE_NEW_VERKAUF, ID_FILE_NEW_VERMIETUNG, ID_FILE_NEW_HONORAR, ID_SEPARATOR, ID_BERECHNEN,
               ID_SEPARATOR, ID_APP_ABOUT}}}};
}
