/*
 * Presents one SQLite file that reads from the project file at first and is switched to the
 * working copy underneath the connection. A VFS derived from the system's looks up the main
 * databases it opens in a table of paths, which an UnwrittenWorkingCopy enters on construction and
 * leaves on destruction; files not found there go to the system's VFS. The first write, or lock
 * above shared, calls takeUp, which waits for the copy, opens it and drops the project file. A
 * failure there lasts, and reads fail from then on too. The object must therefore exist before its
 * connection opens the path.
 */
#include "diary/document/unwrittenworkingcopy.h"

#include <QFile>
#include <QHash>

#include <cstdlib>
#include <cstring>
#include <mutex>

#include <sqlite3.h>

namespace {

const char UnwrittenVfsName[] = "werklog-unwritten";
// SQLite's own sector size where a file does not say.
const int DefaultSectorSize = 4096;

// Found once and kept: the VFS registered below is a copy of this one and hands its work back to
// it, so both must go on meaning the same VFS.
sqlite3_vfs *systemVfs()
{
    static sqlite3_vfs *const vfs = sqlite3_vfs_find(nullptr);
    return vfs;
}

// The working copies being written, by the full path SQLite opens them by.
std::mutex unwrittenMutex;
QHash<QByteArray, UnwrittenWorkingCopy *> &unwrittenCopies()
{
    static QHash<QByteArray, UnwrittenWorkingCopy *> copies;
    return copies;
}

// The table's key must equal, byte for byte, the name SQLite passes to xOpen. The derived VFS
// keeps the system's xFullPathname, so both come from the same function. Empty where the path
// cannot be resolved.
QByteArray fullPathname(const QString &path)
{
    sqlite3_vfs *system = systemVfs();
    QByteArray full(system->mxPathname + 1, '\0');
    if (system->xFullPathname(system, QFile::encodeName(path).constData(), full.size(), full.data()) != SQLITE_OK)
        return QByteArray();
    full.truncate(int(std::strlen(full.constData())));
    return full;
}

// Zeroed, so that pMethods is null until xOpen sets it, which is how closeFile tells an opened
// file from bare memory. Null when memory runs out.
sqlite3_file *newFile()
{
    return static_cast<sqlite3_file *>(std::calloc(1, size_t(systemVfs()->szOsFile)));
}

// Clears the caller's pointer too, so that a second call does nothing and readable() no longer
// picks the file.
void closeFile(sqlite3_file *&file)
{
    if (!file)
        return;
    if (file->pMethods)
        file->pMethods->xClose(file);
    std::free(file);
    file = nullptr;
}

} // namespace

// The connection's file: laid over the memory SQLite gives it, its first member what SQLite knows of a file.
class UnwrittenFile
{
public:
    // Must stay first: SQLite holds a pointer to this member, and of() casts it back to the whole
    // object.
    sqlite3_file base;
    // Null once the UnwrittenWorkingCopy is destroyed while SQLite still has the file open, so it
    // is checked before use.
    UnwrittenWorkingCopy *owner;
    // The working copy's name as SQLite gave it, which stays valid while the file is open.
    sqlite3_filename name;
    int flags;
    // Read while the copy is written; the working copy once taken up.
    sqlite3_file *project;
    sqlite3_filename projectName;
    sqlite3_file *copy;
    // The lock SQLite believes it holds while there is no copy, at most shared; takeUp then takes
    // it on the copy for real.
    int lockLevel;
    bool failed;

    static int open(sqlite3_vfs *vfs, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags);
    static const sqlite3_io_methods Methods;

    bool takeUp()
    {
        // Asked before failed: the owner's destructor sets failed even on a file that already
        // works on its copy, and that file must go on working.
        if (copy)
            return true;
        // The order matters: the lock is tried only on a complete copy, so a copy that failed is
        // not reported as held elsewhere.
        if (failed || !owner || !owner->m_copied() || !owner->lock()) {
            fail();
            return false;
        }
        sqlite3_vfs *system = systemVfs();
        copy = newFile();
        int outFlags = 0;
        if (!copy || system->xOpen(system, name, copy, flags, &outFlags) != SQLITE_OK
            || (lockLevel >= SQLITE_LOCK_SHARED && copy->pMethods->xLock(copy, SQLITE_LOCK_SHARED) != SQLITE_OK)) {
            closeFile(copy);
            fail();
            return false;
        }
        // Only now that the copy is open and holds the lock SQLite counts on may the project file
        // go: this tells the owner, after which the project's content may change.
        releaseProject();
        return true;
    }

    void fail()
    {
        failed = true;
        releaseProject();
    }

