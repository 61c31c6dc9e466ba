/*
 * Prepares four statements once and replays them for each batch: begin, one upsert per row,
 * commit, and a rollback if a step fails. A batch uses the shared statements from start to end, so
 * writes on one writer must not overlap.
 */
#include "platform/storage/RowWriter.h"

#include <sqlite3.h>

namespace platform {

namespace {

int stepOnce(sqlite3_stmt* statement) {
    int result = sqlite3_step(statement);
    // Reset at once so the statement can be bound and run again; the result was saved before.
    sqlite3_reset(statement);
    return result;
}

void bindValue(sqlite3_stmt* statement, int index, const StoredValue& value) {
    if (const bool* flag = std::get_if<bool>(&value)) {
        sqlite3_bind_int(statement, index, *flag ? 1 : 0);
    } else if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(statement, index, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        sqlite3_bind_double(statement, index, *real);
    } else {
        const std::string& text = std::get<std::string>(value);
        // SQLITE_STATIC makes no copy, so the string must live until the step that write() runs
        // next. The explicit length keeps embedded zero bytes.
        sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
}

}  // namespace

RowWriter::RowWriter(sqlite3* db) : db_(db) {
    auto prepare = [&](const char* sql, sqlite3_stmt*& statement) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) ==
               SQLITE_OK;
    };
    // rollback_ goes last: it tells ready() that every statement is there.
    sqlite3_stmt* rollback = nullptr;
    if (prepare("BEGIN", begin_) &&
        prepare("INSERT OR REPLACE INTO entries(key, type, value) VALUES(?1, ?2, ?3)", upsert_) &&
        prepare("COMMIT", commit_) && prepare("ROLLBACK", rollback)) {
        rollback_ = rollback;
    } else {
        // The chain stops at the first failure, so this message belongs to it.
        lastError_ = sqlite3_errmsg(db_);
    }
}

RowWriter::~RowWriter() {
    // Finalizing null does nothing, which covers a constructor that stopped halfway.
    for (sqlite3_stmt* statement : {begin_, upsert_, commit_, rollback_}) {
        sqlite3_finalize(statement);
    }
}

bool RowWriter::write(std::span<const Row> rows) {
    if (!ready()) return false;
    bool written = stepOnce(begin_) == SQLITE_DONE;
    for (const Row& row : rows) {
        if (!written) break;
        sqlite3_bind_text64(upsert_, 1, row.key.data(), row.key.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_text(upsert_, 2, typeName(*row.value), -1, SQLITE_STATIC);
        bindValue(upsert_, 3, *row.value);
        written = stepOnce(upsert_) == SQLITE_DONE;
    }
    if (written) written = stepOnce(commit_) == SQLITE_DONE;
    if (written) return true;

    // Read before the rollback, whose own step would replace the message.
    lastError_ = sqlite3_errmsg(db_);
    // Autocommit is back on if BEGIN failed or SQLite already rolled back by itself; then there is
    // nothing to undo.
    if (!sqlite3_get_autocommit(db_)) stepOnce(rollback_);
    return false;
}

}  // namespace platform
