/*
 * Drives UserDefault on real SQLite files in a fresh folder and checks what another store opened
 * on the same path gets to see. Setters change values in memory, flush commits the pending ones,
 * and a batch holds flushes back until the outermost batch ends. Failures are provoked from
 * outside, by a second SQLite connection that takes the write lock or by a folder put where a file
 * belongs. They are judged by return values, log lines and the calls a FlushObserver receives.
 */
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "StoreTestFolder.h"
#include "platform/storage/FlushObserver.h"
#include "platform/storage/UserDefault.h"

using platform::StoredValue;
using platform::UserDefault;

namespace {

// The type the variant holds picks the setter. The branches must be `if constexpr`, since passing
// a string to setBoolForKey would not compile, and decay_t has to strip the const reference or no
// is_same_v would match and nothing would be stored.
void setValue(UserDefault& store, const std::string& key, const StoredValue& value) {
    std::visit(
        [&](const auto& typed) {
            using T = std::decay_t<decltype(typed)>;
            if constexpr (std::is_same_v<T, bool>) store.setBoolForKey(key, typed);
            if constexpr (std::is_same_v<T, int>) store.setIntegerForKey(key, typed);
            if constexpr (std::is_same_v<T, float>) store.setFloatForKey(key, typed);
            if constexpr (std::is_same_v<T, std::string>) store.setStringForKey(key, typed);
        },
        value);
}

// Reads `key` with the getter of the default's type.
StoredValue readAs(const UserDefault& store, const std::string& key, const StoredValue& fallback) {
    // The fallback does two jobs: its type picks the getter, and its value is what comes back when
    // the store has nothing of that type under the key.
    return std::visit(
        [&](const auto& typed) -> StoredValue {
            using T = std::decay_t<decltype(typed)>;
            if constexpr (std::is_same_v<T, bool>) return store.getBoolForKey(key, typed);
            if constexpr (std::is_same_v<T, int>) return store.getIntegerForKey(key, typed);
            if constexpr (std::is_same_v<T, float>) return store.getFloatForKey(key, typed);
            if constexpr (std::is_same_v<T, std::string>) return store.getStringForKey(key, typed);
        },
        fallback);
}

// Copies the whole store into a map, with the type's name beside each value so that a test can
// check both. A key visited twice would collapse into one entry.
std::map<std::string, std::pair<std::string, StoredValue>> dump(const UserDefault& store) {
    std::map<std::string, std::pair<std::string, StoredValue>> entries;
    store.forEachValue([&](const std::string& key, const StoredValue& value) {
        entries[key] = {platform::typeName(value), value};
    });
    return entries;
}

}  // namespace

class UserDefaultTest : public StoreTestFolder {
  protected:
    std::string path() const { return pathOf(UserDefault::kDefaultFileName); }
};

TEST_F(UserDefaultTest, ValuesOfEveryTypeSurviveCloseAndReopen) {
    struct Case {
        std::string key;
        StoredValue value;
        const char* type;
    };
    // The values sit at the edges of their types: 3.4e38f is just under the largest float, 1e-38f
    // is below the smallest normal one, and a third has no exact binary form. The text with a nul
    // passes its length, 3, because the literal alone would end at "a". 20000 characters do not
    // fit in one page of SQLite's default 4096 bytes. The key full of SQL comes back only if keys
    // are handled as data.
    const Case cases[] = {
        {"IasAppLoadeFirstTime", true, "bool"},
        {"achivement_7", false, "bool"},
        {"TotaleCoin", 100, "int"},
        {"zero", 0, "int"},
        {"negative balance", -50, "int"},
        {"largest", INT_MAX, "int"},
        {"smallest", INT_MIN, "int"},
        {"ScaleRatio", 1.0f, "float"},
        {"third", 1.0f / 3.0f, "float"},
        {"negativeFloat", -1.25f, "float"},
        {"hugeFloat", 3.4e38f, "float"},
        {"tinyFloat", 1e-38f, "float"},
        {"emptyText", std::string(), "string"},
        {"text", std::string("Größe ✓"), "string"},
        {"embedded nul", std::string("a\0b", 3), "string"},
        {"overflow pages", std::string(20000, 'x'), "string"},
        {"", 7, "int"},
        {"'); DROP TABLE entries; --", 1, "int"},
    };
    {
        // The block destroys the writer before the file is opened again, so what is read below can
        // come only from the file.
        UserDefault store;
        ASSERT_TRUE(store.open(path()));
        for (const Case& c : cases) setValue(store, c.key, c.value);
        ASSERT_TRUE(store.flush());
    }

    UserDefault reopened;
    ASSERT_TRUE(reopened.open(path()));
    auto entries = dump(reopened);
    EXPECT_EQ(entries.size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE("key '" + c.key + "'");
        // The expected value is also the getter's default here, so this line alone would pass for
        // a missing key; the two checks on the dump show that the entry exists with its type.
        EXPECT_EQ(readAs(reopened, c.key, c.value), c.value);
        EXPECT_EQ(entries[c.key].first, c.type);
        EXPECT_EQ(entries[c.key].second, c.value);
    }
}

