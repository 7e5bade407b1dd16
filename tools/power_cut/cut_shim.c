// Preloaded into a program under test (LD_PRELOAD): every call that changes or flushes a file
// or folder under one folder is written to a log before it is passed on, and every flush
// takes a picture of what it made durable, so that a test can rebuild the folder as a power
// cut after any flush leaves it.
//
//   M44K_CUT_ROOT     the folder watched (an absolute path without links)
//   M44K_CUT_LOG      a folder for the log ("log", one record a line) and the pictures of
//                     flushed files ("blobs/<digest>")
//   M44K_CUT_KILL_AT  when set to n, the process kills itself (SIGKILL) right after the n-th
//                     flush of the run returns, counted over every process of the run
//
// Records (fields separated by a tab, paths last):
//   F <n> <pid> <id> <mode> <mtime> <size> <blob> <path>    a file's bytes flushed
//   D <n> <pid> <id> <path>                                 a folder's names flushed, then
//   E <kind> <id> <mode> <mtime> <link target or -> <name>  one line per name it held
//   O <op> <pid> <path>[ <second path>]                     any other call (write, pwrite,
//                                                           ftruncate, rename, unlink,
//                                                           create, mkdir)
// An <id> is the file's device, inode and birth time: an inode freed and used again by a new
// file is another file.
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

static __thread int inside;  // the shim's own calls pass straight through
static char rootDir[PATH_MAX];
static size_t rootLen;
static char logDir[PATH_MAX];
static int logFd = -1;
static long killAt = -1;

