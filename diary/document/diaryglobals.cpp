#include "diary/document/diaryglobals.h"

bool documentModified = false;
QMainWindow *mainWindow = nullptr;
