#pragma once

#include "diary/document/workingcopy.h"

#include <QString>

#include <optional>

// The note a document closed while its working copy's disk refused the edits leaves for the next open of its file:
// the working copy kept them, and that open tells the user of the close that could not save them, not of a crash.
// It lies in the user's data folder, as the working copy's disk refuses it.
class UnsavedCloseNote
{
public:
    // At that close: the working copy kept and why it could not be written. False where the user's folder refuses
    // the note too.
    static bool leave(const WorkingCopy &workingSet, const QString &workingCopy, const QString &reason);
    // At the next open of the file, which takes up the working copy: why that close could not save, where the note
    // names this working copy; none where there is no note or one of another copy. The note goes either way.
    static std::optional<QString> takeUp(const WorkingCopy &workingSet);
};
