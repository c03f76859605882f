#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// A working copy that a connection opens while another thread is still writing it, so that the open reads and
// shows the project instead of waiting for the copy. Until the copy is complete the connection reads the pages
// from the project file itself, which the copy's read transaction keeps as it is copied; then it works on the
// working copy, which holds the same pages. Whatever would change or lock the file for writing waits for the copy
// first. Only a copy of the file's bytes as they lie qualifies, not one written through SQLite's backup.
class UnwrittenWorkingCopy
{
public:
    // copied waits for the copy and answers whether it is complete; lock takes the working copy for this process
    // before the connection works on it, false where another holds it; released is called once the connection
    // reads no more from the project file, after which its content may change.
    UnwrittenWorkingCopy(const QString &workingCopy, const QString &projectFile, std::function<bool()> copied,
                         std::function<bool()> lock, std::function<void()> released);
    // The connection must have closed or taken up the copy by now.
    ~UnwrittenWorkingCopy();
    UnwrittenWorkingCopy(const UnwrittenWorkingCopy &) = delete;
    UnwrittenWorkingCopy &operator=(const UnwrittenWorkingCopy &) = delete;

    // The SQLite VFS (the URI parameter "vfs") through which a connection opens the working copy.
    static QByteArray vfs();
    // Waits for the copy, and the connection works on it from now on. False when the copy failed or another
    // process holds it: the connection then fails whatever it reads or writes. A write takes it up first.
    bool takeUp();
    // The working copy was found held by another process.
    bool isHeldElsewhere() const { return m_heldElsewhere; }

private:
    friend class UnwrittenFile;

    // Tells released, once.
    void release();
    // Takes the working copy for this process: false where another holds it.
    bool lock();

    QByteArray m_name;
    QByteArray m_projectFile;
    std::function<bool()> m_copied;
    std::function<bool()> m_lock;
    std::function<void()> m_released;
    bool m_heldElsewhere = false;
    bool m_releaseTold = false;
    // The connection's file once it is open.
    class UnwrittenFile *m_file = nullptr;
};