TEST_F(UserDefaultTest, OnlyFlushedValuesReachTheFile) {
    UserDefault writer;
    ASSERT_TRUE(writer.open(path()));
    writer.setIntegerForKey("TotaleCoin", 100);
    ASSERT_TRUE(writer.flush());
    writer.setIntegerForKey("TotaleCoin", 90);
    writer.setBoolForKey("achivement_1", true);
    EXPECT_EQ(writer.getIntegerForKey("TotaleCoin"), 90) << "reads see writes at once";

    {
        // Opened while the writer still has 90 and the achievement pending: this store reads the
        // flushed 100 and falls back to the default for the key that was never committed.
        UserDefault second;
        ASSERT_TRUE(second.open(path()));
        EXPECT_EQ(second.getIntegerForKey("TotaleCoin"), 100);
        EXPECT_FALSE(second.getBoolForKey("achivement_1", false));
    }

    ASSERT_TRUE(writer.flush());
    UserDefault third;
    ASSERT_TRUE(third.open(path()));
    EXPECT_EQ(third.getIntegerForKey("TotaleCoin"), 90);
    EXPECT_TRUE(third.getBoolForKey("achivement_1", false));
}

TEST_F(UserDefaultTest, FlushWithNothingNewWritesNothing) {
    UserDefault store;
    ASSERT_TRUE(store.open(path()));
    store.setIntegerForKey("BestScore", 12);
    store.setFloatForKey("ScaleRatio", 1.0f);
    ASSERT_TRUE(store.flush());
    // Commits append to SQLite's write-ahead log, so its size tells whether a flush wrote
    // anything. It must stay the same for a flush with nothing set and for one after setting 12
    // and 1.0 again, and grow once 13 replaces 12. This works as long as no checkpoint lets SQLite
    // reuse the log from its start in between.
    const long long logSize = fileSize(path() + "-wal");
    ASSERT_GT(logSize, 0);

    EXPECT_TRUE(store.flush());
    store.setIntegerForKey("BestScore", 12);
    store.setFloatForKey("ScaleRatio", 1.0f);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(fileSize(path() + "-wal"), logSize);

    store.setIntegerForKey("BestScore", 13);
    EXPECT_TRUE(store.flush());
    EXPECT_GT(fileSize(path() + "-wal"), logSize);
}

TEST_F(UserDefaultTest, ReadingWithAnotherTypeGivesTheDefault) {
    {
        UserDefault store;
        ASSERT_TRUE(store.open(path()));
        store.setStringForKey("text", "7");
        store.setIntegerForKey("number", 1);
        store.setFloatForKey("real", 1.5f);
        store.setBoolForKey("flag", true);
        ASSERT_TRUE(store.flush());
    }
    struct Case {
        const char* key;
        StoredValue fallback;
    };
    // Several fallbacks are chosen so that a silent conversion would show: "7" read as an int
    // would give 7 instead of 42, and 1 read as a bool would give true instead of false.
    const Case cases[] = {
        {"text", 42},
        {"text", true},
        {"text", 2.5f},
        {"number", false},
        {"number", 9.5f},
        {"number", std::string("none")},
        {"real", 4},
        {"real", true},
        {"flag", 5},
        {"flag", 0.25f},
        {"flag", std::string("no")},
    };
    UserDefault store;
    ASSERT_TRUE(store.open(path()));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " read as " + platform::typeName(c.fallback));
        EXPECT_EQ(readAs(store, c.key, c.fallback), c.fallback);
    }
}

TEST_F(UserDefaultTest, WritingAnotherTypeReplacesTheType) {
    {
        UserDefault store;
        ASSERT_TRUE(store.open(path()));
        store.setIntegerForKey("key", 3);
        ASSERT_TRUE(store.flush());
        // The first flush has already put the key in the file as an int, so this one has to
        // replace a stored entry, not merely a pending value. Reading -1 below shows that the old
        // 3 is gone.
        store.setStringForKey("key", "three");
        ASSERT_TRUE(store.flush());
    }
    UserDefault store;
    ASSERT_TRUE(store.open(path()));
    EXPECT_EQ(store.getStringForKey("key"), "three");
    EXPECT_EQ(store.getIntegerForKey("key", -1), -1);
}

