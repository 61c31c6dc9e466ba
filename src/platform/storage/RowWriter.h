#pragma once
// Commits rows of the store's table in one transaction on one connection,
// with the statements prepared once. The flushing thread and the checkpoint
// thread each write through one of their own.

#include <span>
#include <string>
#include <string_view>

#include "platform/storage/StoredValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class RowWriter {
  public:
    struct Row {
        std::string_view key;
        const StoredValue* value;
    };

    // The table must exist; ready() is false when the statements cannot be
    // prepared.
    explicit RowWriter(sqlite3* db);
    ~RowWriter();

    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    bool ready() const { return rollback_ != nullptr; }

    // All rows or none.
    bool write(std::span<const Row> rows);
    // Why the last failed write failed.
    const std::string& lastError() const { return lastError_; }

  private:
    sqlite3* db_;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    std::string lastError_;
};

}  // namespace platform
