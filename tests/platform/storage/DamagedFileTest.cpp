/*
 * Puts damaged or foreign files where the store expects its own, opens the store and checks what
 * became of them. Most of the damage is made by writing a good store first and then changing bytes
 * at known offsets, or by creating a database through SQLite directly. An unusable file must end
 * up under a name with ".corrupt-" in it, byte for byte as it was, with one log line, while a
 * working store takes its place. The later tests cover repeated damage, a damaged file with a live
 * log, and rows with keys that are not text.
 */
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "StoreTestFolder.h"
#include "platform/storage/UserDefault.h"

using platform::UserDefault;

namespace {

constexpr int kKeys = 200;

std::string keyOf(int i) {
    return "achivement_" + std::to_string(i);
}

}  // namespace

// The helpers are public because the prepare callbacks reach them through a DamagedFileTest&,
// which protected access from a test's generated subclass would not allow.
class DamagedFileTest : public StoreTestFolder {
  public:
    std::string path() const { return pathOf(UserDefault::kDefaultFileName); }

    // A closed store of several pages, its log folded into the file.
    void writeGoodStore() {
        UserDefault store;
        ASSERT_TRUE(store.open(path()));
        for (int i = 0; i < kKeys; ++i) store.setIntegerForKey(keyOf(i), i);
        ASSERT_TRUE(store.flush());
    }

    // Matches anywhere in the name, so a log moved aside with its database counts as a second
    // file.
    std::vector<std::string> movedAsideFiles() const {
        std::vector<std::string> found;
        for (const std::string& name : fileNames()) {
            if (name.find(".corrupt-") != std::string::npos) found.push_back(name);
        }
        return found;
    }
};

