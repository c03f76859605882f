// A file system that passes a folder through as a network share mounted through FUSE does (smbnetfs): no hard
// links (EPERM), no renames of a file that is open or onto one (EBUSY), no unnamed files and no modes set. With
// --busy-opens=N the first N opens of a file after its last close are refused as busy (EBUSY) too, as the share
// refuses them until its server has let go of the file a moment after the close; with --busy-reads=N so are the
// first N reads of it, which the share answers with an open again where it renewed its connection, and with
// --busy-removals=N the first N removals of it. With --failed-while=PATH
// the disk beneath fails while a file PATH exists: every read, write, sync, open, creation, removal and rename fails
// with an input/output error (EIO) then, as on a pulled disk or a dropped share; no read is then served from the
// page cache.
// Usage: sharelikefs <folder> <mount point> [--busy-opens=N] [--busy-reads=N] [--busy-removals=N]
//        [--failed-while=PATH] [FUSE options]

#define FUSE_USE_VERSION 31

#include <fuse.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

char source[PATH_MAX];

// The paths open now, with how often each is.
std::map<std::string, int> openFiles;
// The paths closed lately, with how many opens and reads each still refuses.
std::map<std::string, int> busyFiles;
std::map<std::string, int> busyReads;
std::map<std::string, int> busyRemovals;
int busyOpensAfterClose = 0;
int busyReadsAfterClose = 0;
int busyRemovalsAfterClose = 0;
std::mutex openMutex;
std::string failedWhile;

bool diskFailed()
{
    return !failedWhile.empty() && access(failedWhile.c_str(), F_OK) == 0;
}

void full(char out[PATH_MAX], const char *path)
{
    snprintf(out, PATH_MAX, "%s%s", source, path);
}

void countOpen(const char *path, int change)
{
    const std::lock_guard<std::mutex> locked(openMutex);
    if ((openFiles[path] += change) <= 0) {
        openFiles.erase(path);
        if (busyOpensAfterClose > 0)
            busyFiles[path] = busyOpensAfterClose;
        if (busyReadsAfterClose > 0)
            busyReads[path] = busyReadsAfterClose;
        if (busyRemovalsAfterClose > 0)
            busyRemovals[path] = busyRemovalsAfterClose;
    }
}

// Takes one of the refusals left for path in refusals.
bool refuses(std::map<std::string, int> &refusals, const char *path)
{
    const std::lock_guard<std::mutex> locked(openMutex);
    const auto busy = refusals.find(path);
    if (busy == refusals.end())
        return false;
    if (--busy->second == 0)
        refusals.erase(busy);
    return true;
}

// The refusals left for a file go with its name; to null: the file is gone.
void moveRefusals(const char *from, const char *to)
{
    const std::lock_guard<std::mutex> locked(openMutex);
    for (std::map<std::string, int> *refusals : {&busyFiles, &busyReads, &busyRemovals}) {
        const auto busy = refusals->find(from);
        const int left = busy == refusals->end() ? 0 : busy->second;
        refusals->erase(from);
        if (to) {
            refusals->erase(to);
            if (left > 0)
                (*refusals)[to] = left;
        }
    }
}

bool isOpen(const char *path)
{
    const std::lock_guard<std::mutex> locked(openMutex);
    return openFiles.count(path) > 0;
}

int result(int value)
{
    return value < 0 ? -errno : value;
}

int fsGetattr(const char *path, struct stat *info, struct fuse_file_info *file)
{
    if (file)
        return result(fstat(int(file->fh), info));
    char name[PATH_MAX];
    full(name, path);
    return result(lstat(name, info));
}

int fsReaddir(const char *path, void *buffer, fuse_fill_dir_t fill, off_t offset, struct fuse_file_info *file,
                     enum fuse_readdir_flags flags)
{
    static_cast<void>(offset), static_cast<void>(file), static_cast<void>(flags);
    char name[PATH_MAX];
    full(name, path);
    DIR *folder = opendir(name);
    if (!folder)
        return -errno;
    for (dirent *entry; (entry = readdir(folder));)
        fill(buffer, entry->d_name, nullptr, 0, fuse_fill_dir_flags(0));
    closedir(folder);
    return 0;
}

int fsOpen(const char *path, struct fuse_file_info *file)
{
    if (diskFailed())
        return -EIO;
    if (refuses(busyFiles, path))
        return -EBUSY;
    char name[PATH_MAX];
    full(name, path);
    const int descriptor = open(name, file->flags & ~O_NOFOLLOW);
    if (descriptor < 0)
        return -errno;
    file->fh = uint64_t(descriptor);
    countOpen(path, 1);
    return 0;
}

int fsCreate(const char *path, mode_t mode, struct fuse_file_info *file)
{
    if (diskFailed())
        return -EIO;
    char name[PATH_MAX];
    full(name, path);
    const int descriptor = open(name, file->flags, mode);
    if (descriptor < 0)
        return -errno;
    file->fh = uint64_t(descriptor);
    countOpen(path, 1);
    return 0;
}

int fsRelease(const char *path, struct fuse_file_info *file)
{
    close(int(file->fh));
    countOpen(path, -1);
    return 0;
}

int fsRead(const char *path, char *buffer, size_t size, off_t offset, struct fuse_file_info *file)
{
    if (diskFailed())
        return -EIO;
    if (refuses(busyReads, path))
        return -EBUSY;
    return result(int(pread(int(file->fh), buffer, size, offset)));
}

