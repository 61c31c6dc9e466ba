// Preloaded into kelvara by the kill sweep (LD_PRELOAD): numbers every write,
// sync and truncation of the progress store's database file and log, per
// thread (the frame-loop thread and the others apart, so that the frame
// loop's numbers are the same in every run of one script), and kills the
// process with SIGKILL at the one it is told to.
//
// KELVARA_STORE_TRACE=FILE     one line per operation:
//     THREAD ORDINAL KIND FILE BYTES COMMIT INSIDE
//   THREAD m (frame loop) or w (another), KIND write|sync|truncate, FILE
//   db|wal, COMMIT the number of the store commit last begun (told by the
//   flush log) and INSIDE 1 while that commit has not ended.
// KELVARA_FLUSH_LOG_WATCH=FILE the game's --flush-log, read as it is written.
// KELVARA_KILL_AT="THREAD ORDINAL before|half|after": half writes the first
//   half of the bytes, then dies.

#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

enum { kNone = 0, kDatabase, kLog, kFlushLog };
enum { kMaxFds = 65536 };

static _Atomic unsigned char fdKind[kMaxFds];
static atomic_long ordinals[2];
static atomic_long lastCommit;
static atomic_int insideCommit;

static int traceFd = -1;
static char killThread;
static long killOrdinal = -1;
static char killPoint[16];
static const char* flushLogPath;

static int (*realOpen)(const char*, int, ...);
static int (*realOpen64)(const char*, int, ...);
static int (*realOpenat)(int, const char*, int, ...);
static int (*realClose)(int);
static ssize_t (*realWrite)(int, const void*, size_t);
static ssize_t (*realPwrite)(int, const void*, size_t, off_t);
static ssize_t (*realPwrite64)(int, const void*, size_t, off64_t);
static int (*realFsync)(int);
static int (*realFdatasync)(int);
static int (*realFtruncate)(int, off_t);
static int (*realFtruncate64)(int, off64_t);

static void resolve(void) {
    if (realWrite) return;
    realOpen = dlsym(RTLD_NEXT, "open");
    realOpen64 = dlsym(RTLD_NEXT, "open64");
    realOpenat = dlsym(RTLD_NEXT, "openat");
    realClose = dlsym(RTLD_NEXT, "close");
    realPwrite = dlsym(RTLD_NEXT, "pwrite");
    realPwrite64 = dlsym(RTLD_NEXT, "pwrite64");
    realFsync = dlsym(RTLD_NEXT, "fsync");
    realFdatasync = dlsym(RTLD_NEXT, "fdatasync");
    realFtruncate = dlsym(RTLD_NEXT, "ftruncate");
    realFtruncate64 = dlsym(RTLD_NEXT, "ftruncate64");
    realWrite = dlsym(RTLD_NEXT, "write");
}

