/*
 * Gives the shared state of the program its starting values: no unsaved change, no window, no
 * spell checker, and both company lists sorted by category.
 */
#include "diary/document/diaryglobals.h"

bool documentModified = false;
QString companySortField1 = QStringLiteral("category");
QString companySortField2 = QStringLiteral("category");
// 0 is Qt::AscendingOrder.
int companySortOrder1 = 0;
int companySortOrder2 = 0;
QMainWindow *mainWindow = nullptr;
VLXSpellChecker *spellChecker = nullptr;
bool germanUiFlag = false;
const char DictionaryFileExtension[] = ".DIC";
const char AffixFileExtension[] = ".AFF";

bool setGermanUiFlag()
{
    germanUiFlag = true;
    return true;
}
