/*
 * Stands between SQLite and the default VFS and remembers how to undo each write and truncation
 * until its file is synced. SQLite calls the free functions through method tables; they pass most
 * calls straight down and route open, delete, write, truncate and sync to PowerCutVfs. A cut, made
 * at once or armed for a later write or sync, makes those five fail. Once the stores are closed,
 * restart() rolls the files back to what had been synced and lets work go on.
 */
#include "PowerCutVfs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

// Lives in raw memory that SQLite allocates, so no constructor or destructor runs; that is why
// path is a pointer, created in open and deleted in closeFile. base must stay first, since SQLite
// hands back a sqlite3_file* that shim() casts to File.
struct PowerCutVfs::File {
    sqlite3_file base;
    PowerCutVfs* vfs;
    std::string* path;
    sqlite3_file* below;
};

namespace {

PowerCutVfs::File& shim(sqlite3_file* file) {
    return *reinterpret_cast<PowerCutVfs::File*>(file);
}

sqlite3_file* below(sqlite3_file* file) {
    return shim(file).below;
}

// Works after a cut too, so a store can still close and release its files and locks.
int closeFile(sqlite3_file* file) {
    int result = below(file)->pMethods ? below(file)->pMethods->xClose(below(file)) : SQLITE_OK;
    delete shim(file).path;
    return result;
}

// Reads are not stopped by a cut; they see the unsynced data until restart() undoes it.
int readFile(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
    return below(file)->pMethods->xRead(below(file), data, amount, offset);
}

int writeFile(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    return shim(file).vfs->write(shim(file), data, amount, offset);
}

int truncateFile(sqlite3_file* file, sqlite3_int64 size) {
    return shim(file).vfs->truncate(shim(file), size);
}

int syncFile(sqlite3_file* file, int flags) {
    return shim(file).vfs->sync(shim(file), flags);
}

int fileSize(sqlite3_file* file, sqlite3_int64* size) {
    return below(file)->pMethods->xFileSize(below(file), size);
}

int lockFile(sqlite3_file* file, int level) {
    return below(file)->pMethods->xLock(below(file), level);
}

int unlockFile(sqlite3_file* file, int level) {
    return below(file)->pMethods->xUnlock(below(file), level);
}

int checkReservedLock(sqlite3_file* file, int* out) {
    return below(file)->pMethods->xCheckReservedLock(below(file), out);
}

int fileControl(sqlite3_file* file, int op, void* argument) {
    return below(file)->pMethods->xFileControl(below(file), op, argument);
}

int sectorSize(sqlite3_file* file) {
    return below(file)->pMethods->xSectorSize(below(file));
}

// SQLite sees the traits of the real file, so it orders its writes and syncs as it would without
// this layer.
int deviceCharacteristics(sqlite3_file* file) {
    return below(file)->pMethods->xDeviceCharacteristics(below(file));
}

// The shared-memory index is no file of the disk's: it is rebuilt from the
// log after a restart, so it passes straight through.
int shmMap(sqlite3_file* file, int page, int pageSize, int extend, void volatile** out) {
    return below(file)->pMethods->xShmMap(below(file), page, pageSize, extend, out);
}

int shmLock(sqlite3_file* file, int offset, int n, int flags) {
    return below(file)->pMethods->xShmLock(below(file), offset, n, flags);
}

void shmBarrier(sqlite3_file* file) {
    below(file)->pMethods->xShmBarrier(below(file));
}

int shmUnmap(sqlite3_file* file, int deleteFlag) {
    return below(file)->pMethods->xShmUnmap(below(file), deleteFlag);
}

// No memory-mapped reads: every read goes through readFile.
int fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    return SQLITE_OK;
}

// fetch never maps anything, so there is nothing to release.
int unfetch(sqlite3_file*, sqlite3_int64, void*) {
    return SQLITE_OK;
}

const sqlite3_io_methods kMethods = {
    3,
    closeFile,
    readFile,
    writeFile,
    truncateFile,
    syncFile,
    fileSize,
    lockFile,
    unlockFile,
    checkReservedLock,
    fileControl,
    sectorSize,
    deviceCharacteristics,
    shmMap,
    shmLock,
    shmBarrier,
    shmUnmap,
    fetch,
    unfetch,
};

