#pragma once

#include "tests/platform/files/failingfilesystemcalls.h"
#include "tests/platform/files/withoutrootsfilerights.h"

#include <QString>

#include <memory>

namespace tests {

// A folder that refuses new content while it lives: on a full disk the first write fails with ENOSPC; without
// write permission the folder refuses new files, also to root (see WithoutRootsFileRights).
class UnwritableFolder
{
public:
    enum Cause { DiskFull, ReadOnly };

    UnwritableFolder(const QString &folder, Cause cause);
    ~UnwritableFolder();
    UnwritableFolder(const UnwritableFolder &) = delete;
    UnwritableFolder &operator=(const UnwritableFolder &) = delete;

    // False where root's rights could not be given up: the folder still takes files then.
    bool isEffective() const;
    // The system's reason of the failure, as a box names it.
    QString reason() const;
    // The column "cause" of a _data() table with a row for each cause.
    static void addCauseRows();

private:
    QString m_folder;
    Cause m_cause;
    std::unique_ptr<FailingFileSystemCalls> m_calls;
    std::unique_ptr<WithoutRootsFileRights> m_asUser;
};

} // namespace tests
