#pragma once

#include "platform/files/ownerfile.h"

#include <QString>

#include <optional>

// The working set of a project file: the working copy the document works on and the files that go with it, all
// named here, and what a working copy found there means. It lies beside the file, or, where the file's folder is
// on a read-only medium or the user may not write it, in a folder of the user's cache named after the file's path,
// so that the next open of the file finds a working copy a crash left there.
class WorkingCopy
{
public:
    explicit WorkingCopy(const QString &projectFile);

    const QString &projectFile() const { return m_projectFile; }
    // The path the working copy and the owner file are named after: the project file itself, or its stand-in in
    // the user's cache.
    const QString &ownedPath() const { return m_ownedPath; }
    // The working copy.
    QString path() const;
    // SQLite's journal of the working copy.
    QString sqliteJournal() const { return sqliteJournalOf(path()); }
    // The fields the report being edited held unsubmitted, kept beside the working copy for a crash.
    QString fieldJournal() const { return fieldJournalOf(path()); }
    // Where those fields are kept while the working copy's disk refuses them: in the user's data folder, named
    // after the file's path, so that the next open of the file finds them.
    QString fieldJournalInUserFolder() const;
    // The one of the two an open takes up: the one in the user's folder where there is one, as it is written only
    // while the disk refuses the one beside, else the one beside.
    QString fieldJournalTakenUp() const;
    // The note that the file was closed while the working copy's disk refused its edits, kept beside those fields
    // in the user's data folder, since that disk refuses it too.
    QString unsavedCloseNote() const;
    // A name beside the working copy under which a damaged one is kept: neither a file nor its journal holds it yet.
    QString setAsideName() const;
    // The working copy lies in the user's cache, not beside the file.
    bool inUserCache() const { return !m_cacheFolder.isEmpty(); }
    // Makes the folder in the user's cache where the working copy lies there; false where it cannot be made.
    bool makePlace() const;

    enum class Verdict {
        // No working copy, and no other diary holds the file.
        None,
        // The copy the document of this process works on (ownWorkingCopy).
        Own,
        // A running diary holds it: its owner file names one that works or has gone silent, the working copy is
        // marked alive by another (markedByRunning), or another process locks it.
        HeldByRunning,
        // A working copy that no running diary holds: a crash's leftover, with the edits it never saved.
        LeftByEnded,
    };
    // ownWorkingCopy: the working copy of this process's open document, "" for none. Asks for the locks of other
    // processes only on a copy that is not this one's, whose own locks asking would end.
    Verdict verdict(const QString &ownWorkingCopy) const;
    // The diary other than this process that marks the working copy as the one it works on, whether or not the
    // owner file beside the file stands: a running process of this computer, or one of another computer whose mark
    // was written within the last AliveForSeconds by the file server's own times. None where no such diary does.
    std::optional<platform::files::OwnerFile::Owner> markedByRunning() const;
    // How long another computer's mark counts: a few of its refreshes, however late the share shows them.
    static const int AliveForSeconds;
    // The working copy lies here, and neither the owner file nor a mark stands: a crash's leftover, or the copy of
    // a running diary whose two files a tool removed at once, which that diary writes again at its next look.
    bool liesUnnamed() const;
    // Where the working copy lies unnamed, waits up to NamedAgainWithinSeconds for a running diary to name it again,
    // off the window's thread: what the user types or clicks meanwhile waits for the wait's end.
    void awaitNaming() const;
    static const int NamedAgainWithinSeconds;

    // Removes what diaries of this computer that ended left in the working copy's folder (their unfinished files
    // and owner files), and that folder itself where it is in the user's cache and left empty.
    void removeLeftovers() const;

    // The journal SQLite keeps beside a database file.
    static QString sqliteJournalOf(const QString &database);
    // The crash journal of the typed fields beside a working copy, also one set aside.
    static QString fieldJournalOf(const QString &workingCopy);

private:
    // The name in the user's data folder that what is kept there is named after.
    QString nameInUserFolder() const;

    QString m_projectFile;
    QString m_ownedPath;
    // The folder in the user's cache the working copy lies in; "" beside the file.
    QString m_cacheFolder;
};