PowerCutVfs* owner(sqlite3_vfs* vfs) {
    return static_cast<PowerCutVfs*>(vfs->pAppData);
}

sqlite3_vfs* belowVfs(sqlite3_vfs* vfs) {
    return owner(vfs)->belowVfs();
}

int openFile(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    return owner(vfs)->open(name, file, flags, outFlags);
}

int deleteFile(sqlite3_vfs* vfs, const char* name, int syncDirectory) {
    return owner(vfs)->remove(name, syncDirectory);
}

int access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return belowVfs(vfs)->xAccess(belowVfs(vfs), name, flags, out);
}

int fullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return belowVfs(vfs)->xFullPathname(belowVfs(vfs), name, size, out);
}

int randomness(sqlite3_vfs* vfs, int size, char* out) {
    return belowVfs(vfs)->xRandomness(belowVfs(vfs), size, out);
}

int sleep(sqlite3_vfs* vfs, int microseconds) {
    return belowVfs(vfs)->xSleep(belowVfs(vfs), microseconds);
}

int currentTime(sqlite3_vfs* vfs, double* out) {
    return belowVfs(vfs)->xCurrentTime(belowVfs(vfs), out);
}

int lastError(sqlite3_vfs* vfs, int size, char* out) {
    return belowVfs(vfs)->xGetLastError(belowVfs(vfs), size, out);
}

int currentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return belowVfs(vfs)->xCurrentTimeInt64(belowVfs(vfs), out);
}

}  // namespace

PowerCutVfs::PowerCutVfs() {
    // Must come before the registration below, or the default found could be this VFS and calls
    // would go round in circles.
    below_ = sqlite3_vfs_find(nullptr);
    vfs_.iVersion = 2;
    // Room for a File with the lower VFS's own file structure right behind it, where open() places
    // it.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + below_->szOsFile;
    vfs_.mxPathname = below_->mxPathname;
    vfs_.zName = "power-cut";
    vfs_.pAppData = this;
    vfs_.xOpen = openFile;
    vfs_.xDelete = deleteFile;
    vfs_.xAccess = access;
    vfs_.xFullPathname = fullPathname;
    vfs_.xRandomness = randomness;
    vfs_.xSleep = sleep;
    vfs_.xCurrentTime = currentTime;
    vfs_.xGetLastError = lastError;
    vfs_.xCurrentTimeInt64 = currentTimeInt64;
    // The 1 makes this the default VFS, so stores opened without naming one pass through it. Files
    // keep a pointer to this object, so it must outlive them.
    sqlite3_vfs_register(&vfs_, 1);
}

PowerCutVfs::~PowerCutVfs() {
    sqlite3_vfs_unregister(&vfs_);
}

int PowerCutVfs::open(const char* name, sqlite3_file* file, int flags, int* outFlags) {
    File& opened = shim(file);
    // SQLite calls xClose only when pMethods is set. Null here means a failed open is not closed
    // by SQLite, so the lower file is closed below and path is never needed.
    opened.base.pMethods = nullptr;
    if (cut_) return SQLITE_CANTOPEN;
    opened.vfs = this;
    opened.below = reinterpret_cast<sqlite3_file*>(&opened + 1);
    int result = below_->xOpen(below_, name, opened.below, flags, outFlags);
    if (result != SQLITE_OK) {
        if (opened.below->pMethods) opened.below->pMethods->xClose(opened.below);
        return result;
    }
    opened.path = new std::string(name ? name : "");
    opened.base.pMethods = &kMethods;
    return SQLITE_OK;
}

int PowerCutVfs::remove(const char* name, int syncDirectory) {
    if (cut_) return SQLITE_IOERR_DELETE;
    {
        // A file gone takes its unsynced changes with it.
        std::lock_guard lock(mutex_);
        // Left in place, these entries would make restart() fail to open the file, or write old
        // bytes into a new one of the same name. The deletion itself is not recorded and is not
        // undone.
        std::erase_if(unsynced_, [&](const Undo& undo) { return undo.path == name; });
    }
    return below_->xDelete(below_, name, syncDirectory);
}

// An at of 0 means no cut is armed.
bool PowerCutVfs::countsAsCut(long count, long at) {
    return at > 0 && count == at;
}

