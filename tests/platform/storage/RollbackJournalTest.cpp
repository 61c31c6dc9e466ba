// The store with a rollback journal on one connection, as a platform without
// threads opens it: between two flushes the folder holds the database file
// alone, and a copy of that one file is the whole store as of the last flush,
// which is what a platform that saves the file elsewhere relies on.

#include <filesystem>
#include <string>
#include <vector>

#include "StoreTestFolder.h"
#include "platform/storage/UserDefault.h"

using platform::StoreFile;
using platform::UserDefault;

namespace {

constexpr auto kRollback = StoreFile::JournalMode::RollbackJournal;

}  // namespace

class RollbackJournalTest : public StoreTestFolder {
  protected:
    std::string path() const { return pathOf(UserDefault::kDefaultFileName); }

    // What a copy of the database file alone opens with, in either mode.
    int counterInCopy(StoreFile::JournalMode mode) {
        const std::string copy = pathOf("copy/" + std::string(UserDefault::kDefaultFileName));
        std::filesystem::remove_all(pathOf("copy"));
        std::filesystem::create_directory(pathOf("copy"));
        std::filesystem::copy_file(path(), copy);
        UserDefault store;
        EXPECT_TRUE(store.open(copy, mode));
        return store.getIntegerForKey("counter", -1);
    }
};

TEST_F(RollbackJournalTest, BetweenFlushesTheDatabaseFileAloneHoldsEveryFlush) {
    UserDefault store;
    ASSERT_TRUE(store.open(path(), kRollback));
    const std::vector<std::string> alone{UserDefault::kDefaultFileName};
    EXPECT_EQ(fileNames(), alone);
    for (int counter = 1; counter <= 40; ++counter) {
        store.setIntegerForKey("counter", counter);
        store.setStringForKey("name", "run " + std::to_string(counter));
        ASSERT_TRUE(store.flush());
        ASSERT_EQ(fileNames(), alone) << "after flush " << counter;
        if (counter % 10 == 0) {
            EXPECT_EQ(counterInCopy(kRollback), counter);
            std::filesystem::remove_all(pathOf("copy"));
        }
    }
    // Nothing to fold back: the file is already the whole store.
    store.setIntegerForKey("counter", 41);
    EXPECT_TRUE(store.checkpoint());
    EXPECT_EQ(fileNames(), alone);
    EXPECT_EQ(counterInCopy(kRollback), 41);
    std::filesystem::remove_all(pathOf("copy"));
    store.close();

    UserDefault reopened;
    ASSERT_TRUE(reopened.open(path(), kRollback));
    EXPECT_EQ(reopened.getIntegerForKey("counter"), 41);
    EXPECT_EQ(reopened.getStringForKey("name"), "run 40");
}

TEST_F(RollbackJournalTest, AStoreWrittenWithTheLogOpensWithAJournalAndBack) {
    {
        UserDefault store;
        ASSERT_TRUE(store.open(path()));
        store.setIntegerForKey("counter", 7);
        ASSERT_TRUE(store.flush());
    }
    {
        UserDefault store;
        ASSERT_TRUE(store.open(path(), kRollback));
        EXPECT_EQ(store.getIntegerForKey("counter"), 7);
        store.setIntegerForKey("counter", 8);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(fileNames(), std::vector<std::string>{UserDefault::kDefaultFileName});
    }
    UserDefault store;
    ASSERT_TRUE(store.open(path()));
    EXPECT_EQ(store.getIntegerForKey("counter"), 8);
    EXPECT_EQ(countLogLines("UserDefault"), 0);
}
