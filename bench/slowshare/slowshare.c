// slowshare: a folder mounted through FUSE as a slow network share: every call is passed through to the folder,
// after a wait of 1 ms for each read or write, 20 ms for each sync and 0.5 ms for every other call.
//   slowshare <folder> <mount point> [FUSE options]
// It ends, and so unmounts the share, when the process that started it ends, however that ends; with the option
// auto_unmount the share goes even when this program is killed.
#define FUSE_USE_VERSION 31
#define _GNU_SOURCE

#include <fuse.h>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <signal.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/time.h>
#include <unistd.h>

// In microseconds, the unit usleep takes.
enum { TransferWait = 1000, SyncWait = 20000, MetadataWait = 500 };

// Opened in main before FUSE starts and kept for the life of the process; every call by path
// resolves relative to it.
static int folder = -1;

// Only the calling thread sleeps, so calls that FUSE serves on several threads wait side by side.
static void wait(useconds_t microseconds)
{
    usleep(microseconds);
}

// The path inside the folder: "." for its root.
static const char *inside(const char *path)
{
    // FUSE paths start with a slash, and with it the *at calls would ignore the folder's
    // descriptor: "/a/b" becomes "a/b", "/" becomes ".".
    return path[1] ? path + 1 : ".";
}

// FUSE expects a negative error number where the system calls give -1 and errno. Wrap the call
// directly, before anything else can change errno; byte counts pass through unchanged.
static int result(int value)
{
    return value < 0 ? -errno : value;
}

static void *init(struct fuse_conn_info *connection, struct fuse_config *config)
{
    (void)connection;
    // Inode numbers and the times as the folder has them.
    config->use_ino = 1;
    return NULL;
}

static int getattr(const char *path, struct stat *status, struct fuse_file_info *file)
{
    wait(MetadataWait);
    // With an open file its descriptor answers, which still works after the name was removed or
    // changed; the path serves only calls without one.
    if (file)
        return result(fstat((int)file->fh, status));
    // A symbolic link is reported as itself; the kernel follows it by asking for its target.
    return result(fstatat(folder, inside(path), status, AT_SYMLINK_NOFOLLOW));
}

static int access_(const char *path, int mode)
{
    wait(MetadataWait);
    return result(faccessat(folder, inside(path), mode, 0));
}

static int readlink_(const char *path, char *buffer, size_t size)
{
    wait(MetadataWait);
    // readlinkat writes no terminator, so one byte is kept free for it; a longer target is cut.
    // FUSE wants 0 for success, not the length.
    const ssize_t length = readlinkat(folder, inside(path), buffer, size - 1);
    if (length < 0)
        return -errno;
    buffer[length] = '\0';
    return 0;
}

static int readdir_(const char *path, void *buffer, fuse_fill_dir_t fill, off_t offset, struct fuse_file_info *file,
                    enum fuse_readdir_flags flags)
{
    (void)offset;
    (void)file;
    (void)flags;
    // One wait for the whole listing, however many entries it has.
    wait(MetadataWait);
    const int descriptor = openat(folder, inside(path), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0)
        return -errno;
    // On success the stream owns the descriptor and closedir closes it; only the failure branch
    // closes it by hand.
    DIR *directory = fdopendir(descriptor);
    if (!directory) {
        close(descriptor);
        return -errno;
    }
    struct dirent *entry;
    while ((entry = readdir(directory))) {
        struct stat status;
        memset(&status, 0, sizeof status);
        status.st_ino = entry->d_ino;
        // The entry's type is the file type part of a mode shifted right by 12 bits: DT_DIR, 4,
        // becomes 0040000, which is S_IFDIR.
        status.st_mode = (mode_t)entry->d_type << 12;
        // Offset 0 for each entry tells FUSE that the listing comes in one pass, which is why the
        // offset parameter can be ignored.
        if (fill(buffer, entry->d_name, &status, 0, 0))
            break;
    }
    closedir(directory);
    return 0;
}

static int mknod_(const char *path, mode_t mode, dev_t device)
{
    wait(MetadataWait);
    return result(mknodat(folder, inside(path), mode, device));
}

static int mkdir_(const char *path, mode_t mode)
{
    wait(MetadataWait);
    return result(mkdirat(folder, inside(path), mode));
}

static int unlink_(const char *path)
{
    wait(MetadataWait);
    return result(unlinkat(folder, inside(path), 0));
}

static int rmdir_(const char *path)
{
    wait(MetadataWait);
    return result(unlinkat(folder, inside(path), AT_REMOVEDIR));
}

static int symlink_(const char *target, const char *path)
{
    wait(MetadataWait);
    // The target is stored as given, without inside(): it is the link's text, not a path to look
    // up here.
    return result(symlinkat(target, folder, inside(path)));
}

static int rename_(const char *from, const char *to, unsigned int flags)
{
    wait(MetadataWait);
    return result(renameat2(folder, inside(from), folder, inside(to), flags));
}

static int link_(const char *from, const char *to)
{
    wait(MetadataWait);
    return result(linkat(folder, inside(from), folder, inside(to), 0));
}

static int chmod_(const char *path, mode_t mode, struct fuse_file_info *file)
{
    wait(MetadataWait);
    if (file)
        return result(fchmod((int)file->fh, mode));
    return result(fchmodat(folder, inside(path), mode, 0));
}

