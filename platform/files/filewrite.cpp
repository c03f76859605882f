/*
 * Puts a byte array in a target's place; the chain stops at the first failure, so replaceTarget
 * follows only a successful write.
 */
#include "platform/files/filewrite.h"

namespace platform::files {

bool FileWrite::replace(const QString &target, const QByteArray &content, QString *reason, PendingFile::Sync sync)
{
    PendingFile file(target);
    return file.open(PendingFile::Unnamed, reason) && file.write(content.constData(), size_t(content.size()), reason)
           && file.replaceTarget(reason, sync);
}

} // namespace platform::files