    void releaseProject()
    {
        if (!project)
            return;
        closeFile(project);
        // Freed after the file is closed, since SQLite's file may refer to its name as long as it
        // is open.
        sqlite3_free_filename(projectName);
        projectName = nullptr;
        if (owner)
            owner->release();
    }

private:
    static UnwrittenFile *of(sqlite3_file *file) { return reinterpret_cast<UnwrittenFile *>(file); }
    // The file to work on for what must not touch the project file; null when there is none.
    static sqlite3_file *writable(sqlite3_file *file) { return of(file)->takeUp() ? of(file)->copy : nullptr; }
    // The file to read from.
    static sqlite3_file *readable(sqlite3_file *file) { return of(file)->copy ? of(file)->copy : of(file)->project; }

    static int close(sqlite3_file *file)
    {
        UnwrittenFile *unwritten = of(file);
        closeFile(unwritten->copy);
        unwritten->releaseProject();
        // SQLite reuses or frees this memory after closing, so the owner must not reach for it in
        // takeUp or its destructor.
        if (unwritten->owner)
            unwritten->owner->m_file = nullptr;
        return SQLITE_OK;
    }
    static int read(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset)
    {
        sqlite3_file *from = readable(file);
        return from ? from->pMethods->xRead(from, buffer, amount, offset) : SQLITE_IOERR_READ;
    }
    static int write(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset)
    {
        sqlite3_file *to = writable(file);
        return to ? to->pMethods->xWrite(to, buffer, amount, offset) : SQLITE_IOERR_WRITE;
    }
    static int truncate(sqlite3_file *file, sqlite3_int64 size)
    {
        sqlite3_file *to = writable(file);
        return to ? to->pMethods->xTruncate(to, size) : SQLITE_IOERR_TRUNCATE;
    }
    static int sync(sqlite3_file *file, int flags)
    {
        sqlite3_file *to = writable(file);
        return to ? to->pMethods->xSync(to, flags) : SQLITE_IOERR_FSYNC;
    }
    static int fileSize(sqlite3_file *file, sqlite3_int64 *size)
    {
        sqlite3_file *from = readable(file);
        return from ? from->pMethods->xFileSize(from, size) : SQLITE_IOERR_FSTAT;
    }
    // Reading needs no lock of the project file, which the copy's transaction holds; a write waits for the copy.
    static int lock(sqlite3_file *file, int level)
    {
        UnwrittenFile *unwritten = of(file);
        if (!unwritten->copy && level <= SQLITE_LOCK_SHARED) {
            if (unwritten->failed)
                return SQLITE_IOERR_LOCK;
            unwritten->lockLevel = level;
            return SQLITE_OK;
        }
        // A write transaction shows the path: SQLite asks for shared (1), which is only noted
        // above, then for reserved (2), which comes here. takeUp opens the copy and takes shared
        // on it, and reserved follows on the same file.
        sqlite3_file *to = writable(file);
        return to ? to->pMethods->xLock(to, level) : SQLITE_IOERR_LOCK;
    }
    static int unlock(sqlite3_file *file, int level)
    {
        UnwrittenFile *unwritten = of(file);
        if (unwritten->copy)
            return unwritten->copy->pMethods->xUnlock(unwritten->copy, level);
        // Nothing was locked on disk, so only the noted level drops; after an unlock to none (0),
        // takeUp takes no shared lock on the copy.
        unwritten->lockLevel = level;
        return SQLITE_OK;
    }
    static int checkReservedLock(sqlite3_file *file, int *reserved)
    {
        UnwrittenFile *unwritten = of(file);
        if (unwritten->copy)
            return unwritten->copy->pMethods->xCheckReservedLock(unwritten->copy, reserved);
        *reserved = 0;
        return SQLITE_OK;
    }
    static int fileControl(sqlite3_file *file, int operation, void *argument)
    {
        UnwrittenFile *unwritten = of(file);
        if (unwritten->copy)
            return unwritten->copy->pMethods->xFileControl(unwritten->copy, operation, argument);
        // Not yet named, the working copy has not moved; what else a file is told concerns writes, which take it
        // up first.
        if (operation == SQLITE_FCNTL_HAS_MOVED) {
            *static_cast<int *>(argument) = 0;
            return SQLITE_OK;
        }
        return SQLITE_NOTFOUND;
    }
    static int sectorSize(sqlite3_file *file)
    {
        sqlite3_file *from = readable(file);
        return from ? from->pMethods->xSectorSize(from) : DefaultSectorSize;
    }
    static int deviceCharacteristics(sqlite3_file *file)
    {
        sqlite3_file *from = readable(file);
        return from ? from->pMethods->xDeviceCharacteristics(from) : 0;
    }
};

