#pragma once

#include <QString>

// The path of the running program file, whose folder is the program folder with the files
// installed beside it. Tests point it at a program file in a fixture folder.
class ModuleFileName
{
public:
    static QString Path();
    // The folder: the path up to, not including, its last separator.
    static QString Folder();
    // Replaces the program file's path; an empty path restores the real one.
    static void Redirect(const QString &path);
};
