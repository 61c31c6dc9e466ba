#pragma once
// Copies the write-ahead log of one store file back into the database file on
// a thread and connection of its own, so that the syncs a checkpoint needs
// never stall the thread that flushes.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace platform {

class WalCheckpointer {
  public:
    // A checkpoint is asked for once the log holds this many frames (pages of
    // 1 KiB; a flush of a few values writes one). A checkpoint copies while
    // the writer goes on; the log starts over when one finishes between two
    // commits, which at the game's pace the next one does.
    static constexpr int kCheckpointAfterFrames = 1000;
    // Past this, the writer is outrunning the syncs, and the checkpointer
    // keeps it out for the few milliseconds the log needs to start over.
    static constexpr int kKeepWritersOutAfterFrames = 2 * kCheckpointAfterFrames;

    explicit WalCheckpointer(std::string path);
    // Lets a running checkpoint finish, then stops the thread.
    ~WalCheckpointer();

    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Told after every commit; asks for a checkpoint past the bound and
    // returns at once. Asks made while one is pending merge into it.
    void onCommit(int logFrames);

    // Runs a checkpoint that starts after this call, leaves the log empty
    // (truncated to zero bytes) and returns once it is done.
    bool checkpointNow();

    // Held while the checkpointer keeps writers out of the log. A writer that
    // must not wait tries it and skips its write when it is taken.
    std::mutex& writerGate() { return writerGate_; }

  private:
    void run();
    bool checkpoint(sqlite3* db, bool truncate);

    const std::string path_;
    std::mutex writerGate_;
    std::atomic<bool> pending_{false};

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    uint64_t requested_ = 0;
    uint64_t completed_ = 0;
    bool truncateRequested_ = false;
    bool lastSucceeded_ = true;
    bool stopping_ = false;

    std::thread thread_;
};

}  // namespace platform