// Version 1: no shared memory and no memory mapping, neither of which a working copy uses.
const sqlite3_io_methods UnwrittenFile::Methods = {
    1,
    &UnwrittenFile::close,
    &UnwrittenFile::read,
    &UnwrittenFile::write,
    &UnwrittenFile::truncate,
    &UnwrittenFile::sync,
    &UnwrittenFile::fileSize,
    &UnwrittenFile::lock,
    &UnwrittenFile::unlock,
    &UnwrittenFile::checkReservedLock,
    &UnwrittenFile::fileControl,
    &UnwrittenFile::sectorSize,
    &UnwrittenFile::deviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

int UnwrittenFile::open(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    sqlite3_vfs *system = systemVfs();
    UnwrittenWorkingCopy *owner = nullptr;
    // The name is null for temporary files, and a journal does not carry the main database flag,
    // so neither is looked up.
    if (name && (flags & SQLITE_OPEN_MAIN_DB)) {
        const std::lock_guard<std::mutex> locked(unwrittenMutex);
        owner = unwrittenCopies().value(QByteArray(name));
    }
    // Everything else, the journal included, is the system's as it is.
    if (!owner)
        return system->xOpen(system, name, file, flags, outFlags);
    // Opened once; a second connection would find nothing to work on.
    if (owner->m_file)
        return SQLITE_CANTOPEN;

    auto *unwritten = reinterpret_cast<UnwrittenFile *>(file);
    // Leaves pMethods null if the open fails below, which tells SQLite that there is nothing to
    // close.
    std::memset(unwritten, 0, sizeof(UnwrittenFile));
    // The system's xOpen may look for URI parameters behind the name of a main database, so a
    // plain string would not do; this builds the layout SQLite expects.
    unwritten->projectName = sqlite3_create_filename(owner->m_projectFile.constData(), "", "", 0, nullptr);
    unwritten->project = newFile();
    int projectFlags = 0;
    if (!unwritten->projectName || !unwritten->project
        || system->xOpen(system, unwritten->projectName, unwritten->project,
                         SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_READONLY, &projectFlags)
               != SQLITE_OK) {
        closeFile(unwritten->project);
        sqlite3_free_filename(unwritten->projectName);
        return SQLITE_CANTOPEN;
    }
    unwritten->owner = owner;
    unwritten->name = name;
    unwritten->flags = flags;
    unwritten->base.pMethods = &Methods;
    owner->m_file = unwritten;
    // The file is written to once the copy is complete.
    if (outFlags)
        *outFlags = flags & ~SQLITE_OPEN_READONLY;
    return SQLITE_OK;
}

namespace {

sqlite3_vfs *unwrittenVfs()
{
    static sqlite3_vfs *const vfs = [] {
        static sqlite3_vfs registered = *systemVfs();
        registered.zName = UnwrittenVfsName;
        // SQLite allocates this much for whatever is opened through this VFS, and a journal is
        // laid out there by the system's own xOpen: the larger of the two sizes fits both.
        registered.szOsFile = qMax(registered.szOsFile, int(sizeof(UnwrittenFile)));
        registered.xOpen = &UnwrittenFile::open;
        registered.pNext = nullptr;
        // The zero keeps the system's VFS the default, so other connections are not affected.
        sqlite3_vfs_register(&registered, 0);
        return &registered;
    }();
    return vfs;
}

} // namespace

UnwrittenWorkingCopy::UnwrittenWorkingCopy(const QString &workingCopy, const QString &projectFile,
                                           std::function<bool()> copied, std::function<bool()> lock,
                                           std::function<void()> released)
    : m_name(fullPathname(workingCopy))
    , m_projectFile(fullPathname(projectFile))
    , m_copied(std::move(copied))
    , m_lock(std::move(lock))
    , m_released(std::move(released))
{
    unwrittenVfs();
    const std::lock_guard<std::mutex> locked(unwrittenMutex);
    unwrittenCopies().insert(m_name, this);
}

UnwrittenWorkingCopy::~UnwrittenWorkingCopy()
{
    {
        const std::lock_guard<std::mutex> locked(unwrittenMutex);
        unwrittenCopies().remove(m_name);
    }
    if (m_file) {
        // Cut off first: fail() then does not call back into this object, and SQLite's later close
        // finds no owner. The release below tells the callback instead, unless it was told
        // already.
        m_file->owner = nullptr;
        m_file->fail();
    }
    release();
}

bool UnwrittenWorkingCopy::lock()
{
    // Without a lock function the copy counts as free to take.
    m_heldElsewhere = m_lock && !m_lock();
    return !m_heldElsewhere;
}

void UnwrittenWorkingCopy::release()
{
    if (m_releaseTold)
        return;
    // Set before the call, so that a callback leading back here does not run twice.
    m_releaseTold = true;
    if (m_released)
        m_released();
}

QByteArray UnwrittenWorkingCopy::vfs()
{
    return unwrittenVfs()->zName;
}

bool UnwrittenWorkingCopy::takeUp()
{
    // With no connection open there is no file to switch: the copy is still awaited and locked,
    // and the project is released whether or not that succeeds.
    if (!m_file) {
        const bool takenUp = m_copied() && lock();
        release();
        return takenUp;
    }
    return m_file->takeUp();
}
