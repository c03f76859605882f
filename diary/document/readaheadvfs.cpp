#include "diary/document/readaheadvfs.h"

#include <QtGlobal>

#include <array>
#include <cstring>
#include <memory>
#include <mutex>

#include <sqlite3.h>

namespace {

const char ReadAheadLockingName[] = "werklog-readahead";
const char ReadAheadLocklessName[] = "werklog-readahead-none";
// Large enough that a share's calls count for little, small enough that the blocks of tables interleaved in the
// file are not read many times over.
constexpr int ReadAheadBlockSize = 256 * 1024;
constexpr int ReadAheadBlocksKept = 16;

struct ReadAheadBlock {
    sqlite3_int64 start = -1;
    // The bytes of it the file holds: fewer in the block the file ends in.
    sqlite3_int64 length = 0;
    std::unique_ptr<char[]> bytes;
    // When the block was last used, counted in reads: the least recent one is read over next.
    unsigned lastUse = 0;
};

// Laid over the memory SQLite gives a file: what SQLite knows of a file first, the system's file right after it.
struct ReadAheadFile {
    sqlite3_file base;
    sqlite3_file *system;
    std::array<ReadAheadBlock, ReadAheadBlocksKept> *blocks;
    unsigned uses;

    static ReadAheadFile *of(sqlite3_file *file) { return reinterpret_cast<ReadAheadFile *>(file); }

    // What was read is forgotten once the file may have changed: written to, or its lock let go.
    void forget()
    {
        if (!blocks)
            return;
        for (ReadAheadBlock &block : *blocks)
            block.start = -1;
    }

    // The block at start, read once; null where it cannot be read.
    const ReadAheadBlock *blockAt(sqlite3_int64 start)
    {
        ReadAheadBlock *replaced = &blocks->front();
        for (ReadAheadBlock &block : *blocks) {
            if (block.start == start) {
                block.lastUse = ++uses;
                return &block;
            }
            if (block.start < 0 || block.lastUse < replaced->lastUse)
                replaced = &block;
        }
        if (!replaced->bytes)
            replaced->bytes.reset(new char[ReadAheadBlockSize]);
        replaced->start = -1;
        replaced->length = ReadAheadBlockSize;
        const int read = system->pMethods->xRead(system, replaced->bytes.get(), ReadAheadBlockSize, start);
        if (read == SQLITE_IOERR_SHORT_READ) {
            sqlite3_int64 size = 0;
            if (system->pMethods->xFileSize(system, &size) != SQLITE_OK)
                return nullptr;
            replaced->length = qBound(sqlite3_int64(0), size - start, sqlite3_int64(ReadAheadBlockSize));
        } else if (read != SQLITE_OK) {
            return nullptr;
        }
        replaced->start = start;
        replaced->lastUse = ++uses;
        return replaced;
    }

