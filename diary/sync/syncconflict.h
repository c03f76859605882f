#pragma once

class QDateTime;

// How a local document and its Dropbox copy stand towards their last synchronisation, from the three
// last-modified times compared to the millisecond.
class SyncConflict
{
public:
    enum Kind {
        None,              // at most one side changed since the synchronisation, and neither went back
        LocalWentBack,     // the local file is older than the synchronisation (a backup was restored)
        DropboxWentBack,   // the Dropbox copy is older than the synchronisation (an old version was uploaded)
        BothChanged,       // both changed since the synchronisation
    };

    // The first that holds of: local earlier than lastSync, dropbox earlier than lastSync, both later.
    static Kind find(const QDateTime &local, const QDateTime &dropbox, const QDateTime &lastSync);
};
