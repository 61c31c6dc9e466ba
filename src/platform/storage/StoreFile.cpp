#include "platform/storage/StoreFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/runtime/Log.h"
#include "platform/storage/WalCheckpointer.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries("
    "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";

// Unwritable: the file reads cleanly but cannot be written (a format a newer
// SQLite marked as beyond this one, or a file made read-only).
enum class Outcome { Ready, Damaged, Unwritable, Failed };

using Rows = std::vector<std::pair<std::string, StoredValue>>;

struct Attempt {
    Outcome outcome = Outcome::Failed;
    std::string reason;
    Rows rows;
};

// Every statement run on opening is ours and works on any good store, so a
// plain error is damage too: a header or schema this SQLite cannot read.
// Busy, locked, full or unreadable files are not damage.
bool isDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

Attempt failure(sqlite3* db, int code) {
    return {isDamage(code) ? Outcome::Damaged : Outcome::Failed, sqlite3_errmsg(db), {}};
}

// The first column of the first row of `sql`, as text.
int queryText(sqlite3* db, const char* sql, std::string& text) {
    sqlite3_stmt* statement = nullptr;
    int result = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (result == SQLITE_OK) {
        result = sqlite3_step(statement);
        if (result == SQLITE_ROW) {
            const unsigned char* column = sqlite3_column_text(statement, 0);
            text = column ? reinterpret_cast<const char*>(column) : "";
            result = SQLITE_OK;
        } else if (result == SQLITE_DONE) {
            text.clear();
            result = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return result;
}

std::optional<StoredValue> readValue(sqlite3_stmt* row) {
    std::string_view type(reinterpret_cast<const char*>(sqlite3_column_text(row, 1)),
                          static_cast<size_t>(sqlite3_column_bytes(row, 1)));
    if (type == "bool") return StoredValue(sqlite3_column_int(row, 2) != 0);
    if (type == "int") return StoredValue(sqlite3_column_int(row, 2));
    if (type == "float") return StoredValue(static_cast<float>(sqlite3_column_double(row, 2)));
    if (type == "string") {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        return StoredValue(
            std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 2))));
    }
    return std::nullopt;
}

// Every row of `select` into `rows`; SQLITE_DONE when all were read.
int readRows(sqlite3_stmt* select, Rows& rows) {
    int result = SQLITE_OK;
    int unknownTypes = 0;
    int notTextKeys = 0;
    while ((result = sqlite3_step(select)) == SQLITE_ROW) {
        // A key kept as a number or a blob is a different key from the text
        // our writes bind, so a write would not replace its row; loaded, the
        // stale row could then hide the written one.
        if (sqlite3_column_type(select, 0) != SQLITE_TEXT) {
            ++notTextKeys;
            continue;
        }
        std::optional<StoredValue> value = readValue(select);
        if (!value) {
            ++unknownTypes;
            continue;
        }
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        rows.emplace_back(
            std::string(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(select, 0))),
            std::move(*value));
    }
    if (unknownTypes > 0) log("UserDefault: skipped %d values of unknown type", unknownTypes);
    if (notTextKeys > 0) log("UserDefault: skipped %d values whose key is not text", notTextKeys);
    return result;
}

using JournalMode = StoreFile::JournalMode;

