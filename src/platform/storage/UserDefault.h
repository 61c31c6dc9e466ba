#pragma once
// The game's persistent key/value store of bools, ints, floats and strings.
// Every value lives in memory, so reads never touch the disk; flush() commits
// the values written since the last flush to an SQLite file.
//
// Durability and cost: the file runs in WAL mode with synchronous=NORMAL, so
// a flush is one small transaction appended to the log, with no sync; a crash
// at any moment leaves the last committed flush. Syncs never run on the
// flushing thread. A power cut loses the commits the log holds but the disk
// does not yet: the checkpoint worker syncs the log kLogSyncInterval after
// the first commit it has not synced (timed by the platform's clock, so a
// fixed clock times it too), asked by the commit that finds it due or by
// syncLogIfDue(), which the frame loop calls when commits stop. Automatic
// checkpoints are off (wal_autocheckpoint=0): the worker, on a connection of
// its own, folds the log back whenever it passes
// WalCheckpointer::kCheckpointAfterFrames frames, and checkpoint() does on
// request, so the log stays near that bound. A flush that comes while the
// worker checkpoints (a few milliseconds, about every 1000 flushes) hands its
// values to the worker, which commits them as soon as it is done, and returns
// false; the values stay pending and go out with the next flush too.
//
// An operation the player sees as one (a purchase, an upgrade, a reward)
// runs in a Batch: the flushes asked for inside it commit once, at its end,
// in one transaction, so the file holds all of it or none of it.
//
// A platform without threads opens its store with a rollback journal instead
// (StoreFile::JournalMode): no log, no checkpoints, the database file alone
// holds every commit.
//
// One thread uses a store: the one that owns the frame loop.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/StoreFile.h"
#include "platform/storage/StoredValue.h"

namespace platform {

class FlushObserver;

class UserDefault {
  public:
    // The game keeps its store at FileUtils::writablePath() + this name.
    static constexpr const char* kDefaultFileName = "UserDefault.sqlite";
    // A commit reaches the disk at most this many seconds after it is made.
    static constexpr double kLogSyncInterval = 1.0;

    // The store the game uses; empty until open() is called.
    static UserDefault& instance();

    // Defers every flush asked for in its scope to the scope's end, which
    // commits what was written meanwhile in one transaction (when a flush was
    // asked for). Scopes nest: the outermost one commits.
    class Batch {
      public:
        explicit Batch(UserDefault& store = UserDefault::instance());
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        UserDefault& store_;
    };

    UserDefault() = default;
    // Flushes and closes.
    ~UserDefault();

    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    // Reads the whole store at `path` into memory; a missing or empty file
    // gives an empty store, a damaged one is moved aside (see StoreFile).
    // Closes the file opened before, if any; values written while no file was
    // open are kept and flushed into the new one. False when no file could be
    // opened: the store then lives in memory only.
    bool open(const std::string& path,
              StoreFile::JournalMode mode = StoreFile::JournalMode::WriteAheadLog);
    // Flushes, lets go of the file and empties the store.
    void close();
    bool isOpen() const { return file_ != nullptr; }

    // A key never written, or written with another type, gives `defaultValue`.
    bool getBoolForKey(std::string_view key, bool defaultValue = false) const;
    int getIntegerForKey(std::string_view key, int defaultValue = 0) const;
    float getFloatForKey(std::string_view key, float defaultValue = 0.0f) const;
    std::string getStringForKey(std::string_view key, std::string_view defaultValue = {}) const;

    // Writing a key again with another type replaces its type too.
    void setBoolForKey(std::string_view key, bool value);
    void setIntegerForKey(std::string_view key, int value);
    void setFloatForKey(std::string_view key, float value);
    void setStringForKey(std::string_view key, std::string_view value);

    // Grows with every write that stores a bool or replaces one, and with
    // open and close, so what a reader derives from bools alone (which
    // achievements are counted) stays right while this number stands still.
    uint64_t flagRevision() const { return flagRevision_; }

    // Commits the values written since the last flush in one transaction.
    // True when nothing is left to write. On false the values stay pending
    // and the next flush tries again; a failure is logged once until a flush
    // succeeds again. Inside a batch it commits nothing and returns false:
    // the batch's end commits.
    bool flush();

    // Flushes, then folds the whole log into the database file and syncs it,
    // waiting for the disk. For moments where a short pause cannot be seen:
    // scene changes and going to the background. Inside a batch the values
    // written in it stay pending; only the log is folded.
    bool checkpoint();
    bool inBatch() const { return batchDepth_ > 0; }

    // Asks the worker to sync the log when a commit has waited
    // kLogSyncInterval for it; for the frame loop to call every frame.
    void syncLogIfDue();
    // With true, a log sync returns once it is done, so that a run that must
    // repeat itself (a script, a test) meets it at the same moment each time.
    void setWaitsForLogSyncs(bool wait) { waitsForLogSyncs_ = wait; }

    // Told about every commit from now on (flush, checkpoint and close);
    // null stops. Not owned: it must outlive the store or be taken away first.
    void setFlushObserver(FlushObserver* observer) { observer_ = observer; }

    // Every key in key order, with its typed value (typeName gives the tag).
    void forEachValue(
        const std::function<void(const std::string& key, const StoredValue& value)>& visit) const;

  private:
    struct Slot {
        StoredValue value;
        bool dirty = false;
    };
    using Slots = std::map<std::string, Slot, std::less<>>;

    template <typename T>
    T read(std::string_view key, T defaultValue) const;
    void write(std::string_view key, StoredValue value);
    bool commitDirty(StoreFile::WhileCheckpointing whileCheckpointing);

    Slots slots_;
    std::vector<Slots::iterator> dirty_;
    std::vector<StoreFile::Row> rows_;
    std::unique_ptr<StoreFile> file_;
    FlushObserver* observer_ = nullptr;
    bool failing_ = false;
    int batchDepth_ = 0;
    bool flushDeferred_ = false;
    // When the oldest commit the log has not synced was made.
    std::optional<double> unsyncedSince_;
    bool waitsForLogSyncs_ = false;
    uint64_t flagRevision_ = 0;
};

}  // namespace platform