TEST_F(UserDefaultTest, WritesMadeBeforeOpenAreKeptAndFlushed) {
    {
        UserDefault store;
        ASSERT_TRUE(store.open(path()));
        store.setIntegerForKey("early", 1);
        store.setIntegerForKey("other", 2);
        ASSERT_TRUE(store.flush());
    }
    UserDefault store;
    // A value set before open wins over the one in the file: the file has early = 1, and open
    // keeps the 5 while it still loads other = 2. The 5 also stays pending, so the next flush
    // writes it.
    store.setIntegerForKey("early", 5);
    EXPECT_FALSE(store.flush()) << "no file to write to yet";
    ASSERT_TRUE(store.open(path()));
    EXPECT_EQ(store.getIntegerForKey("early"), 5);
    EXPECT_EQ(store.getIntegerForKey("other"), 2);
    ASSERT_TRUE(store.flush());

    UserDefault reopened;
    ASSERT_TRUE(reopened.open(path()));
    EXPECT_EQ(reopened.getIntegerForKey("early"), 5);
}

// Another program holding the file's write lock makes flushes fail; nothing
// is lost and the next flush after the lock goes writes everything.
TEST_F(UserDefaultTest, FailedFlushKeepsValuesAndRetries) {
    UserDefault store;
    ASSERT_TRUE(store.open(path()));
    store.setIntegerForKey("TotaleCoin", 100);
    ASSERT_TRUE(store.flush());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once instead of at the first write, so the
    // store cannot commit until this connection rolls back.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store.setIntegerForKey("TotaleCoin", 150);
    EXPECT_FALSE(store.flush());
    // Set between two failed flushes, this value joins the 150 that is still pending; the flush
    // after the rollback must write both.
    store.setIntegerForKey("MegnetBooster", 4);
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(countLogLines("failed"), 1) << "one line per run of failures";
    EXPECT_EQ(store.getIntegerForKey("TotaleCoin"), 150);

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(store.flush());
    // The first success after a run of failures is logged once, which closes the run that the
    // single "failed" line opened.
    EXPECT_EQ(countLogLines("works again"), 1);

    UserDefault reopened;
    ASSERT_TRUE(reopened.open(path()));
    EXPECT_EQ(reopened.getIntegerForKey("TotaleCoin"), 150);
    EXPECT_EQ(reopened.getIntegerForKey("MegnetBooster"), 4);
}

namespace {

// "begin key=value,..." and "end <result>" for each commit it is told of.
class FlushRecorder : public platform::FlushObserver {
  public:
    void flushBegins(std::span<const platform::StoreFile::Row> rows) override {
        std::string line = "begin";
        for (const auto& row : rows) {
            // std::get throws std::bad_variant_access for a row of another type, so a test that
            // uses this recorder may flush only ints.
            line.append(" ").append(row.key).append("=").append(
                std::to_string(std::get<int>(*row.value)));
        }
        lines.push_back(line);
    }
    void flushEnds(platform::StoreFile::WriteResult result) override {
        // A result that is neither Committed nor Failed is recorded as "handed over".
        lines.push_back(result == platform::StoreFile::WriteResult::Committed ? "end committed"
                        : result == platform::StoreFile::WriteResult::Failed  ? "end failed"
                                                                              : "end handed over");
    }
    std::vector<std::string> lines;
};

}  // namespace

// The flush log of crash tests relies on this: every commit is told of
// before it starts, with exactly the rows it writes, and again with its end.
TEST_F(UserDefaultTest, FlushObserverIsToldOfEveryCommitAndItsEnd) {
    // Declared before the store, so it is destroyed after it and the store never holds a pointer
    // to a dead observer.
    FlushRecorder recorder;
    UserDefault store;
    ASSERT_TRUE(store.open(path()));
    store.setFlushObserver(&recorder);
    store.setIntegerForKey("TotaleCoin", 100);
    store.setIntegerForKey("MegnetBooster", 3);
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(store.flush()) << "nothing pending: no commit";
    store.setIntegerForKey("TotaleCoin", 100);
    EXPECT_TRUE(store.flush()) << "the same value: no commit";

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.setIntegerForKey("TotaleCoin", 150);
    EXPECT_FALSE(store.flush());
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    store.setIntegerForKey("SlowBooster", 4);
    // close() commits what is still pending, here the 150 that failed and the new SlowBooster. The
    // observer is taken off only afterwards, or this last commit would go unrecorded.
    store.close();
    store.setFlushObserver(nullptr);

    // The text also fixes the order of the rows: TotaleCoin comes before MegnetBooster because it
    // was set first, although it sorts after it. The two flushes that had nothing new leave no
    // lines.
    EXPECT_EQ(recorder.lines,
              (std::vector<std::string>{"begin TotaleCoin=100 MegnetBooster=3", "end committed",
                                        "begin TotaleCoin=150", "end failed",
                                        "begin TotaleCoin=150 SlowBooster=4", "end committed"}));
}