static int chown_(const char *path, uid_t user, gid_t group, struct fuse_file_info *file)
{
    wait(MetadataWait);
    if (file)
        return result(fchown((int)file->fh, user, group));
    return result(fchownat(folder, inside(path), user, group, AT_SYMLINK_NOFOLLOW));
}

static int truncate_(const char *path, off_t size, struct fuse_file_info *file)
{
    wait(MetadataWait);
    if (file)
        return result(ftruncate((int)file->fh, size));
    const int descriptor = openat(folder, inside(path), O_WRONLY);
    if (descriptor < 0)
        return -errno;
    // The result is taken before the close, which could otherwise overwrite the errno of
    // ftruncate.
    const int truncated = result(ftruncate(descriptor, size));
    close(descriptor);
    return truncated;
}

static int utimens_(const char *path, const struct timespec times[2], struct fuse_file_info *file)
{
    wait(MetadataWait);
    if (file)
        return result(futimens((int)file->fh, times));
    return result(utimensat(folder, inside(path), times, AT_SYMLINK_NOFOLLOW));
}

static int create_(const char *path, mode_t mode, struct fuse_file_info *file)
{
    wait(MetadataWait);
    const int descriptor = openat(folder, inside(path), file->flags, mode);
    if (descriptor < 0)
        return -errno;
    // The descriptor travels in fh to every later call on this open file, until release_ closes
    // it.
    file->fh = (uint64_t)descriptor;
    return 0;
}

static int open_(const char *path, struct fuse_file_info *file)
{
    wait(MetadataWait);
    // With O_NOFOLLOW openat would refuse a path that ends in a symbolic link.
    const int descriptor = openat(folder, inside(path), file->flags & ~O_NOFOLLOW);
    if (descriptor < 0)
        return -errno;
    file->fh = (uint64_t)descriptor;
    return 0;
}

static int read_(const char *path, char *buffer, size_t size, off_t offset, struct fuse_file_info *file)
{
    (void)path;
    wait(TransferWait);
    // pread leaves the descriptor's position alone, so parallel reads of one open file do not
    // disturb each other. At the end of the file the count is short or 0.
    return result((int)pread((int)file->fh, buffer, size, offset));
}

static int write_(const char *path, const char *buffer, size_t size, off_t offset, struct fuse_file_info *file)
{
    (void)path;
    wait(TransferWait);
    return result((int)pwrite((int)file->fh, buffer, size, offset));
}

static int statfs_(const char *path, struct statvfs *status)
{
    wait(MetadataWait);
    (void)path;
    return result(fstatvfs(folder, status));
}

// Can run several times for one open file, once for each close of a duplicated descriptor, so fh
// must stay usable afterwards.
static int flush_(const char *path, struct fuse_file_info *file)
{
    (void)path;
    wait(MetadataWait);
    // As close would: the descriptor itself is closed on release.
    const int copy = dup((int)file->fh);
    return copy < 0 ? -errno : result(close(copy));
}

// Runs once per open file, after its last user is gone; FUSE ignores the value returned.
static int release_(const char *path, struct fuse_file_info *file)
{
    (void)path;
    close((int)file->fh);
    return 0;
}

static int fsync_(const char *path, int dataOnly, struct fuse_file_info *file)
{
    (void)path;
    wait(SyncWait);
    return result(dataOnly ? fdatasync((int)file->fh) : fsync((int)file->fh));
}

static int fallocate_(const char *path, int mode, off_t offset, off_t length, struct fuse_file_info *file)
{
    (void)path;
    wait(MetadataWait);
    // fallocate reports through errno as result() needs; posix_fallocate would return the error
    // number itself.
    return result(fallocate((int)file->fh, mode, offset, length));
}

// There is no opendir entry, so readdir_ opens the directory itself on each call.
static const struct fuse_operations operations = {
    .init = init,
    .getattr = getattr,
    .access = access_,
    .readlink = readlink_,
    .readdir = readdir_,
    .mknod = mknod_,
    .mkdir = mkdir_,
    .symlink = symlink_,
    .unlink = unlink_,
    .rmdir = rmdir_,
    .rename = rename_,
    .link = link_,
    .chmod = chmod_,
    .chown = chown_,
    .truncate = truncate_,
    .open = open_,
    .read = read_,
    .write = write_,
    .statfs = statfs_,
    .flush = flush_,
    .release = release_,
    .fsync = fsync_,
    .utimens = utimens_,
    .create = create_,
    .fallocate = fallocate_,
};

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: slowshare <folder> <mount point> [FUSE options]\n");
        return 2;
    }
    // FUSE's handler of the signal ends the loop and unmounts; a parent that ended before this call is seen.
    const pid_t parent = getppid();
    // A forked child does not inherit this setting, so it relies on the option -f, which keeps
    // fuse_main in this process.
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent)
        return 1;
    folder = open(argv[1], O_RDONLY | O_DIRECTORY);
    if (folder < 0) {
        perror(argv[1]);
        return 1;
    }
    // FUSE takes the mount point and the options that follow it.
    argv[1] = argv[0];
    // For "slowshare source share -f" FUSE sees "slowshare share -f". The call returns once the
    // share is unmounted or could not be mounted.
    return fuse_main(argc - 1, argv + 1, &operations, NULL);
}