__attribute__((constructor)) static void setUp(void) {
    resolve();
    const char* trace = getenv("KELVARA_STORE_TRACE");
    if (trace && *trace) {
        traceFd = realOpen(trace, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }
    flushLogPath = getenv("KELVARA_FLUSH_LOG_WATCH");
    const char* at = getenv("KELVARA_KILL_AT");
    if (at && sscanf(at, "%c %ld %15s", &killThread, &killOrdinal, killPoint) != 3) {
        killOrdinal = -1;
    }
}

static int endsWith(const char* text, const char* end) {
    size_t length = strlen(text), endLength = strlen(end);
    return length >= endLength && strcmp(text + length - endLength, end) == 0;
}

static void remember(int fd, const char* path) {
    if (fd < 0 || fd >= kMaxFds || !path) return;
    unsigned char kind = kNone;
    if (flushLogPath && strcmp(path, flushLogPath) == 0) {
        kind = kFlushLog;
    } else if (endsWith(path, "/UserDefault.sqlite")) {
        kind = kDatabase;
    } else if (endsWith(path, "/UserDefault.sqlite-wal")) {
        kind = kLog;
    }
    fdKind[fd] = kind;
}

static unsigned char kindOf(int fd) {
    return fd >= 0 && fd < kMaxFds ? fdKind[fd] : kNone;
}

static void die(void) {
    syscall(SYS_kill, getpid(), SIGKILL);
}

// The point at which this operation dies, or NULL; writes its trace line.
static const char* account(unsigned char kind, const char* operation, long long bytes) {
    const int onFrameLoop = syscall(SYS_gettid) == getpid();
    const char thread = onFrameLoop ? 'm' : 'w';
    const long ordinal = atomic_fetch_add(&ordinals[onFrameLoop ? 0 : 1], 1) + 1;
    if (traceFd >= 0) {
        char line[160];
        int length = snprintf(line, sizeof line, "%c %ld %s %s %lld %ld %d\n", thread, ordinal,
                              operation, kind == kDatabase ? "db" : "wal", bytes,
                              atomic_load(&lastCommit), atomic_load(&insideCommit));
        realWrite(traceFd, line, (size_t)length);
    }
    return thread == killThread && ordinal == killOrdinal ? killPoint : NULL;
}

static void followFlushLog(const char* data, size_t size) {
    static const char kBegin[] = "{\"begin\":";
    static const char kEnd[] = "{\"end\":";
    if (size > sizeof kBegin && memcmp(data, kBegin, sizeof kBegin - 1) == 0) {
        atomic_store(&lastCommit, strtol(data + sizeof kBegin - 1, NULL, 10));
        atomic_store(&insideCommit, 1);
    } else if (size > sizeof kEnd && memcmp(data, kEnd, sizeof kEnd - 1) == 0) {
        atomic_store(&insideCommit, 0);
    }
}

#define OPEN_MODE(flags, last)               \
    mode_t mode = 0;                         \
    if ((flags) & (O_CREAT | __O_TMPFILE)) { \
        va_list arguments;                   \
        va_start(arguments, last);           \
        mode = va_arg(arguments, mode_t);    \
        va_end(arguments);                   \
    }

int open(const char* path, int flags, ...) {
    resolve();
    OPEN_MODE(flags, flags)
    int fd = realOpen(path, flags, mode);
    remember(fd, path);
    return fd;
}

int open64(const char* path, int flags, ...) {
    resolve();
    OPEN_MODE(flags, flags)
    int fd = realOpen64(path, flags, mode);
    remember(fd, path);
    return fd;
}

int openat(int folder, const char* path, int flags, ...) {
    resolve();
    OPEN_MODE(flags, flags)
    int fd = realOpenat(folder, path, flags, mode);
    remember(fd, path);
    return fd;
}

int close(int fd) {
    resolve();
    if (fd >= 0 && fd < kMaxFds) fdKind[fd] = kNone;
    return realClose(fd);
}

// A write of `size` bytes done by `call`, which is given how many to write.
#define KILLABLE_WRITE(fd, size, call)                             \
    unsigned char kind = kindOf(fd);                               \
    if (kind == kNone) return call(size);                          \
    const char* point = account(kind, "write", (long long)(size)); \
    if (!point) return call(size);                                 \
    if (strcmp(point, "before") == 0) die();                       \
    if (strcmp(point, "half") == 0) {                              \
        call((size) / 2);                                          \
        die();                                                     \
    }                                                              \
    ssize_t written = call(size);                                  \
    die();                                                         \
    return written;

ssize_t write(int fd, const void* data, size_t size) {
    resolve();
    if (kindOf(fd) == kFlushLog) {
        followFlushLog(data, size);
        return realWrite(fd, data, size);
    }
#define CALL(n) realWrite(fd, data, n)
    KILLABLE_WRITE(fd, size, CALL)
#undef CALL
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    resolve();
#define CALL(n) realPwrite(fd, data, n, offset)
    KILLABLE_WRITE(fd, size, CALL)
#undef CALL
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset) {
    resolve();
#define CALL(n) realPwrite64(fd, data, n, offset)
    KILLABLE_WRITE(fd, size, CALL)
#undef CALL
}

// A sync or truncation: dies before or after it, as told.
#define KILLABLE_OTHER(fd, operation, call)              \
    unsigned char kind = kindOf(fd);                     \
    if (kind == kNone || kind == kFlushLog) return call; \
    const char* point = account(kind, operation, 0);     \
    if (point && strcmp(point, "before") == 0) die();    \
    int result = call;                                   \
    if (point) die();                                    \
    return result;

int fsync(int fd) {
    resolve();
    KILLABLE_OTHER(fd, "sync", realFsync(fd))
}

int fdatasync(int fd) {
    resolve();
    KILLABLE_OTHER(fd, "sync", realFdatasync(fd))
}

int ftruncate(int fd, off_t length) {
    resolve();
    KILLABLE_OTHER(fd, "truncate", realFtruncate(fd, length))
}

int ftruncate64(int fd, off64_t length) {
    resolve();
    KILLABLE_OTHER(fd, "truncate", realFtruncate64(fd, length))
}