TEST_F(UserDefaultTest, StoreWithoutUsableFileKeepsValuesInMemory) {
    UserDefault store;
    // SQLite creates a missing database file but not a missing folder, so this open fails and the
    // store goes on with its values in memory alone.
    EXPECT_FALSE(store.open(pathOf("no-such-folder/store.sqlite")));
    EXPECT_EQ(countLogLines("cannot open"), 1);
    store.setIntegerForKey("TotaleCoin", 7);
    EXPECT_EQ(store.getIntegerForKey("TotaleCoin"), 7);
    EXPECT_FALSE(store.flush());
}

// A purchase pays and delivers in one commit: the flushes inside a batch wait
// for its end, nested batches for the outermost, and a batch that asked for
// no flush commits nothing.
TEST_F(UserDefaultTest, BatchCommitsItsFlushesOnceAtItsEnd) {
    FlushRecorder recorder;
    UserDefault store;
    ASSERT_TRUE(store.open(path()));
    store.setFlushObserver(&recorder);
    {
        UserDefault::Batch purchase(store);
        store.setIntegerForKey("TotaleCoin", 50);
        EXPECT_FALSE(store.flush()) << "deferred to the batch's end";
        {
            // This batch ends with a flush asked for, yet it must not commit, because the outer
            // one is still open; otherwise the file could hold the counter without the rest of the
            // purchase.
            UserDefault::Batch counter(store);
            store.setIntegerForKey("boosterBuyCounter", 1);
            store.flush();
        }
        EXPECT_TRUE(recorder.lines.empty()) << "the inner batch leaves the commit to the outer";
        store.setIntegerForKey("SlowBooster", 4);
        store.flush();
        EXPECT_TRUE(store.checkpoint()) << "folds the log, keeps the batch's values pending";
        // A store of its own sees only what was committed. The -1 shows that neither the deferred
        // flushes nor the checkpoint let the pending 50 through.
        UserDefault reader;
        ASSERT_TRUE(reader.open(path()));
        EXPECT_EQ(reader.getIntegerForKey("TotaleCoin", -1), -1) << "nothing reached the file";
    }
    // Three flushes were asked for in two batches, and one commit carries all three values.
    EXPECT_EQ(recorder.lines,
              (std::vector<std::string>{"begin TotaleCoin=50 boosterBuyCounter=1 SlowBooster=4",
                                        "end committed"}));
    {
        // This batch ends without a flush, so the recorder stays at its two lines. The value is
        // not dropped: the plain flush after the block commits it.
        UserDefault::Batch unflushed(store);
        store.setIntegerForKey("brickBreak", 1);
    }
    EXPECT_EQ(recorder.lines.size(), 2u) << "no flush asked for, none made";
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(recorder.lines.back(), "end committed");
    store.setFlushObserver(nullptr);
}

// A file that reads but refuses every write would let the game play on and
// lose everything at exit; a first write at open finds it, and the values
// read are still there, in memory only.
TEST_F(UserDefaultTest, AStoreThatReadsButCannotBeWrittenIsRefusedAtOpen) {
    struct Refusal {
        const char* name;
        // Puts the obstacle in place. `other` stays null unless a connection has to be held open
        // while the store is opened; the loop then closes it.
        std::function<void(const std::string& path, sqlite3*& other)> make;
    };
    const Refusal refusals[] = {
        {"a folder where the shared-memory index goes",
         [](const std::string& path, sqlite3*&) {
             // With a write-ahead log SQLite keeps its index in the file ending in -shm, and a
             // directory of that name cannot be opened as that file. The last connection to close
             // removes SQLite's own, so the name is free by now.
             std::filesystem::create_directory(path + "-shm");
         }},
        {"a write lock another program holds",
         [](const std::string& path, sqlite3*& other) {
             // A failed ASSERT returns from this lambda only; the loop that called it goes on.
             ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr),
                       SQLITE_OK);
         }},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        // Each refusal needs an empty folder and an empty log, since the log lines below are
        // counted exactly.
        startOver();
        {
            UserDefault writer;
            ASSERT_TRUE(writer.open(path()));
            writer.setIntegerForKey("TotaleCoin", 250);
            ASSERT_TRUE(writer.flush());
        }
        sqlite3* other = nullptr;
        refusal.make(path(), other);

        UserDefault store;
        EXPECT_FALSE(store.open(path()));
        EXPECT_EQ(store.getIntegerForKey("TotaleCoin"), 250) << "what was read stays readable";
        EXPECT_EQ(countLogLines("reads but cannot be written"), 1);
        EXPECT_EQ(countLogLines("moved it to"), 0) << "not damage: nothing is moved aside";
        // Closing the connection also rolls back its open transaction and so releases the write
        // lock.
        if (other) sqlite3_close(other);
    }
}
