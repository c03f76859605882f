#pragma once

#include <QString>

namespace platform::files {

// Names of files made from what users typed, such as a project's name, and whether two names reach one file.
class FileNames
{
public:
    // The text as part of a file's name: the characters no file name can hold, "/" and NUL, become "_", so that
    // the name stays one name in the folder it is meant for.
    static QString fromText(QString text);
    // The two names are one, or name one existing file (through a link or another spelling). Two names of files
    // that do not exist are two files, though QFileInfo finds them equal.
    static bool sameFile(const QString &first, const QString &second);
};

} // namespace platform::files
