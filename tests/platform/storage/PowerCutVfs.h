#pragma once
// A power cut inside this process: an SQLite VFS, installed as the default
// over the one before it for its lifetime, that remembers every write and
// truncation not yet synced. When the power goes (cut(), or at the n-th
// write or sync) no file changes any more; restart() then undoes everything
// the disk had not synced, as a machine that lost its power would find it.
// A sync of any handle of a file takes every write to that file, as on Linux.

#include <sqlite3.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

class PowerCutVfs {
  public:
    PowerCutVfs();
    ~PowerCutVfs();
    PowerCutVfs(const PowerCutVfs&) = delete;
    PowerCutVfs& operator=(const PowerCutVfs&) = delete;

    // The power goes now, or just before the n-th write (counted from now),
    // or just before or after the n-th sync.
    void cut();
    void cutAtWrite(long n);
    void cutAtSync(long n, bool afterIt);
    bool isCut() const { return cut_; }

    // The files as the disk kept them, and the power back on; false when a
    // change could not be undone. Every handle opened before must be closed.
    bool restart();

    sqlite3_vfs* belowVfs() const { return below_; }
    long writes() const { return writes_; }
    long syncs() const { return syncs_; }

    // The VFS's own calls, on the file objects it hands out.
    struct File;
    int write(File& file, const void* data, int amount, sqlite3_int64 offset);
    int truncate(File& file, sqlite3_int64 size);
    int sync(File& file, int flags);
    int open(const char* name, sqlite3_file* file, int flags, int* outFlags);
    int remove(const char* name, int syncDirectory);

  private:
    // What a file held before a change the disk has not synced.
    struct Undo {
        std::string path;
        sqlite3_int64 offset;
        std::string bytes;
        sqlite3_int64 sizeBefore;
    };
    bool countsAsCut(long count, long at);

    sqlite3_vfs vfs_{};
    sqlite3_vfs* below_ = nullptr;
    std::mutex mutex_;
    std::vector<Undo> unsynced_;
    std::atomic<bool> cut_ = false;
    std::atomic<long> writes_ = 0;
    std::atomic<long> syncs_ = 0;
    std::atomic<long> cutAtWrite_ = 0;
    std::atomic<long> cutAtSync_ = 0;
    std::atomic<bool> cutAfterSync_ = false;
};
