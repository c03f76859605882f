#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// What tells whether a project file is still the one a document was opened from or last saved to: which file
// bears the name, its size and modification time, those of its write-ahead log, and, where read, its first pages.
// Another program that writes or replaces the file, or commits into its log, changes one of them.
class ProjectFileState
{
public:
    // Not valid: no file was looked at.
    ProjectFileState() = default;
    // The state of the file at path now, without its pages; not valid, with the system's error number, when it
    // cannot be looked at.
    static ProjectFileState of(const QString &path);
    // The same with its first pages, read through descriptor where it is open on the file that bears the name.
    static ProjectFileState of(const QString &path, int descriptor);

    bool isValid() const { return m_looked && m_error == 0; }
    // The errno of a failed look or read; 0 otherwise.
    int error() const { return m_error; }
    // The first pages count where both states have them.
    bool operator==(const ProjectFileState &other) const;
    bool operator!=(const ProjectFileState &other) const { return !(*this == other); }

private:
    struct Entry {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        qint64 size = 0;
        qint64 modified = 0; // nanoseconds
        bool operator==(const Entry &other) const;
    };
    static Entry entryOf(const QString &path, int *error);

    bool m_looked = false;
    int m_error = 0;
    Entry m_file;
    Entry m_log;
    bool m_pagesRead = false;
    QByteArray m_firstPages;
};
