#pragma once

#include <QByteArray>
#include <QString>

// What tells whether a project file is still the one a document was opened from or last saved to: its size,
// its modification time and its first pages. Another program that writes or replaces the file changes one of
// them.
class ProjectFileState
{
public:
    // Not valid: no file was read.
    ProjectFileState() = default;
    // The state of the file at path now; not valid when it cannot be read.
    static ProjectFileState of(const QString &path);
    // The same of the file open as descriptor, which stays open.
    static ProjectFileState ofOpenFile(int descriptor);

    bool isValid() const { return m_valid; }
    bool operator==(const ProjectFileState &other) const;
    bool operator!=(const ProjectFileState &other) const { return !(*this == other); }

private:
    bool m_valid = false;
    qint64 m_size = 0;
    qint64 m_modified = 0; // nanoseconds
    QByteArray m_firstPages;
};
