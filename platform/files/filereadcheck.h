#pragma once

#include <QString>

namespace platform::files {

// Whether a file reads from its start to its end. SQLite reports a read that fails with an input/output error as
// a damaged database; reading the file itself tells the two apart.
class FileReadCheck
{
public:
    // The errno of the first read of the file open at descriptor that fails, through FileSystemCalls; 0 when it
    // reads to its end.
    static int errorReading(int descriptor);
    // The same of the file at path, opened for it; closing the descriptor ends the record locks this process holds
    // on the file.
    static int errorReading(const QString &path);
};

} // namespace platform::files