    static int close(sqlite3_file *file)
    {
        ReadAheadFile *readAhead = of(file);
        delete readAhead->blocks;
        readAhead->blocks = nullptr;
        return readAhead->system->pMethods->xClose(readAhead->system);
    }
    static int read(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset)
    {
        ReadAheadFile *readAhead = of(file);
        const sqlite3_int64 start = offset - offset % ReadAheadBlockSize;
        if (offset + amount <= start + ReadAheadBlockSize) {
            const ReadAheadBlock *block = readAhead->blockAt(start);
            if (block && offset + amount <= start + block->length) {
                std::memcpy(buffer, block->bytes.get() + (offset - start), size_t(amount));
                return SQLITE_OK;
            }
        }
        return readAhead->system->pMethods->xRead(readAhead->system, buffer, amount, offset);
    }
    static int write(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset)
    {
        of(file)->forget();
        return of(file)->system->pMethods->xWrite(of(file)->system, buffer, amount, offset);
    }
    static int truncate(sqlite3_file *file, sqlite3_int64 size)
    {
        of(file)->forget();
        return of(file)->system->pMethods->xTruncate(of(file)->system, size);
    }
    static int sync(sqlite3_file *file, int flags)
    {
        return of(file)->system->pMethods->xSync(of(file)->system, flags);
    }
    static int fileSize(sqlite3_file *file, sqlite3_int64 *size)
    {
        return of(file)->system->pMethods->xFileSize(of(file)->system, size);
    }
    static int lock(sqlite3_file *file, int level)
    {
        return of(file)->system->pMethods->xLock(of(file)->system, level);
    }
    static int unlock(sqlite3_file *file, int level)
    {
        if (level == SQLITE_LOCK_NONE)
            of(file)->forget();
        return of(file)->system->pMethods->xUnlock(of(file)->system, level);
    }
    static int checkReservedLock(sqlite3_file *file, int *reserved)
    {
        return of(file)->system->pMethods->xCheckReservedLock(of(file)->system, reserved);
    }
    static int fileControl(sqlite3_file *file, int operation, void *argument)
    {
        return of(file)->system->pMethods->xFileControl(of(file)->system, operation, argument);
    }
    static int sectorSize(sqlite3_file *file)
    {
        return of(file)->system->pMethods->xSectorSize(of(file)->system);
    }
    static int deviceCharacteristics(sqlite3_file *file)
    {
        return of(file)->system->pMethods->xDeviceCharacteristics(of(file)->system);
    }
};

// Version 1: no shared memory and no memory mapping, which a check does not use.
const sqlite3_io_methods ReadAheadMethods = {
    1,
    &ReadAheadFile::close,
    &ReadAheadFile::read,
    &ReadAheadFile::write,
    &ReadAheadFile::truncate,
    &ReadAheadFile::sync,
    &ReadAheadFile::fileSize,
    &ReadAheadFile::lock,
    &ReadAheadFile::unlock,
    &ReadAheadFile::checkReservedLock,
    &ReadAheadFile::fileControl,
    &ReadAheadFile::sectorSize,
    &ReadAheadFile::deviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

// The file system the registered one lies over, by the registered one.
sqlite3_vfs *readAheadSystem(sqlite3_vfs *vfs)
{
    return static_cast<sqlite3_vfs *>(vfs->pAppData);
}

int openReadAhead(sqlite3_vfs *vfs, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    sqlite3_vfs *system = readAheadSystem(vfs);
    // Journals and the rest are read as the system reads them.
    if (!(flags & SQLITE_OPEN_MAIN_DB))
        return system->xOpen(system, name, file, flags, outFlags);
    auto *readAhead = ReadAheadFile::of(file);
    std::memset(readAhead, 0, sizeof(ReadAheadFile));
    readAhead->system = reinterpret_cast<sqlite3_file *>(readAhead + 1);
    const int opened = system->xOpen(system, name, readAhead->system, flags, outFlags);
    if (opened != SQLITE_OK)
        return opened;
    readAhead->blocks = new std::array<ReadAheadBlock, ReadAheadBlocksKept>;
    readAhead->base.pMethods = &ReadAheadMethods;
    return SQLITE_OK;
}

void registerReadAhead(sqlite3_vfs &registered, const char *name, const char *systemName)
{
    sqlite3_vfs *system = sqlite3_vfs_find(systemName);
    registered = *system;
    registered.zName = name;
    registered.pAppData = system;
    // Room for the system's file after this one's; what SQLite hands to other files is as large.
    registered.szOsFile = int(sizeof(ReadAheadFile)) + system->szOsFile;
    registered.xOpen = &openReadAhead;
    registered.pNext = nullptr;
    sqlite3_vfs_register(&registered, 0);
}

} // namespace

QByteArray ReadAheadVfs::name(bool recordLocks)
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        static sqlite3_vfs locking;
        static sqlite3_vfs lockless;
        registerReadAhead(locking, ReadAheadLockingName, nullptr);
        registerReadAhead(lockless, ReadAheadLocklessName, "unix-none");
    });
    return QByteArray(recordLocks ? ReadAheadLockingName : ReadAheadLocklessName);
}
