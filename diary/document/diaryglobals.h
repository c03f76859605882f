#pragma once

class QMainWindow;

// Unsaved changes of the open document: set by key presses and edits, cleared by a successful new, open
// and save of the document.
extern bool documentModified;

// The one main window, set by main() right after constructing it; null before and in tests. Boxes of the
// document and its neighbours use it as their parent.
extern QMainWindow *mainWindow;