int fsWrite(const char *path, const char *buffer, size_t size, off_t offset, struct fuse_file_info *file)
{
    if (diskFailed())
        return -EIO;
    static_cast<void>(path);
    return result(int(pwrite(int(file->fh), buffer, size, offset)));
}

int fsFsync(const char *path, int dataOnly, struct fuse_file_info *file)
{
    if (diskFailed())
        return -EIO;
    static_cast<void>(path);
    return result(dataOnly ? fdatasync(int(file->fh)) : fsync(int(file->fh)));
}

int fsTruncate(const char *path, off_t size, struct fuse_file_info *file)
{
    if (diskFailed())
        return -EIO;
    if (file)
        return result(ftruncate(int(file->fh), size));
    char name[PATH_MAX];
    full(name, path);
    return result(truncate(name, size));
}

int fsUnlink(const char *path)
{
    if (diskFailed())
        return -EIO;
    if (refuses(busyRemovals, path))
        return -EBUSY;
    char name[PATH_MAX];
    full(name, path);
    const int removed = unlink(name);
    if (removed == 0)
        moveRefusals(path, nullptr);
    return result(removed);
}

int fsMkdir(const char *path, mode_t mode)
{
    if (diskFailed())
        return -EIO;
    char name[PATH_MAX];
    full(name, path);
    return result(mkdir(name, mode));
}

int fsRmdir(const char *path)
{
    if (diskFailed())
        return -EIO;
    char name[PATH_MAX];
    full(name, path);
    return result(rmdir(name));
}

int fsRename(const char *from, const char *to, unsigned int flags)
{
    if (diskFailed())
        return -EIO;
    if (flags)
        return -EINVAL;
    if (isOpen(from) || isOpen(to))
        return -EBUSY;
    char fromName[PATH_MAX], toName[PATH_MAX];
    full(fromName, from);
    full(toName, to);
    const int moved = rename(fromName, toName);
    if (moved == 0)
        moveRefusals(from, to);
    return result(moved);
}

int fsLink(const char *existing, const char *name)
{
    if (diskFailed())
        return -EIO;
    static_cast<void>(existing), static_cast<void>(name);
    return -EPERM;
}

int fsChmod(const char *path, mode_t mode, struct fuse_file_info *file)
{
    if (diskFailed())
        return -EIO;
    static_cast<void>(path), static_cast<void>(mode), static_cast<void>(file);
    return -EPERM;
}

int fsUtimens(const char *path, const struct timespec times[2], struct fuse_file_info *file)
{
    if (diskFailed())
        return -EIO;
    if (file)
        return result(futimens(int(file->fh), times));
    char name[PATH_MAX];
    full(name, path);
    return result(utimensat(AT_FDCWD, name, times, AT_SYMLINK_NOFOLLOW));
}

void *fsInit(struct fuse_conn_info *connection, struct fuse_config *config)
{
    static_cast<void>(connection);
    // A disk that can fail keeps no page in the system's cache: every read comes to it.
    config->direct_io = !failedWhile.empty();
    return nullptr;
}

int fsStatfs(const char *path, struct statvfs *info)
{
    static_cast<void>(path);
    return result(statvfs(source, info));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3 || !realpath(argv[1], source)) {
        fprintf(stderr, "usage: %s <folder> <mount point> [--busy-opens=N] [--busy-reads=N] [--busy-removals=N] "
                "[--failed-while=PATH] [FUSE options]\n",
                argv[0]);
        return 2;
    }
    const std::pair<const char *, int *> busyOptions[] = {{"--busy-opens=", &busyOpensAfterClose},
                                                          {"--busy-reads=", &busyReadsAfterClose},
                                                          {"--busy-removals=", &busyRemovalsAfterClose}};
    for (const auto &option : busyOptions) {
        const size_t length = strlen(option.first);
        if (argc > 3 && strncmp(argv[3], option.first, length) == 0) {
            *option.second = atoi(argv[3] + length);
            for (int index = 3; index < argc; ++index)
                argv[index] = argv[index + 1];
            --argc;
        }
    }
    const char failedOption[] = "--failed-while=";
    if (argc > 3 && strncmp(argv[3], failedOption, strlen(failedOption)) == 0) {
        failedWhile = argv[3] + strlen(failedOption);
        for (int index = 3; index < argc; ++index)
            argv[index] = argv[index + 1];
        --argc;
    }
    fuse_operations operations {};
    operations.getattr = fsGetattr;
    operations.readdir = fsReaddir;
    operations.open = fsOpen;
    operations.create = fsCreate;
    operations.release = fsRelease;
    operations.read = fsRead;
    operations.write = fsWrite;
    operations.fsync = fsFsync;
    operations.truncate = fsTruncate;
    operations.unlink = fsUnlink;
    operations.mkdir = fsMkdir;
    operations.rmdir = fsRmdir;
    operations.rename = fsRename;
    operations.link = fsLink;
    operations.chmod = fsChmod;
    operations.utimens = fsUtimens;
    operations.statfs = fsStatfs;
    operations.init = fsInit;
    // FUSE takes the arguments after the folder.
    argv[1] = argv[0];
    return fuse_main(argc - 1, argv + 1, &operations, nullptr);
}