TEST_F(DamagedFileTest, UnreadableFilesAreMovedAsideAndAFreshStoreStarts) {
    // movedAside and keepsValues are independent: a file can be moved aside and its values still
    // turn up in the new store, as in the write version case.
    struct Case {
        const char* name;
        std::function<void(DamagedFileTest&)> prepare;
        bool movedAside;
        bool keepsValues;
    };
    // The fixed seed gives the same bytes on every run.
    auto garbage = [](size_t size) {
        std::mt19937 random(7);
        std::string bytes(size, '\0');
        for (char& byte : bytes) byte = static_cast<char>(random());
        return bytes;
    };
    const Case cases[] = {
        {"missing file", [](DamagedFileTest&) {}, false, false},
        {"empty file", [](DamagedFileTest& t) { writeBytes(t.path(), ""); }, false, false},
        {"garbage bytes", [&](DamagedFileTest& t) { writeBytes(t.path(), garbage(3 * 4096)); },
         true, false},
        {"text file", [](DamagedFileTest& t) { writeBytes(t.path(), "TotaleCoin=100\n"); }, true,
         false},
        {"truncated inside the header",
         [](DamagedFileTest& t) {
             t.writeGoodStore();
             // The SQLite header is 100 bytes long, so 60 bytes cut it short.
             std::filesystem::resize_file(t.path(), 60);
         },
         true, false},
        {"truncated to half",
         [](DamagedFileTest& t) {
             t.writeGoodStore();
             std::filesystem::resize_file(t.path(), fileSize(t.path()) / 2);
         },
         true, false},
        {"page overwritten",
         [&](DamagedFileTest& t) {
             t.writeGoodStore();
             std::string bytes = readBytes(t.path());
             // Replaces bytes 4096 to 8191 and leaves the header at the start intact, so the
             // damage shows only beyond it.
             bytes.replace(4096, 4096, garbage(4096));
             writeBytes(t.path(), bytes);
         },
         true, false},
        {"database of another program",
         [](DamagedFileTest& t) {
             sqlite3* db = nullptr;
             sqlite3_open(t.path().c_str(), &db);
             // A valid SQLite file with a table of the right name but other columns than key, type
             // and value.
             sqlite3_exec(db, "CREATE TABLE entries(name, score)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         true, false},
        {"schema format from beyond this SQLite",
         [](DamagedFileTest& t) {
             t.writeGoodStore();
             std::string bytes = readBytes(t.path());
             // Bytes 44 to 47 of the header hold the schema format number, of which SQLite knows 1
             // to 4.
             bytes.replace(44, 4, "\x18\x18\x18\x18");
             writeBytes(t.path(), bytes);
         },
         true, false},
        {"an index named like the store's table",
         [](DamagedFileTest& t) {
             sqlite3* db = nullptr;
             sqlite3_open(t.path().c_str(), &db);
             // Tables and indexes share one namespace in SQLite, so the store cannot create its
             // entries table here.
             sqlite3_exec(db, "CREATE TABLE scores(name); CREATE INDEX entries ON scores(name)",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         true, false},
        {"rows out of key order",
         [](DamagedFileTest& t) {
             // Rows stored in the order of one collation, then read with another.
             sqlite3* db = nullptr;
             sqlite3_open(t.path().c_str(), &db);
             // NOCASE stores 'a' before 'B'. Once the collation is edited out of the schema text,
             // SQLite expects byte order, where 'B' (66) comes before 'a' (97), and the stored
             // rows contradict it.
             sqlite3_exec(db,
                          "CREATE TABLE entries(key TEXT COLLATE NOCASE PRIMARY KEY NOT NULL, "
                          "type TEXT NOT NULL, value) WITHOUT ROWID;"
                          "INSERT INTO entries VALUES('a', 'int', 1), ('B', 'int', 2);"
                          "PRAGMA writable_schema=ON;"
                          "UPDATE sqlite_schema SET sql = replace(sql, ' COLLATE NOCASE', '');",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         true, false},
        {"write version from beyond this SQLite",
         [](DamagedFileTest& t) {
             // It reads, but this SQLite may not write it.
             t.writeGoodStore();
             std::string bytes = readBytes(t.path());
             // Byte 18 is the write version; the read version in byte 19 stays as it was. A value
             // above 2 makes SQLite treat the file as read-only.
             bytes[18] = 3;
             writeBytes(t.path(), bytes);
         },
         true, true},
        {"garbage log beside a good file",
         [&](DamagedFileTest& t) {
             t.writeGoodStore();
             writeBytes(t.path() + "-wal", garbage(8192));
         },
         false, true},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        c.prepare(*this);
        // Taken before the open, which may move or replace the file.
        const std::string original = readBytes(path());

        {
            UserDefault store;
            ASSERT_TRUE(store.open(path()));
            // The last key was stored as 199, so -1 can only be the default for a missing value.
            EXPECT_EQ(store.getIntegerForKey(keyOf(kKeys - 1), -1), c.keepsValues ? kKeys - 1 : -1);
            store.setIntegerForKey("TotaleCoin", 100);
            EXPECT_TRUE(store.flush());
        }

        auto aside = movedAsideFiles();
        if (c.movedAside) {
            ASSERT_EQ(aside.size(), 1u);
            // Comparing inside EXPECT_TRUE keeps a failure from printing whole binary files.
            EXPECT_TRUE(readBytes(pathOf(aside[0])) == original)
                << "the damaged file is kept as it was";
            ASSERT_EQ(logLines().size(), 1u);
            EXPECT_NE(logLines()[0].find("moved it to"), std::string::npos);
            EXPECT_EQ(logLines()[0].find('\n'), std::string::npos) << "one line";
        } else {
            EXPECT_TRUE(aside.empty());
            EXPECT_TRUE(logLines().empty());
        }

        // A second open shows that the replacement holds the new value and is not itself moved
        // aside.
        UserDefault reopened;
        ASSERT_TRUE(reopened.open(path()));
        EXPECT_EQ(reopened.getIntegerForKey("TotaleCoin"), 100);
        EXPECT_EQ(movedAsideFiles().size(), aside.size()) << "the new store reads cleanly";
    }
}

TEST_F(DamagedFileTest, EveryDamagedFileIsKept) {
    for (int round = 0; round < 3; ++round) {
        writeBytes(path(), "not a store " + std::to_string(round));
        UserDefault store;
        ASSERT_TRUE(store.open(path()));
    }
    // The three moves follow each other closely, so their names must still differ or one file
    // would replace another.
    EXPECT_EQ(movedAsideFiles().size(), 3u);
    EXPECT_EQ(countLogLines("moved it to"), 3);
}

// A crash leaves the last flushes in the log; when the file beside it is
// damaged, the two are kept together just as they were found.
TEST_F(DamagedFileTest, ADamagedFileIsMovedAsideWithItsLogUntouched) {
    writeGoodStore();
    std::string database, log;
    {
        UserDefault store;
        ASSERT_TRUE(store.open(path()));
        store.setIntegerForKey(keyOf(0), -1);
        ASSERT_TRUE(store.flush());
        // Both files are read while the store is open, because closing it folds the log into the
        // database.
        database = readBytes(path());
        log = readBytes(path() + "-wal");
    }
    ASSERT_FALSE(log.empty());
    // Only the last 1024 bytes of the database change; the log stays valid.
    const size_t lastPage = database.size() - 1024;
    database.replace(lastPage, 1024, std::string(1024, '\x5a'));
    startOver();
    writeBytes(path(), database);
    writeBytes(path() + "-wal", log);

    {
        UserDefault store;
        ASSERT_TRUE(store.open(path()));
    }
    std::vector<std::string> aside;
    // The log's own name also contains ".corrupt-", so it is left out to find the database's name.
    for (const std::string& name : movedAsideFiles()) {
        if (!name.ends_with("-wal")) aside.push_back(name);
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(readBytes(pathOf(aside[0])) == database);
    EXPECT_TRUE(readBytes(pathOf(aside[0] + "-wal")) == log);
}

// Rows this store never writes, from another program or from damage that
// passes every check: a key that is not text names a different row from
// the one a write replaces.
TEST_F(DamagedFileTest, RowsWhoseKeyIsNotTextNeverHideWrites) {
    writeGoodStore();
    sqlite3* db = nullptr;
    sqlite3_open(path().c_str(), &db);
    // SQLite never holds a blob equal to a text, so this row and the text key 'TotaleCoin' can
    // exist side by side. The first round must read -1 and not 5, and the second must read the 100
    // written in between, with the blob row still there.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO entries VALUES(CAST('TotaleCoin' AS BLOB), 'int', 5)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    for (int round = 0; round < 2; ++round) {
        UserDefault store;
        ASSERT_TRUE(store.open(path()));
        EXPECT_EQ(store.getIntegerForKey("TotaleCoin", -1), round == 0 ? -1 : 100);
        EXPECT_EQ(store.getIntegerForKey(keyOf(3), -1), 3) << "the other rows are read";
        store.setIntegerForKey("TotaleCoin", 100);
        EXPECT_TRUE(store.flush());
    }
    EXPECT_TRUE(movedAsideFiles().empty());
    EXPECT_EQ(countLogLines("skipped 1 values whose key is not text"), 2)
        << ::testing::PrintToString(logLines());
}
