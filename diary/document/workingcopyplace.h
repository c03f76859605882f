#pragma once

#include <QString>

// Where the working copy and the owner file of a project file lie: beside the file, or, where the file's folder
// is on a read-only medium, in a folder of the user's own named after the file's path, so that the next open of
// the file finds a working copy a crash left there.
class WorkingCopyPlace
{
public:
    // The path the working copy and the owner file are named after: path itself, or its stand-in in the user's
    // folder, whose folder is made.
    static QString ownedPath(const QString &path);
    // The working copy of path.
    static QString workingCopyOf(const QString &path);
};