#define REAL(name)                          \
    static __typeof__(name)* real_##name;   \
    if (!real_##name) real_##name = (__typeof__(name)*)dlsym(RTLD_NEXT, #name)

__attribute__((constructor)) static void Setup(void) {
    const char* r = getenv("M44K_CUT_ROOT");
    const char* l = getenv("M44K_CUT_LOG");
    const char* k = getenv("M44K_CUT_KILL_AT");
    if (!r || !l || !*r || !*l) return;
    snprintf(rootDir, sizeof rootDir, "%s", r);
    rootLen = strlen(rootDir);
    while (rootLen > 1 && rootDir[rootLen - 1] == '/') rootDir[--rootLen] = 0;
    snprintf(logDir, sizeof logDir, "%s", l);
    char path[PATH_MAX + 16];
    snprintf(path, sizeof path, "%s/log", logDir);
    inside = 1;
    logFd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    inside = 0;
    if (k && *k) killAt = strtol(k, NULL, 10);
}

static int Watched(const char* path) {
    return logFd >= 0 && path && strncmp(path, rootDir, rootLen) == 0 &&
           (path[rootLen] == '/' || path[rootLen] == 0);
}

// The absolute path of `path` as the call meant it (relative to `dirfd` or the working
// folder); the last name is not followed.
static void Absolute(int dirfd, const char* path, char* out, size_t size) {
    out[0] = 0;
    if (!path) return;
    if (path[0] == '/') {
        snprintf(out, size, "%s", path);
        return;
    }
    char base[PATH_MAX] = "";
    if (dirfd == AT_FDCWD) {
        if (!getcwd(base, sizeof base)) return;
    } else {
        char self[64];
        snprintf(self, sizeof self, "/proc/self/fd/%d", dirfd);
        const ssize_t n = readlink(self, base, sizeof base - 1);
        if (n <= 0) return;
        base[n] = 0;
    }
    snprintf(out, size, "%s/%s", base, path);
}

static int FdPath(int fd, char* out, size_t size) {
    char self[64];
    snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(self, out, size - 1);
    if (n <= 0) return 0;
    out[n] = 0;
    return 1;
}

static void Append(const char* text, size_t n) {
    REAL(write);
    while (n > 0) {
        const ssize_t w = real_write(logFd, text, n);
        if (w <= 0) return;
        text += w;
        n -= (size_t)w;
    }
}

static void Op(const char* op, const char* a, const char* b) {
    if (inside || (!Watched(a) && !Watched(b))) return;
    inside = 1;
    char line[3 * PATH_MAX];
    const int n = b ? snprintf(line, sizeof line, "O\t%s\t%d\t%s\t%s\n", op, getpid(), a, b)
                    : snprintf(line, sizeof line, "O\t%s\t%d\t%s\n", op, getpid(), a);
    if (n > 0) Append(line, (size_t)n < sizeof line ? (size_t)n : sizeof line - 1);
    inside = 0;
}

static void OpFd(const char* op, int fd) {
    if (inside || logFd < 0) return;
    char path[PATH_MAX];
    if (FdPath(fd, path, sizeof path)) Op(op, path, NULL);
}

static void Identity(const struct statx* s, char* out, size_t size) {
    snprintf(out, size, "%u:%u:%llu:%lld.%09u", s->stx_dev_major, s->stx_dev_minor,
             (unsigned long long)s->stx_ino, (long long)s->stx_btime.tv_sec,
             s->stx_btime.tv_nsec);
}

static long long Mtime(const struct statx* s) {
    return (long long)s->stx_mtime.tv_sec * 1000000000LL + s->stx_mtime.tv_nsec;
}

// Copies the flushed file's bytes into the blob folder under their digest (FNV-1a, 64 bits,
// with the size beside it); returns 0 when they could not be read.
static int Picture(int fd, char* blob, size_t size, long long* length) {
    char self[64];
    snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    const int in = open(self, O_RDONLY | O_CLOEXEC);
    if (in < 0) return 0;
    size_t cap = 1 << 16, used = 0;
    char* bytes = malloc(cap);
    for (;;) {
        if (used == cap) bytes = realloc(bytes, cap *= 2);
        const ssize_t r = read(in, bytes + used, cap - used);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        used += (size_t)r;
    }
    close(in);
    uint64_t h = 1469598103934665603ULL;
    for (size_t i = 0; i < used; ++i) h = (h ^ (unsigned char)bytes[i]) * 1099511628211ULL;
    snprintf(blob, size, "%016llx-%zu", (unsigned long long)h, used);
    char path[PATH_MAX + 128], tmp[PATH_MAX + 160];
    snprintf(path, sizeof path, "%s/blobs/%s", logDir, blob);
    struct stat st;
    if (stat(path, &st) != 0) {
        snprintf(tmp, sizeof tmp, "%s.%d", path, getpid());
        const int out = open(tmp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (out >= 0) {
            size_t done = 0;
            while (done < used) {
                const ssize_t w = write(out, bytes + done, used - done);
                if (w <= 0) break;
                done += (size_t)w;
            }
            close(out);
            rename(tmp, path);
        }
    }
    free(bytes);
    *length = (long long)used;
    return 1;
}

// Grows `*buf` to hold `more` bytes past `*len`.
static void Reserve(char** buf, size_t* cap, size_t len, size_t more) {
    while (len + more + 1 > *cap) *buf = realloc(*buf, *cap *= 2);
}

static void Listing(const char* path, char** buf, size_t* cap, size_t* len) {
    DIR* dir = opendir(path);
    if (!dir) return;
    const int dfd = dirfd(dir);
    struct dirent* e;
    while ((e = readdir(dir)) != NULL) {
        if (!strcmp(e->d_name, ".") || !strcmp(e->d_name, "..")) continue;
        struct statx s;
        if (statx(dfd, e->d_name, AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &s))
            continue;
        char id[128], target[PATH_MAX] = "-";
        Identity(&s, id, sizeof id);
        const char* kind = S_ISDIR(s.stx_mode) ? "d" : S_ISLNK(s.stx_mode) ? "l" : "f";
        if (S_ISLNK(s.stx_mode)) {
            const ssize_t n = readlinkat(dfd, e->d_name, target, sizeof target - 1);
            target[n > 0 ? n : 0] = 0;
        }
        Reserve(buf, cap, *len, 2 * PATH_MAX + 256);
        *len += (size_t)snprintf(*buf + *len, *cap - *len, "E\t%s\t%s\t%o\t%lld\t%s\t%s\n", kind,
                                 id, (unsigned)(s.stx_mode & 07777), Mtime(&s), target,
                                 e->d_name);
    }
    closedir(dir);
}

// The flush count of the run, shared by its processes through a file beside the log.
static long NextFlush(int* lock) {
    char path[PATH_MAX + 16];
    snprintf(path, sizeof path, "%s/count", logDir);
    const int fd = *lock = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    flock(fd, LOCK_EX);
    long n = 0;
    char text[32] = "";
    const ssize_t r = pread(fd, text, sizeof text - 1, 0);
    if (r > 0) n = strtol(text, NULL, 10);
    ++n;
    const int w = snprintf(text, sizeof text, "%020ld", n);
    if (pwrite(fd, text, (size_t)w, 0) != w) n = -1;
    return n;  // the lock stays until the record is written: the log keeps the count's order
}

static void Flushed(int fd) {
    if (inside || logFd < 0) return;
    char path[PATH_MAX];
    if (!FdPath(fd, path, sizeof path) || !Watched(path)) return;
    inside = 1;
    struct statx s;
    if (statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &s) == 0) {
        char id[128];
        Identity(&s, id, sizeof id);
        size_t cap = 1 << 14, len = 0;
        char* buf = malloc(cap);
        int lock = -1;
        const long n = NextFlush(&lock);
        if (S_ISDIR(s.stx_mode)) {
            Reserve(&buf, &cap, len, PATH_MAX + 256);
            len += (size_t)snprintf(buf, cap, "D\t%ld\t%d\t%s\t%s\n", n, getpid(), id, path);
            Listing(path, &buf, &cap, &len);
        } else {
            char blob[64];
            long long size = 0;
            if (!Picture(fd, blob, sizeof blob, &size)) snprintf(blob, sizeof blob, "-");
            Reserve(&buf, &cap, len, PATH_MAX + 256);
            len += (size_t)snprintf(buf, cap, "F\t%ld\t%d\t%s\t%o\t%lld\t%lld\t%s\t%s\n", n,
                                    getpid(), id, (unsigned)(s.stx_mode & 07777), Mtime(&s),
                                    size, blob, path);
        }
        Append(buf, len);  // one write: records of two processes never interleave
        free(buf);
        if (lock >= 0) close(lock);  // and with it the lock
        inside = 0;
        // The flush itself was made first: everything written so far stays.
        if (n > 0 && n == killAt) kill(getpid(), SIGKILL);
        return;
    }
    inside = 0;
}

// ---- the calls passed on ----

int fsync(int fd) {
    REAL(fsync);
    const int r = real_fsync(fd);
    if (r == 0) Flushed(fd);
    return r;
}

int fdatasync(int fd) {
    REAL(fdatasync);
    const int r = real_fdatasync(fd);
    if (r == 0) Flushed(fd);
    return r;
}

ssize_t write(int fd, const void* buf, size_t n) {
    REAL(write);
    OpFd("write", fd);
    return real_write(fd, buf, n);
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t at) {
    REAL(pwrite);
    OpFd("pwrite", fd);
    return real_pwrite(fd, buf, n, at);
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off_t at) {
    REAL(pwrite64);
    OpFd("pwrite", fd);
    return real_pwrite64(fd, buf, n, at);
}

int ftruncate(int fd, off_t length) {
    REAL(ftruncate);
    OpFd("ftruncate", fd);
    return real_ftruncate(fd, length);
}

int ftruncate64(int fd, off_t length) {
    REAL(ftruncate64);
    OpFd("ftruncate", fd);
    return real_ftruncate64(fd, length);
}

static void PathOp(const char* op, int dirfd, const char* path, int dirfd2, const char* path2) {
    if (inside || logFd < 0) return;
    char a[PATH_MAX], b[PATH_MAX];
    Absolute(dirfd, path, a, sizeof a);
    if (path2) Absolute(dirfd2, path2, b, sizeof b);
    Op(op, a, path2 ? b : NULL);
}

int rename(const char* from, const char* to) {
    REAL(rename);
    PathOp("rename", AT_FDCWD, from, AT_FDCWD, to);
    return real_rename(from, to);
}

int renameat(int fd1, const char* from, int fd2, const char* to) {
    REAL(renameat);
    PathOp("rename", fd1, from, fd2, to);
    return real_renameat(fd1, from, fd2, to);
}

int renameat2(int fd1, const char* from, int fd2, const char* to, unsigned flags) {
    REAL(renameat2);
    PathOp("rename", fd1, from, fd2, to);
    return real_renameat2(fd1, from, fd2, to, flags);
}

int unlink(const char* path) {
    REAL(unlink);
    PathOp("unlink", AT_FDCWD, path, AT_FDCWD, NULL);
    return real_unlink(path);
}

int unlinkat(int fd, const char* path, int flags) {
    REAL(unlinkat);
    PathOp((flags & AT_REMOVEDIR) ? "rmdir" : "unlink", fd, path, AT_FDCWD, NULL);
    return real_unlinkat(fd, path, flags);
}

int rmdir(const char* path) {
    REAL(rmdir);
    PathOp("rmdir", AT_FDCWD, path, AT_FDCWD, NULL);
    return real_rmdir(path);
}

int mkdir(const char* path, mode_t mode) {
    REAL(mkdir);
    PathOp("mkdir", AT_FDCWD, path, AT_FDCWD, NULL);
    return real_mkdir(path, mode);
}

int mkdirat(int fd, const char* path, mode_t mode) {
    REAL(mkdirat);
    PathOp("mkdir", fd, path, AT_FDCWD, NULL);
    return real_mkdirat(fd, path, mode);
}

// The opens: only one that may make a file is recorded.
#define OPEN_MODE(flags)                  \
    mode_t mode = 0;                      \
    if (((flags) & O_CREAT) || ((flags) & O_TMPFILE) == O_TMPFILE) { \
        va_list ap;                       \
        va_start(ap, flags);              \
        mode = va_arg(ap, mode_t);        \
        va_end(ap);                       \
    }

int open(const char* path, int flags, ...) {
    REAL(open);
    OPEN_MODE(flags);
    if (flags & O_CREAT) PathOp("create", AT_FDCWD, path, AT_FDCWD, NULL);
    return real_open(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    REAL(open64);
    OPEN_MODE(flags);
    if (flags & O_CREAT) PathOp("create", AT_FDCWD, path, AT_FDCWD, NULL);
    return real_open64(path, flags, mode);
}

int openat(int fd, const char* path, int flags, ...) {
    REAL(openat);
    OPEN_MODE(flags);
    if (flags & O_CREAT) PathOp("create", fd, path, AT_FDCWD, NULL);
    return real_openat(fd, path, flags, mode);
}

int openat64(int fd, const char* path, int flags, ...) {
    REAL(openat64);
    OPEN_MODE(flags);
    if (flags & O_CREAT) PathOp("create", fd, path, AT_FDCWD, NULL);
    return real_openat64(fd, path, flags, mode);
}

int creat(const char* path, mode_t mode) {
    REAL(creat);
    PathOp("create", AT_FDCWD, path, AT_FDCWD, NULL);
    return real_creat(path, mode);
}
