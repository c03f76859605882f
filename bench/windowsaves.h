#pragma once

#include <QString>

// The saves of the diary measured as the user waits for them, in the diary itself on the X display, watched by the
// window probe: each run a fresh process started with a generated project in folder, whose save command of the menu
// is timed until the window takes input again and what the save left for later on the window's thread has run,
// against cp + sync of the file in the same folder between the runs. Each save twice: as the first command after
// the open, and 1.5 s after the open, once the window has settled.
// where names the folder in the lines (" on a slow share"); empty for a local one.
namespace bench {

// The save in place, once earlier saves have made every backup a user's settings keep, so that each save timed
// rotates them all.
void measureSaveInPlace(const QString &folder, int reports, const QString &where = QString());

// Save as, its file dialog answered with a new name in another folder inside folder: the save from that answer on,
// and the dialog from the menu command until its name field takes input, against Qt's file dialog shown on the
// same file by an empty Qt Widgets app.
void measureSaveAs(const QString &folder, int reports, const QString &where = QString());

} // namespace bench
