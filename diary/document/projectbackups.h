#pragma once

#include <QString>

// The numbered backups beside a project file P: "P.bak" is the newest (generation 0), then "P.01.bak" to
// "P.09.bak", then "P.10.bak" and on; a larger number is older.
class ProjectBackups
{
public:
    static QString fileName(const QString &projectPath, int generation);

    // Keeps `count` generations: drops the oldest, moves the others one up and makes generation 0 a second
    // name of the project file where the file system allows it (a copy elsewhere), so the project file must
    // then be replaced, never written in place. Nothing happens for a count of 0 or less. Stops at the first
    // step that fails and returns false with the system's reason; every backup is a whole file all the same.
    static bool rotate(const QString &projectPath, int count, QString *reason = nullptr);
};
