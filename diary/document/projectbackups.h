#pragma once

#include <QString>

// The numbered backups beside a project file P: "P.bak" is the newest (generation 0), then "P.01.bak" to
// "P.09.bak", then "P.10.bak" and on; a larger number is older.
class ProjectBackups
{
public:
    static QString fileName(const QString &projectPath, int generation);

    // Keeps `count` generations: drops the oldest, moves the others one up and copies the project file to
    // generation 0. Steps that fail are passed over; nothing happens for a count of 0 or less. True when
    // generation 0 now holds a copy of the project file.
    static bool rotate(const QString &projectPath, int count);
};
