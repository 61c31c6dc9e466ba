#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "StoreTestFolder.h"
#include "platform/storage/UserDefault.h"
#include "platform/storage/WalCheckpointer.h"

using platform::UserDefault;
using platform::WalCheckpointer;

class CheckpointTest : public StoreTestFolder {
  protected:
    std::string path() const { return pathOf(UserDefault::kDefaultFileName); }

    // What the database file holds without its log: what checkpoints put in.
    int counterInDatabaseFileAlone() {
        const std::string copy = pathOf("copy.sqlite");
        std::error_code error;
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(copy + suffix, error);
        }
        std::filesystem::copy_file(path(), copy, error);
        UserDefault store;
        store.open(copy);
        return store.getIntegerForKey("counter", -1);
    }

    void flushCounter(UserDefault& store, int from, int to) {
        for (int counter = from; counter <= to; ++counter) {
            store.setIntegerForKey("counter", counter);
            store.flush();
        }
    }
};

TEST_F(CheckpointTest, CheckpointPutsEverythingInTheDatabaseFileAndEmptiesTheLog) {
    UserDefault store;
    ASSERT_TRUE(store.open(path()));
    flushCounter(store, 1, 300);
    store.setIntegerForKey("counter", 301);
    ASSERT_GT(fileSize(path() + "-wal"), 0);

    EXPECT_TRUE(store.checkpoint());
    EXPECT_EQ(fileSize(path() + "-wal"), 0);
    EXPECT_EQ(counterInDatabaseFileAlone(), 301) << "checkpoint flushes first";

    store.setIntegerForKey("counter", 302);
    EXPECT_TRUE(store.flush()) << "the store goes on after a checkpoint";
}

// Nobody calls checkpoint(): the log passing its bound is enough for the
// worker to fold it back.
TEST_F(CheckpointTest, LongLogIsCheckpointedInTheBackground) {
    UserDefault store;
    ASSERT_TRUE(store.open(path()));
    flushCounter(store, 1, 2 * WalCheckpointer::kCheckpointAfterFrames);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int counter = counterInDatabaseFileAlone();
    while (counter < WalCheckpointer::kCheckpointAfterFrames / 2 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        counter = counterInDatabaseFileAlone();
    }
    EXPECT_GE(counter, WalCheckpointer::kCheckpointAfterFrames / 2);
}

// A flush that meets a running checkpoint returns false and hands its values
// over. They must reach the file even when no flush follows (the game may sit
// in a menu, then be killed), and must never overwrite newer ones.
TEST_F(CheckpointTest, ValuesHandedOverDuringACheckpointReachTheFileWithoutAnotherFlush) {
    UserDefault store;
    ASSERT_TRUE(store.open(path()));
    int counter = 0;
    bool handedOver = false;
    while (!handedOver && counter < 100 * WalCheckpointer::kCheckpointAfterFrames) {
        store.setIntegerForKey("counter", ++counter);
        handedOver = !store.flush();
    }
    ASSERT_TRUE(handedOver) << "flushing back to back meets a checkpoint";

    auto committedCounter = [&] {
        UserDefault reader;
        reader.open(path());
        return reader.getIntegerForKey("counter");
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (committedCounter() != counter && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(committedCounter(), counter);

    const int last = counter + 5 * WalCheckpointer::kCheckpointAfterFrames;
    flushCounter(store, counter + 1, last);
    store.close();
    EXPECT_EQ(committedCounter(), last) << "no handed-over value overtook a newer one";
}