// Checks the file before anything writes to it, so that a file moved aside
// is kept exactly as it was found; then sets the connection up and reads every
// row. Nothing reaches the caller unless the whole file reads cleanly.
Attempt setUpAndLoad(sqlite3* db, JournalMode journal) {
    sqlite3_extended_result_codes(db, 1);
    // The full check, not the quick one: the quick one misses rows out of key
    // order, where a write would add a second row that loading then hides
    // behind the stale one. A store is a few pages, so it costs next to nothing.
    std::string check;
    int result = queryText(db, "PRAGMA integrity_check", check);
    if (result != SQLITE_OK) return failure(db, result);
    if (check != "ok") {
        std::replace(check.begin(), check.end(), '\n', ' ');
        return {Outcome::Damaged, "integrity check: " + check, {}};
    }

    // Other tables may share the file; only ours must have our columns, and
    // nothing else may have its name (names are the same whatever their case).
    std::string taken;
    result = queryText(db,
                       "SELECT type FROM sqlite_schema WHERE name = 'entries' COLLATE NOCASE "
                       "AND type IN ('table', 'view', 'index')",
                       taken);
    if (result != SQLITE_OK) return failure(db, result);
    if (!taken.empty() && taken != "table") {
        return {Outcome::Damaged, "a " + taken + " named 'entries'", {}};
    }
    const bool hasTable = !taken.empty();
    sqlite3_stmt* select = nullptr;
    auto prepareSelect = [&] {
        return sqlite3_prepare_v2(db, "SELECT key, type, value FROM entries", -1, &select, nullptr);
    };
    if (hasTable && (result = prepareSelect()) != SQLITE_OK) {
        return {Outcome::Damaged, "a table 'entries' of another layout", {}};
    }
    // Known once the checks above have read the file's header.
    if (sqlite3_db_readonly(db, "main") == 1) {
        Attempt unwritable{Outcome::Unwritable, "read-only to this SQLite", {}};
        result = hasTable ? readRows(select, unwritable.rows) : SQLITE_DONE;
        sqlite3_finalize(select);
        return result == SQLITE_DONE ? unwritable : failure(db, result);
    }

    // Small pages, as the store is small: a flush of one value writes one
    // page to the log. Only takes effect on a new file. Automatic checkpoints
    // would run inside a commit on the flushing thread. The rollback journal
    // is deleted at the end of every commit, so that nothing but the
    // database file is left between commits.
    const bool wal = journal == JournalMode::WriteAheadLog;
    std::string mode;
    result = sqlite3_exec(db, "PRAGMA page_size=1024", nullptr, nullptr, nullptr);
    if (result == SQLITE_OK) {
        result =
            queryText(db, wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE", mode);
    }
    if (result == SQLITE_OK && wal) {
        result = sqlite3_exec(db, "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0", nullptr,
                              nullptr, nullptr);
    }
    if (result == SQLITE_OK && !hasTable) {
        result = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
        if (result == SQLITE_OK) result = prepareSelect();
    }
    if (result != SQLITE_OK) {
        sqlite3_finalize(select);
        return failure(db, result);
    }
    if (wal && mode != "wal") {
        log("UserDefault: the file system refused WAL mode; flushes will sync");
    }

    Attempt attempt{Outcome::Ready, {}, {}};
    result = readRows(select, attempt.rows);
    sqlite3_finalize(select);
    if (result != SQLITE_DONE) return failure(db, result);
    return attempt;
}

Attempt tryOpen(const std::string& path, sqlite3*& db, JournalMode journal) {
    int result =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Closing the last connection folds the log into the file; one that
    // failed the checks must leave a damaged file and its log as they are.
    if (result == SQLITE_OK) {
        result = sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    Attempt attempt = result == SQLITE_OK ? setUpAndLoad(db, journal) : failure(db, result);
    if (attempt.outcome == Outcome::Ready) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    } else {
        sqlite3_close(db);
        db = nullptr;
    }
    return attempt;
}

// Another program's write lock may be let go of in a moment; the wait is
// only for this first write, never for a flush.
constexpr int kFirstWriteWaitMs = 500;

// A file can read cleanly and still refuse every write: a folder where its
// shared-memory index goes, a lock another program holds. A first write,
// which stores nothing new (the header's unused version number, to the same
// value), finds it before the game plays on a store that keeps nothing.
int writeOnce(sqlite3* db) {
    std::string version;
    int result = queryText(db, "PRAGMA user_version", version);
    if (result != SQLITE_OK) return result;
    sqlite3_busy_timeout(db, kFirstWriteWaitMs);
    const std::string write = "PRAGMA user_version = " + version;
    result = sqlite3_exec(db, write.c_str(), nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db, 0);
    return result;
}

std::string timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// The damaged file and its log are kept side by side for a later look; the
// shared-memory index is rebuilt from the log, so it goes.
std::optional<std::string> moveAside(const std::string& path) {
    std::string base = path + ".corrupt-" + timestamp();
    std::string aside = base;
    std::error_code error;
    for (int n = 1; fs::exists(aside, error) || fs::exists(aside + "-wal", error); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    fs::rename(path, aside, error);
    if (error) return std::nullopt;
    // An empty log (the check itself may leave one) holds nothing to look at.
    std::uintmax_t logSize = fs::file_size(path + "-wal", error);
    if (!error && logSize > 0) {
        fs::rename(path + "-wal", aside + "-wal", error);
    } else {
        fs::remove(path + "-wal", error);
    }
    fs::remove(path + "-shm", error);
    return aside;
}

}  // namespace

std::unique_ptr<StoreFile> StoreFile::open(const std::string& path, const RowSink& load,
                                           JournalMode mode) {
    sqlite3* db = nullptr;
    Attempt attempt = tryOpen(path, db, mode);
    // The values of a file that reads but cannot be written go on in a new one.
    Rows carried;
    auto keepInMemory = [&] {
        for (auto& [key, value] : carried) load(std::move(key), std::move(value));
        return nullptr;
    };
    if (attempt.outcome == Outcome::Damaged || attempt.outcome == Outcome::Unwritable) {
        const bool carry = attempt.outcome == Outcome::Unwritable;
        if (carry) carried = std::move(attempt.rows);
        std::optional<std::string> aside = moveAside(path);
        if (!aside) {
            log("UserDefault: %s cannot be %s as a store (%s) and cannot be moved aside",
                path.c_str(), carry ? "written" : "read", attempt.reason.c_str());
            return keepInMemory();
        }
        if (carry) {
            log("UserDefault: %s cannot be written as a store (%s); moved it to %s and started a "
                "new store with its %zu values",
                path.c_str(), attempt.reason.c_str(), aside->c_str(), carried.size());
        } else {
            log("UserDefault: %s cannot be read as a store (%s); moved it to %s and started an "
                "empty store",
                path.c_str(), attempt.reason.c_str(), aside->c_str());
        }
        attempt = tryOpen(path, db, mode);
    }
    if (attempt.outcome != Outcome::Ready) {
        log("UserDefault: cannot open %s (%s); values stay in memory only", path.c_str(),
            attempt.reason.c_str());
        return keepInMemory();
    }

    std::unique_ptr<StoreFile> file(new StoreFile(path, db, mode));
    if (writeOnce(db) != SQLITE_OK) {
        log("UserDefault: %s reads but cannot be written (%s); values stay in memory only",
            path.c_str(), sqlite3_errmsg(db));
        for (auto& [key, value] : attempt.rows) load(std::move(key), std::move(value));
        return keepInMemory();
    }
    file->writer_ = std::make_unique<RowWriter>(db);
    if (!file->writer_->ready()) {
        log("UserDefault: cannot prepare writes to %s (%s); values stay in memory only",
            path.c_str(), file->writer_->lastError().c_str());
        return keepInMemory();
    }
    if (!carried.empty()) {
        std::vector<Row> rows;
        for (const auto& [key, value] : carried) rows.push_back({key, &value});
        if (!file->writer_->write(rows)) {
            log("UserDefault: cannot write the values carried over to %s (%s); they stay in "
                "memory only",
                path.c_str(), file->writer_->lastError().c_str());
            return keepInMemory();
        }
        attempt.rows = std::move(carried);
    }
    for (auto& [key, value] : attempt.rows) load(std::move(key), std::move(value));
    if (mode == JournalMode::WriteAheadLog) {
        file->checkpointer_ = std::make_unique<WalCheckpointer>(path);
        // Also takes the place of SQLite's own automatic-checkpoint hook.
        sqlite3_wal_hook(db, &StoreFile::onCommit, file.get());
    }
    return file;
}

StoreFile::StoreFile(std::string path, sqlite3* db, JournalMode mode)
    : path_(std::move(path)), db_(db), mode_(mode) {}

StoreFile::~StoreFile() {
    stopCheckpoints();
    writer_.reset();
    // The last connection to close folds the log back and removes it.
    sqlite3_close(db_);
}

StoreFile::WriteResult StoreFile::write(std::span<const Row> rows,
                                        WhileCheckpointing whileCheckpointing) {
    if (checkpointer_ &&
        checkpointer_->beginWrite(rows, whileCheckpointing == WhileCheckpointing::Wait) ==
            WalCheckpointer::Access::HandedOver) {
        return WriteResult::HandedOver;
    }
    bool written = writer_->write(rows);
    if (checkpointer_) checkpointer_->endWrite();
    return written ? WriteResult::Committed : WriteResult::Failed;
}

bool StoreFile::checkpoint() {
    if (mode_ == JournalMode::RollbackJournal) return true;
    return checkpointer_ && checkpointer_->checkpointNow();
}

void StoreFile::syncLog(bool wait) {
    if (checkpointer_) checkpointer_->syncLog(wait);
}

void StoreFile::stopCheckpoints() {
    checkpointer_.reset();
}

int StoreFile::onCommit(void* self, sqlite3*, const char*, int logFrames) {
    auto* file = static_cast<StoreFile*>(self);
    if (file->checkpointer_) file->checkpointer_->onCommit(logFrames);
    return SQLITE_OK;
}

}  // namespace platform