// The write that reaches the armed count fails as a whole, and nothing of it reaches the file.
// Otherwise the old bytes and size are saved before they are overwritten. Appending 4096 bytes to
// a 4096-byte file records zeros and sizeBefore 4096, so the undo writes the zeros and then cuts
// the file back to 4096.
int PowerCutVfs::write(File& file, const void* data, int amount, sqlite3_int64 offset) {
    if (countsAsCut(++writes_, cutAtWrite_)) cut_ = true;
    if (cut_) return SQLITE_IOERR_WRITE;
    sqlite3_file* real = file.below;
    Undo undo{*file.path, offset, std::string(static_cast<size_t>(amount), '\0'), 0};
    real->pMethods->xFileSize(real, &undo.sizeBefore);
    // Beyond the end of the file a read is short; the truncation undoes it.
    real->pMethods->xRead(real, undo.bytes.data(), amount, offset);
    {
        std::lock_guard lock(mutex_);
        unsynced_.push_back(std::move(undo));
    }
    return real->pMethods->xWrite(real, data, amount, offset);
}

int PowerCutVfs::truncate(File& file, sqlite3_int64 size) {
    if (cut_) return SQLITE_IOERR_TRUNCATE;
    sqlite3_file* real = file.below;
    Undo undo{*file.path, size, {}, 0};
    real->pMethods->xFileSize(real, &undo.sizeBefore);
    // Shrinking from 8192 to 4096 saves the last 4096 bytes at offset 4096. When the file grows,
    // there are no bytes to save and the old size is enough.
    if (undo.sizeBefore > size) {
        undo.bytes.resize(static_cast<size_t>(undo.sizeBefore - size));
        real->pMethods->xRead(real, undo.bytes.data(), static_cast<int>(undo.bytes.size()), size);
    }
    {
        std::lock_guard lock(mutex_);
        unsynced_.push_back(std::move(undo));
    }
    return real->pMethods->xTruncate(real, size);
}

int PowerCutVfs::sync(File& file, int flags) {
    const long count = ++syncs_;
    // A cut before the sync leaves the file's changes to be undone; a cut after it, further down,
    // comes when they are already kept.
    if (!cutAfterSync_ && countsAsCut(count, cutAtSync_)) cut_ = true;
    if (cut_) return SQLITE_IOERR_FSYNC;
    int result = file.below->pMethods->xSync(file.below, flags);
    if (result == SQLITE_OK) {
        std::lock_guard lock(mutex_);
        // A sync covers one file only, so changes to the others can still be lost.
        std::erase_if(unsynced_, [&](const Undo& undo) { return undo.path == *file.path; });
    }
    if (cutAfterSync_ && countsAsCut(count, cutAtSync_)) cut_ = true;
    return result;
}

void PowerCutVfs::cut() {
    cut_ = true;
}

void PowerCutVfs::cutAtWrite(long n) {
    // Counts from now: with 40 writes made, n = 1 cuts at the 41st, whichever file it goes to.
    cutAtWrite_ = writes_ + n;
}

void PowerCutVfs::cutAtSync(long n, bool afterIt) {
    cutAtSync_ = syncs_ + n;
    cutAfterSync_ = afterIt;
}

bool PowerCutVfs::restart() {
    std::lock_guard lock(mutex_);
    bool restored = true;
    // Newest first, so that overlapping changes end at the oldest state. If A became B and then C,
    // the entries hold A and B; writing B and then A brings back A.
    for (auto undo = unsynced_.rbegin(); undo != unsynced_.rend(); ++undo) {
        int fd = ::open(undo->path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) {
            restored = false;
            continue;
        }
        const ssize_t size = static_cast<ssize_t>(undo->bytes.size());
        // An earlier failure stays in the result because restored is tested last, after this entry
        // has been undone too.
        restored = ::pwrite(fd, undo->bytes.data(), undo->bytes.size(),
                            static_cast<off_t>(undo->offset)) == size &&
                   ::ftruncate(fd, static_cast<off_t>(undo->sizeBefore)) == 0 && restored;
        ::close(fd);
    }
    unsynced_.clear();
    // Disarms a cut that was never reached, so it cannot strike in a later round.
    cutAtWrite_ = 0;
    cutAtSync_ = 0;
    cut_ = false;
    return restored;
}
