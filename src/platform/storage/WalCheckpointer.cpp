#include "platform/storage/WalCheckpointer.h"

#include <sqlite3.h>

#include <memory>
#include <vector>

#include "platform/runtime/Log.h"

namespace platform {

namespace {

// Only another program's reader can hold a truncation up.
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

WalCheckpointer::Access WalCheckpointer::beginWrite(std::span<const RowWriter::Row> rows,
                                                    bool wait) {
    std::unique_lock lock(mutex_);
    if (wait) changed_.wait(lock, [&] { return !checkpointing_; });
    if (checkpointing_) {
        for (const RowWriter::Row& row : rows) {
            auto slot = handedOver_.find(row.key);
            if (slot == handedOver_.end()) {
                handedOver_.emplace(std::string(row.key), *row.value);
            } else {
                slot->second = *row.value;
            }
        }
        return Access::HandedOver;
    }
    writing_ = true;
    return Access::Granted;
}

void WalCheckpointer::endWrite() {
    {
        std::lock_guard lock(mutex_);
        writing_ = false;
    }
    changed_.notify_all();
}

void WalCheckpointer::onCommit(int logFrames) {
    // A checkpoint normally starts the log over. When a reader of another
    // program keeps it from doing so, the next ask waits for as many new
    // frames again, instead of every commit asking.
    if (logFrames < nextAskAt_ - kCheckpointAfterFrames) nextAskAt_ = kCheckpointAfterFrames;
    if (logFrames < nextAskAt_) return;
    nextAskAt_ = logFrames + kCheckpointAfterFrames;
    {
        std::lock_guard lock(mutex_);
        if (requested_ > completed_) return;
        ++requested_;
    }
    wake_.notify_one();
}

bool WalCheckpointer::checkpointNow() {
    std::unique_lock lock(mutex_);
    uint64_t ticket = ++requested_;
    truncateRequested_ = true;
    wake_.notify_one();
    changed_.wait(lock, [&] { return completed_ >= ticket; });
    return lastSucceeded_;
}

void WalCheckpointer::syncLog(bool wait) {
    std::unique_lock lock(mutex_);
    uint64_t ticket = ++logSyncsRequested_;
    wake_.notify_one();
    if (wait) changed_.wait(lock, [&] { return logSyncsDone_ >= ticket || stopping_; });
}

void WalCheckpointer::run() {
    sqlite3* db = nullptr;
    std::unique_ptr<RowWriter> writer;
    if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // A connection learns that the file is in WAL mode on its first read;
        // until then its checkpoints quietly do nothing.
        sqlite3_exec(db,
                     "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;"
                     "SELECT 1 FROM sqlite_schema LIMIT 1",
                     nullptr, nullptr, nullptr);
        writer = std::make_unique<RowWriter>(db);
    }
    if (!writer || !writer->ready()) {
        log("UserDefault: cannot open %s for checkpoints (%s); its log is only folded back "
            "when the store closes",
            path_.c_str(), db ? sqlite3_errmsg(db) : "out of memory");
        writer.reset();
        sqlite3_close(db);
        db = nullptr;
    }

    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] {
            return stopping_ || requested_ > completed_ || logSyncsRequested_ > logSyncsDone_;
        });
        if (stopping_) break;
        if (requested_ == completed_) {
            // Writers go on meanwhile: a sync only waits for what is written.
            uint64_t ticket = logSyncsRequested_;
            lock.unlock();
            if (db) syncLogFile(db);
            lock.lock();
            logSyncsDone_ = ticket;
            changed_.notify_all();
            continue;
        }
        uint64_t ticket = requested_;
        bool truncate = truncateRequested_;
        truncateRequested_ = false;
        bool succeeded = false;
        if (db) {
            // Claimed first, so that a writer flushing back to back cannot
            // keep the checkpoint waiting: its next flush is handed over.
            checkpointing_ = true;
            changed_.wait(lock, [&] { return !writing_; });
            lock.unlock();
            succeeded = checkpoint(db, truncate);
            if (!truncate) startLogOver(db);
            lock.lock();
            commitHandedOver(*writer);
        }
        completed_ = ticket;
        lastSucceeded_ = succeeded;
        changed_.notify_all();
    }
    lock.unlock();
    writer.reset();
    sqlite3_close(db);
}

void WalCheckpointer::commitHandedOver(RowWriter& writer) {
    // They go in before the flushing thread may write again, so that they
    // never overwrite newer values; under the lock, or a writer flushing back
    // to back would keep handing over more. They also stay pending there: a
    // failure here loses nothing.
    if (!handedOver_.empty()) {
        std::vector<RowWriter::Row> rows;
        rows.reserve(handedOver_.size());
        for (const auto& [key, value] : handedOver_) rows.push_back({key, &value});
        if (!writer.write(rows)) {
            log("UserDefault: committing %zu values handed over during a checkpoint failed "
                "(%s); the next flush writes them",
                rows.size(), writer.lastError().c_str());
        }
        handedOver_.clear();
    }
    checkpointing_ = false;
}

void WalCheckpointer::syncLogFile(sqlite3* db) {
    // This connection's own handle on the log: a sync of any handle of a
    // file takes every write made to it through the others too.
    sqlite3_file* logFile = nullptr;
    int result = sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &logFile);
    if (result == SQLITE_OK) {
        result = logFile && logFile->pMethods
                     ? logFile->pMethods->xSync(logFile, SQLITE_SYNC_NORMAL)
                     : SQLITE_CANTOPEN;
    }
    if (result != SQLITE_OK && !logSyncFailing_) {
        log("UserDefault: syncing the log of %s failed (error %d); commits since the last "
            "checkpoint may not outlive a power cut",
            path_.c_str(), result);
    }
    logSyncFailing_ = result != SQLITE_OK;
}

void WalCheckpointer::startLogOver(sqlite3* db) {
    // The first commit after a checkpoint starts the log over, which syncs
    // the new log header. Made here, while flushes are still handed over, so
    // that no flush pays for it. A write that changes nothing is skipped by
    // SQLite, but setting user_version (unused by the store) writes the
    // database header even to the same value.
    sqlite3_stmt* read = nullptr;
    int version = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK &&
        sqlite3_step(read) == SQLITE_ROW) {
        version = sqlite3_column_int(read, 0);
    }
    sqlite3_finalize(read);
    std::string write = "PRAGMA user_version = " + std::to_string(version);
    sqlite3_exec(db, write.c_str(), nullptr, nullptr, nullptr);
}

bool WalCheckpointer::checkpoint(sqlite3* db, bool truncate) {
    // The flushing thread stays out meanwhile, so a passive checkpoint copies
    // the whole log.
    int result = sqlite3_wal_checkpoint_v2(
        db, nullptr, truncate ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE, nullptr,
        nullptr);
    if (result != SQLITE_OK && !failing_) {
        log("UserDefault: checkpoint of %s failed (%s); the log grows until one succeeds",
            path_.c_str(), sqlite3_errmsg(db));
    }
    failing_ = result != SQLITE_OK;
    return !failing_;
}

}  // namespace platform
