#pragma once

#include <QString>

namespace platform::files {

// Names of files made from what users typed, such as a project's name.
class FileNames
{
public:
    // The text as part of a file's name: the characters no file name can hold, "/" and NUL, become "_", so that
    // the name stays one name in the folder it is meant for.
    static QString fromText(QString text);
};

} // namespace platform::files
