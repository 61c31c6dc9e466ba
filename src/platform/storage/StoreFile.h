#pragma once
// The SQLite file behind UserDefault: reads every row when it opens, commits a
// batch of rows in one transaction, and moves a file it cannot read aside so
// that the game starts over with an empty store instead of failing.
//
// Two ways to commit. The write-ahead log (the desktop) appends each commit
// to the log without a sync and folds the log back on a checkpoint thread of
// its own (WalCheckpointer). A rollback journal on one connection (a
// platform without threads and without memory shared between connections:
// the browser) keeps no log and runs no checkpoint: between two commits the
// database file alone holds every committed value, so a copy of that one
// file taken between commits is a whole store.

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/storage/RowWriter.h"
#include "platform/storage/StoredValue.h"

struct sqlite3;

namespace platform {

class WalCheckpointer;

class StoreFile {
  public:
    using Row = RowWriter::Row;

    enum class WriteResult {
        Committed,
        // A checkpoint was running: it took the rows to commit right after.
        HandedOver,
        Failed,
    };

    enum class WhileCheckpointing { HandOver, Wait };

    enum class JournalMode { WriteAheadLog, RollbackJournal };

    using RowSink = std::function<void(std::string key, StoredValue value)>;

    // Hands every stored row to `load`. A damaged file, or one that is not a
    // store, is renamed to "<path>.corrupt-<time>" and a new store is made in
    // its place; so is a file that reads but cannot be written, and its rows
    // are written into the new store. Null when no store can be opened at
    // `path` at all, or when it reads but refuses a first write (rows already
    // read still go to `load`).
    static std::unique_ptr<StoreFile> open(const std::string& path, const RowSink& load,
                                           JournalMode mode = JournalMode::WriteAheadLog);
    ~StoreFile();

    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    // All rows or none, in one transaction.
    WriteResult write(std::span<const Row> rows, WhileCheckpointing whileCheckpointing);
    // Why the last failed write failed.
    const std::string& lastError() const { return writer_->lastError(); }

    // Folds the whole log back into the database file and syncs it; blocks.
    // With a rollback journal there is no log: true at once.
    bool checkpoint();
    // Syncs the log on the checkpoint worker; with `wait`, returns once done.
    void syncLog(bool wait);
    // Ends background checkpoints; from then on writes never meet one.
    void stopCheckpoints();

    const std::string& path() const { return path_; }

  private:
    StoreFile(std::string path, sqlite3* db, JournalMode mode);
    static int onCommit(void* self, sqlite3* db, const char* name, int logFrames);

    const std::string path_;
    sqlite3* db_;
    const JournalMode mode_;
    std::unique_ptr<RowWriter> writer_;
    std::unique_ptr<WalCheckpointer> checkpointer_;
};

}  // namespace platform
