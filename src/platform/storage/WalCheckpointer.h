#pragma once
// Copies the write-ahead log of one store file back into the database file on
// a thread and connection of its own, so that the syncs a checkpoint needs
// never stall the thread that flushes; syncs the log there too when asked.
//
// While a checkpoint runs, the flushing thread stays out of SQLite entirely
// (sharing the log's locks with a running checkpoint makes its commits wait
// or fail): it hands its rows over instead, and the checkpointer commits them
// as soon as the checkpoint is done, before the flushing thread may write
// again, so no value is ever overtaken by an older one.

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <thread>

#include "platform/storage/RowWriter.h"
#include "platform/storage/StoredValue.h"

struct sqlite3;

namespace platform {

class WalCheckpointer {
  public:
    // A checkpoint is asked for once the log holds this many frames (pages of
    // 1 KiB; a flush of a few values writes one): about every 17 s at one
    // flush a frame, for a few milliseconds.
    static constexpr int kCheckpointAfterFrames = 1000;

    explicit WalCheckpointer(std::string path);
    // Lets a running checkpoint finish and commit what it was handed, then
    // stops the thread.
    ~WalCheckpointer();

    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    enum class Access { Granted, HandedOver };

    // Called by the flushing thread before it writes `rows`. Granted: it may
    // write, and calls endWrite() after. HandedOver: a checkpoint is running
    // and took a copy of the rows to commit right after; the caller must not
    // write now. With `wait`, waits for a running checkpoint instead.
    Access beginWrite(std::span<const RowWriter::Row> rows, bool wait);
    void endWrite();

    // Told after every commit by the flushing thread; asks for a checkpoint
    // past the bound and returns at once.
    void onCommit(int logFrames);

    // Runs a checkpoint that starts after this call, leaves the log empty
    // (truncated to zero bytes) and returns once it is done.
    bool checkpointNow();

    // Syncs the log, so that every commit made before the call outlives a
    // power cut. Returns at once, or with `wait` once the sync is done.
    void syncLog(bool wait);

  private:
    void run();
    bool checkpoint(sqlite3* db, bool truncate);
    void startLogOver(sqlite3* db);
    void syncLogFile(sqlite3* db);
    // Called with mutex_ held; lets the flushing thread in again.
    void commitHandedOver(RowWriter& writer);

    const std::string path_;
    // Only the flushing thread (onCommit) uses it.
    int nextAskAt_ = kCheckpointAfterFrames;
    // Only the checkpoint thread uses them.
    bool failing_ = false;
    bool logSyncFailing_ = false;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable changed_;
    uint64_t requested_ = 0;
    uint64_t completed_ = 0;
    bool truncateRequested_ = false;
    uint64_t logSyncsRequested_ = 0;
    uint64_t logSyncsDone_ = 0;
    bool lastSucceeded_ = true;
    bool stopping_ = false;
    bool writing_ = false;
    bool checkpointing_ = false;
    // Newest value per key handed over during the running checkpoint.
    std::map<std::string, StoredValue, std::less<>> handedOver_;

    std::thread thread_;
};

}  // namespace platform
