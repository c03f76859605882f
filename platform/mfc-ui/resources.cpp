/*
 * Answers lookups of program resources by numeric id from the one set of tables that Install puts
 * into a file-wide pointer. Strings missing there are taken from a built-in German table; the
 * other kinds have no fallback. Templates are handed out as pointers into the installed tables,
 * whereas pictures are made by the tables' callbacks at each call.
 */
#include "platform/mfc-ui/resources.h"

#include "platform/mfc-ui/afxres.h"

namespace {

// Borrowed, not owned: replacing the tables deletes nothing, and pointers already handed out still
// refer to the old ones.
const ResourceTables *installed = nullptr;

// The framework's texts in the German edition the programs were built with.
const QHash<UINT, QString> &frameworkStrings()
{
    static const QHash<UINT, QString> strings = {
        {AFX_IDS_ALLFILTER, QStringLiteral("Alle Dateien (*.*)")},
        {AFX_IDS_UNTITLED, QStringLiteral("Unbenannt")},
        {AFX_IDS_SAVEFILE, QStringLiteral("Speichern unter")},
        {AFX_IDS_OPENFILE, QStringLiteral("Öffnen")},
        {AFX_IDP_INVALID_FILENAME, QStringLiteral("Ungültiger Dateiname.")},
        {AFX_IDP_FAILED_TO_OPEN_DOC, QStringLiteral("Fehler beim Öffnen des Dokuments.")},
        {AFX_IDP_FAILED_TO_SAVE_DOC, QStringLiteral("Fehler beim Speichern des Dokuments.")},
        {AFX_IDP_ASK_TO_SAVE, QStringLiteral("Änderungen in %1 speichern?")},
        {AFX_IDP_FAILED_TO_CREATE_DOC, QStringLiteral("Fehler beim Erstellen eines leeren Dokuments.")},
        {AFX_IDP_FAILED_TO_START_PRINT, QStringLiteral("Der Druckauftrag konnte nicht gestartet werden.")},
        {AFX_IDP_UNREG_DONE, QStringLiteral("Die Registrierungseinträge wurden entfernt.")},
        {AFX_IDP_UNREG_FAILURE, QStringLiteral("Die Registrierungseinträge konnten nicht entfernt werden.")},
        {AFX_IDP_PARSE_INT, QStringLiteral("Geben Sie eine ganze Zahl ein.")},
        {AFX_IDP_PARSE_REAL, QStringLiteral("Geben Sie eine Zahl ein.")},
        {AFX_IDP_PARSE_INT_RANGE, QStringLiteral("Geben Sie eine ganze Zahl zwischen %1 und %2 ein.")},
        {AFX_IDP_PARSE_UINT, QStringLiteral("Geben Sie eine positive ganze Zahl ein.")},
    };
    return strings;
}

// Taking the table as a pointer to member lets one body serve hashes of different value types. The
// result points into the hash itself, so it holds only while that hash is left unchanged.
template <typename T>
const T *find(const QHash<UINT, T> ResourceTables::*table, UINT id)
{
    if (!installed)
        return nullptr;
    const auto found = (installed->*table).constFind(id);
    return found == (installed->*table).constEnd() ? nullptr : &found.value();
}

} // namespace

void Resources::Install(const ResourceTables *tables)
{
    installed = tables;
}

bool Resources::LoadString(UINT id, CString *text)
{
    const QString *found = find(&ResourceTables::strings, id);
    // The program's table comes first, so it can override a framework text by using the same id.
    // When both lack the id, *text keeps its old value.
    if (!found) {
        const auto framework = frameworkStrings().constFind(id);
        if (framework == frameworkStrings().constEnd())
            return false;
        found = &framework.value();
    }
    *text = CString(*found);
    return true;
}

CString Resources::String(UINT id)
{
    CString text;
    // The status can be dropped, since a failed lookup leaves text as it was constructed.
    LoadString(id, &text);
    return text;
}

QString Resources::QtString(UINT id)
{
    return String(id).ToQString();
}

const DialogTemplate *Resources::Dialog(UINT id)
{
    return find(&ResourceTables::dialogs, id);
}

const MenuTemplate *Resources::Menu(UINT id)
{
    return find(&ResourceTables::menus, id);
}

const AcceleratorTable *Resources::Accelerators(UINT id)
{
    return find(&ResourceTables::accelerators, id);
}

const ToolBarTemplate *Resources::ToolBar(UINT id)
{
    return find(&ResourceTables::toolBars, id);
}

QPixmap Resources::Bitmap(UINT id)
{
    // The callback is tested as well as the tables, because calling an empty std::function throws.
    return installed && installed->bitmap ? installed->bitmap(id) : QPixmap();
}

QIcon Resources::Icon(UINT id)
{
    return installed && installed->icon ? installed->icon(id) : QIcon();
}

bool Resources::Cursor(UINT id, QCursor *cursor)
{
    // The caller's cursor is replaced only when a shape is found.
    const Qt::CursorShape *shape = find(&ResourceTables::cursors, id);
    if (shape)
        *cursor = QCursor(*shape);
    return shape != nullptr;
}
