#include "platform/storage/WalCheckpointer.h"

#include <sqlite3.h>

#include "platform/runtime/Log.h"

namespace platform {

namespace {

// Only another program's reader can hold a restart up; the flushing thread is
// kept out by the writer gate, so waiting long would only delay its writes.
constexpr int kBusyTimeoutMs = 250;

}  // namespace

WalCheckpointer::WalCheckpointer(std::string path)
    : path_(std::move(path)), thread_([this] { run(); }) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void WalCheckpointer::onCommit(int logFrames) {
    if (logFrames < kCheckpointAfterFrames || pending_.exchange(true)) return;
    {
        std::lock_guard lock(mutex_);
        ++requested_;
    }
    wake_.notify_one();
}

bool WalCheckpointer::checkpointNow() {
    std::unique_lock lock(mutex_);
    uint64_t ticket = ++requested_;
    truncateRequested_ = true;
    wake_.notify_one();
    finished_.wait(lock, [&] { return completed_ >= ticket; });
    return lastSucceeded_;
}

void WalCheckpointer::run() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        log("UserDefault: cannot open %s for checkpoints (%s); its log is only folded back "
            "when the store closes",
            path_.c_str(), db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        db = nullptr;
    } else {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // A connection learns that the file is in WAL mode on its first read;
        // until then its checkpoints quietly do nothing.
        sqlite3_exec(db, "SELECT 1 FROM sqlite_schema LIMIT 1", nullptr, nullptr, nullptr);
    }

    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return stopping_ || requested_ > completed_; });
        if (stopping_) break;
        uint64_t ticket = requested_;
        bool truncate = truncateRequested_;
        truncateRequested_ = false;
        lock.unlock();
        bool succeeded = db && checkpoint(db, truncate);
        pending_.store(false);
        lock.lock();
        completed_ = ticket;
        lastSucceeded_ = succeeded;
        finished_.notify_all();
    }
    lock.unlock();
    sqlite3_close(db);
}

bool WalCheckpointer::checkpoint(sqlite3* db, bool truncate) {
    int logFrames = 0;
    int copiedFrames = 0;
    // A passive checkpoint copies and syncs while the flushing thread goes on
    // appending to the log. When it copied everything, the next commit starts
    // the log over; when a commit came in meanwhile, the one after it asks
    // again.
    int result = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames,
                                           &copiedFrames);
    if (!truncate && logFrames < kKeepWritersOutAfterFrames) return result == SQLITE_OK;

    // Commits keep coming faster than a sync takes, so no passive checkpoint
    // ever catches up and the log would grow without end. Keep the writer out
    // while the rest is copied and the log starts over.
    std::lock_guard gate(writerGate_);
    result = sqlite3_wal_checkpoint_v2(
        db, nullptr, truncate ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_RESTART, &logFrames,
        &copiedFrames);
    if (result != SQLITE_OK) {
        log("UserDefault: checkpoint of %s failed (%s)", path_.c_str(), sqlite3_errmsg(db));
        return false;
    }
    return true;
}

}  // namespace platform
