#pragma once

#include "platform/files/pendingfile.h"

#include <QByteArray>
#include <QString>

namespace platform::files {

// Whole files written as FileCopy::replace puts a copy in place: the content goes into a new file beside the
// target (see PendingFile), is synced to the disk (as far as `sync` asks) and renamed over the target. A failure
// leaves the target as it was and the system's reason in `reason`.
class FileWrite
{
public:
    static bool replace(const QString &target, const QByteArray &content, QString *reason = nullptr,
                        PendingFile::Sync sync = PendingFile::SyncDataAndFolder);
};

} // namespace platform::files
