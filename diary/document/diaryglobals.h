#pragma once

#include <QString>

class QMainWindow;
class VLXSpellChecker;

// Unsaved changes of the open document: set by key presses and edits, cleared by a successful new, open
// and save of the document.
extern bool documentModified;

// The order of the two company lists (1 persons involved, 2 trades and companies) last chosen in their table
// views: a column name of table `company` and a Qt::SortOrder. The company list printout sorts by them.
extern QString companySortField1;
extern QString companySortField2;
extern int companySortOrder1;
extern int companySortOrder2;

// The one main window, set by main() right after constructing it; null before and in tests. Boxes of the
// document and its neighbours use it as their parent.
extern QMainWindow *mainWindow;

// The one spell checker, made by the start-up when the language's dictionary pair exists; null otherwise,
// so every user tests it first.
extern VLXSpellChecker *spellChecker;

// The user interface is German; set by the start-up for the German languages before the main window exists,
// whose constructor reads it.
extern bool germanUiFlag;
// Sets germanUiFlag; true.
bool setGermanUiFlag();

// Extensions of a dictionary pair beside its base path; the start-up's existence test and the checker use
// the same spelling, as file names are case-sensitive here.
extern const char DictionaryFileExtension[];
extern const char AffixFileExtension[];
