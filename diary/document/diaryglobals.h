#pragma once

class QMainWindow;
class VLXSpellChecker;

// Unsaved changes of the open document: set by key presses and edits, cleared by a successful new, open
// and save of the document.
extern bool documentModified;

// The one main window, set by main() right after constructing it; null before and in tests. Boxes of the
// document and its neighbours use it as their parent.
extern QMainWindow *mainWindow;

// The one spell checker, made by the start-up when the language's dictionary pair exists; null otherwise,
// so every user tests it first.
extern VLXSpellChecker *spellChecker;

// Extensions of a dictionary pair beside its base path; the start-up's existence test and the checker use
// the same spelling, as file names are case-sensitive here.
extern const char DictionaryFileExtension[];
extern const char AffixFileExtension[];
