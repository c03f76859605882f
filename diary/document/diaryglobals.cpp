#include "diary/document/diaryglobals.h"

bool documentModified = false;
QMainWindow *mainWindow = nullptr;
VLXSpellChecker *spellChecker = nullptr;
const char DictionaryFileExtension[] = ".DIC";
const char AffixFileExtension[] = ".AFF";
