#pragma once
// The SQLite file behind UserDefault: reads every row when it opens, commits a
// batch of rows in one transaction, and moves a file it cannot read aside so
// that the game starts over with an empty store instead of failing.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/storage/StoredValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class WalCheckpointer;

class StoreFile {
  public:
    struct Row {
        std::string_view key;
        const StoredValue* value;
    };

    enum class WriteResult {
        Committed,
        // A checkpoint is restarting the log; nothing was written, try later.
        Deferred,
        Failed,
    };

    enum class GateWait { Skip, Wait };

    using RowSink = std::function<void(std::string key, StoredValue value)>;

    // Hands every stored row to `load`. A damaged file, or one that is not a
    // store, is renamed to "<path>.corrupt-<time>" and a new store is made in
    // its place. Null when no store can be opened at `path` at all.
    static std::unique_ptr<StoreFile> open(const std::string& path, const RowSink& load);
    ~StoreFile();

    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    // All rows or none. With GateWait::Skip it never waits for a checkpoint.
    WriteResult write(std::span<const Row> rows, GateWait gateWait);
    // Why the last failed write failed.
    const std::string& lastError() const { return lastError_; }

    // Folds the whole log back into the database file and syncs it; blocks.
    bool checkpoint();
    // Ends background checkpoints; writes no longer meet the gate.
    void stopCheckpoints();

    const std::string& path() const { return path_; }

  private:
    StoreFile(std::string path, sqlite3* db);
    bool prepareWrites();
    static int onCommit(void* self, sqlite3* db, const char* name, int logFrames);

    const std::string path_;
    sqlite3* db_;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    std::string lastError_;
    std::unique_ptr<WalCheckpointer> checkpointer_;
};

}  // namespace platform
