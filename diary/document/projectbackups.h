#pragma once

#include <QString>

#include <memory>

namespace platform::files {
class PendingFile;
}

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

    // The project file as a save finds it, kept under a name of its own beside it until the new file has taken its
    // place (replaceKeeping): a second name of the file where the file system allows it, else a copy read through
    // projectDescriptor, when open, so that the locks the process holds on the file last until then. Made in any
    // thread; none for a count of 0 or less. False with the system's reason where it cannot be written.
    static bool keepPrevious(const QString &projectPath, int projectDescriptor, int count,
                             std::shared_ptr<platform::files::PendingFile> *previous, QString *reason = nullptr);
    // Puts `file`, written in full beside its target, the project file (FileCopy::writeInto), in the project
    // file's place and keeps `count` generations, previous (keepPrevious) becoming generation 0. The backups move
    // only once the new file is on the disk and in place, so that a failure or a crash before leaves them as they
    // were, and one sync of the folder after them makes both last before it returns; a crash in between leaves
    // them as they were or moved one up. False with the system's reason, the file and the backups as they were,
    // when the new file cannot be synced or placed.
    static bool replaceKeeping(platform::files::PendingFile &file,
                               const std::shared_ptr<platform::files::PendingFile> &previous, int count,
                               QString *reason = nullptr);

    // The number of generations the user's settings keep.
    static int keptCount();

    // The newest backup that a save ended before moving it into place left under its writer's name takes its
    // place now, the others moving one up as that save would have moved them, where it is a whole database
    // other than the project file itself (the save then ended before replacing the file) and not in its place
    // already; otherwise it goes. The open of a file an ended diary held asks for it, and every save
    // (keepPrevious) before it keeps the file.
    static void placeUnplaced(const QString &projectPath, int count);

private:
    // Moves every generation one up, the oldest of count going; where one is missing, as moves that ended half-way
    // leave them, only those before it move, and none goes.
    static bool makeRoomForNewest(const QString &projectPath, int count, QString *reason = nullptr);
};
