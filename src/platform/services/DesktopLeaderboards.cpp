/*
 * Stores scores and achievements in SQLite tables and lists them in message boxes. Each operation
 * goes through open(), which reuses the connection or tries again to make one, so a failed open
 * costs only that call. SQL runs through Statement objects local to a method, which are finalized
 * before the connection can be closed.
 */
#include "platform/services/DesktopLeaderboards.h"

#include <sqlite3.h>

#include <cstdio>

#include "platform/host/MessageBox.h"
#include "platform/port/Platform.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Log.h"

namespace platform {

namespace {

// Commits here are rare and small: they must not run a checkpoint that
// syncs on the frame-loop thread (the store's worker does that), and they
// wait a little while that worker restarts the log.
constexpr const char* kSetUp =
    "PRAGMA busy_timeout=1000;"
    "PRAGMA synchronous=NORMAL;"
    "PRAGMA wal_autocheckpoint=0;"
    "CREATE TABLE IF NOT EXISTS leaderboard_scores("
    "board TEXT NOT NULL, score INTEGER NOT NULL, time INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS leaderboard_scores_by_board "
    "ON leaderboard_scores(board, score DESC, time);"
    "CREATE TABLE IF NOT EXISTS leaderboard_achievements("
    "name TEXT PRIMARY KEY NOT NULL, steps REAL NOT NULL DEFAULT 0, "
    "unlocked INTEGER NOT NULL DEFAULT 0)";

// One prepared statement; every value outside the program goes in through
// a parameter, never into the SQL text.
class Statement {
  public:
    // When preparing fails, statement_ stays null: the binds then do nothing and next() and run()
    // return false, so callers can chain without checking.
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) {
            log("Leaderboards: %s", sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1. SQLITE_TRANSIENT makes SQLite take its own copy, so the string need
    // not outlive the call, and the explicit length keeps any zero bytes inside it.
    Statement& bind(int index, const std::string& text) {
        if (statement_) {
            sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
        }
        return *this;
    }
    Statement& bind(int index, int64_t number) {
        if (statement_) sqlite3_bind_int64(statement_, index, number);
        return *this;
    }
    Statement& bind(int index, double number) {
        if (statement_) sqlite3_bind_double(statement_, index, number);
        return *this;
    }

    // A row is ready to read.
    bool next() {
        // Both the end of the rows and an error end the caller's loop; only the error is logged,
        // so rows read before it are still used.
        if (!statement_) return false;
        int result = sqlite3_step(statement_);
        if (result == SQLITE_ROW) return true;
        if (result != SQLITE_DONE) log("Leaderboards: %s", sqlite3_errmsg(db_));
        return false;
    }
    // Runs a statement that returns no rows.
    bool run() {
        if (!statement_) return false;
        int result = sqlite3_step(statement_);
        if (result == SQLITE_DONE) return true;
        log("Leaderboards: %s", sqlite3_errmsg(db_));
        return false;
    }

    // Columns count from 0, unlike parameters, and may be read only after next() has returned
    // true.
    int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }
    double real(int column) const { return sqlite3_column_double(statement_, column); }
    std::string text(int column) const {
        // The bytes belong to the statement and last only until the next step, hence the copy. The
        // text is fetched before its length, so that the length is that of the converted text.
        // NULL reads as an empty string.
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return bytes ? std::string(bytes,
                                   static_cast<size_t>(sqlite3_column_bytes(statement_, column)))
                     : std::string();
    }

  private:
    // Kept for its error messages; the connection belongs to DesktopLeaderboards.
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

std::string formatSteps(double steps) {
    char text[32];
    // %g drops trailing zeros: 3.0 prints as 3 and 2.5 as 2.5.
    std::snprintf(text, sizeof text, "%g", steps);
    return text;
}

}  // namespace

DesktopLeaderboards::DesktopLeaderboards(std::string databasePath)
    : path_(std::move(databasePath)) {}

DesktopLeaderboards::~DesktopLeaderboards() {
    close();
}

bool DesktopLeaderboards::open() {
    if (db_) return true;
    int result =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result == SQLITE_OK) result = sqlite3_exec(db_, kSetUp, nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) {
        // The message is read before close(), as it belongs to the handle. SQLite leaves the
        // handle null when it cannot allocate one, and then the result code supplies the text.
        log("Leaderboards: %s cannot be used: %s", path_.c_str(),
            db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(result));
        // A failed open can still leave a handle to release. Setting db_ back to null is also what
        // makes the next open() try again.
        close();
        return false;
    }
    return true;
}

void DesktopLeaderboards::close() {
    // Closing a null handle does nothing, so this may run after a failed open or twice.
    sqlite3_close(db_);
    db_ = nullptr;
}

std::vector<DesktopLeaderboards::Score> DesktopLeaderboards::topScores(const std::string& board,
                                                                       int limit) {
    std::vector<Score> scores;
    if (!open()) return scores;
    // Among equal scores the earlier time comes first, and within the same second rowid settles
    // the order.
    Statement select(db_,
                     "SELECT score, time FROM leaderboard_scores WHERE board = ?1 "
                     "ORDER BY score DESC, time, rowid LIMIT ?2");
    // The explicit int64_t picks the overload: a plain int would convert equally well to int64_t
    // or double and not compile.
    select.bind(1, board).bind(2, int64_t{limit});
    while (select.next()) scores.push_back({select.integer(0), select.integer(1)});
    return scores;
}

// Each submission adds a row, even for a score already there; nothing is overwritten.
void DesktopLeaderboards::doSubmitScore(int64_t score, const std::string& board) {
    if (!open()) return;
    Statement insert(db_, "INSERT INTO leaderboard_scores(board, score, time) VALUES(?1, ?2, ?3)");
    insert.bind(1, board).bind(2, score).bind(3, Clock::seconds()).run();
}

void DesktopLeaderboards::doUnlockAchievement(const std::string& name) {
    if (!open()) return;
    // On a name already present only the flag changes, so the steps gathered so far stay.
    Statement upsert(db_,
                     "INSERT INTO leaderboard_achievements(name, unlocked) VALUES(?1, 1) "
                     "ON CONFLICT(name) DO UPDATE SET unlocked = 1");
    upsert.bind(1, name).run();
}

void DesktopLeaderboards::doIncrementAchievement(const std::string& name, double steps) {
    if (!open()) return;
    // Here excluded.steps is the value just offered: 2 stored and 3 added give 5. The unlocked
    // flag is left as it was.
    Statement upsert(db_,
                     "INSERT INTO leaderboard_achievements(name, steps) VALUES(?1, ?2) "
                     "ON CONFLICT(name) DO UPDATE SET steps = steps + excluded.steps");
    upsert.bind(1, name).bind(2, steps).run();
}

void DesktopLeaderboards::doShow(const std::string& board) {
    std::string message;
    int rank = 0;
    // Ranks simply count the rows, so equal scores get successive numbers.
    for (const Score& score : topScores(board, kShownScores)) {
        message += std::to_string(++rank) + ". " + std::to_string(score.score) + "\n";
    }
    Platform::messageBox().show(message.empty() ? "No scores yet." : message, board);
}

void DesktopLeaderboards::doShowAll() {
    std::string message;
    // The statement ends with this block, so no read stays open while the message box is shown.
    if (open()) {
        Statement select(db_,
                         "SELECT board, MAX(score) FROM leaderboard_scores "
                         "GROUP BY board ORDER BY board");
        while (select.next()) {
            message += select.text(0) + ": best " + std::to_string(select.integer(1)) + "\n";
        }
    }
    Platform::messageBox().show(message.empty() ? "No scores yet." : message, "Leaderboards");
}

void DesktopLeaderboards::doShowAchievements() {
    std::string message;
    if (open()) {
        // An unlocked achievement hides its step count; one at 3 steps and still locked reads "3
        // steps" after its name.
        Statement select(db_,
                         "SELECT name, steps, unlocked FROM leaderboard_achievements "
                         "ORDER BY name");
        while (select.next()) {
            message += select.text(0) + ": " +
                       (select.integer(2) ? std::string("unlocked")
                                          : formatSteps(select.real(1)) + " steps") +
                       "\n";
        }
    }
    Platform::messageBox().show(message.empty() ? "No achievements yet." : message, "Achievements");
}

}  // namespace platform
