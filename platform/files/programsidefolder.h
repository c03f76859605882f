#pragma once

#include <QStandardPaths>
#include <QString>

namespace platform::files {

// Where a program writes what belongs in or beside its program folder (PDF output, the update checker's marks,
// generated scripts): that folder while it can be written; otherwise the user's folder of the same use, so that a
// suite installed where the user cannot write still works.
class ProgramSideFolder
{
public:
    // folder, made when missing, when it can be written; else the user's location fallback with subfolder
    // appended when one is given, made.
    static QString writable(const QString &folder, QStandardPaths::StandardLocation fallback,
                            const QString &subfolder = QString());
};

} // namespace platform::files
