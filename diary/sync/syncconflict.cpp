/*
 * Compares two file times with the last synchronisation; a time equal to it counts as unchanged,
 * so three equal times give None.
 */
#include "diary/sync/syncconflict.h"

#include <QDateTime>

SyncConflict::Kind SyncConflict::find(const QDateTime &local, const QDateTime &dropbox, const QDateTime &lastSync)
{
    if (local < lastSync)
        return LocalWentBack;
    if (dropbox < lastSync)
        return DropboxWentBack;
    if (local > lastSync && dropbox > lastSync)
        return BothChanged;
    return None;
}
