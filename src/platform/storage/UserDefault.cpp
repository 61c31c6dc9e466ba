/*
 * Keeps typed values in a sorted map in memory and commits the changed ones to a StoreFile. The
 * setters end in write(), which marks a slot dirty and lists its map iterator; flush(),
 * checkpoint() and close() all drain that list through commitDirty(). The list and the dirty flags
 * must agree, and a slot leaves both only after a committed write or when the store is emptied.
 * Batches merely count their depth and postpone flush() until the count is back at zero.
 */
#include "platform/storage/UserDefault.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/Log.h"
#include "platform/storage/FlushObserver.h"

namespace platform {

UserDefault& UserDefault::instance() {
    static UserDefault store;
    return store;
}

UserDefault::Batch::Batch(UserDefault& store) : store_(store) {
    ++store_.batchDepth_;
}

UserDefault::Batch::~Batch() {
    // With two nested batches the inner end takes the depth from 2 to 1 and returns, leaving the
    // deferred flag for the outer one. At 0, flush() no longer sees a batch and commits.
    if (--store_.batchDepth_ > 0 || !store_.flushDeferred_) return;
    store_.flushDeferred_ = false;
    store_.flush();
}

UserDefault::~UserDefault() {
    close();
}

bool UserDefault::open(const std::string& path, StoreFile::JournalMode mode) {
    if (file_) close();
    ++flagRevision_;
    // With no file open, only writes that were never flushed anywhere are here.
    Slots unflushed = std::move(slots_);
    slots_.clear();
    // The iterators point into the map just moved away, which dies when this function returns.
    dirty_.clear();
    file_ = StoreFile::open(
        path,
        [this](std::string key, StoredValue value) {
            slots_.insert_or_assign(std::move(key), Slot{std::move(value), false});
        },
        mode);
    // Replayed after the load, so an unflushed value wins over the file's. One equal to the file's
    // stays clean; without a file they all become dirty again and wait for the next open.
    for (auto& [key, slot] : unflushed) write(key, std::move(slot.value));
    return file_ != nullptr;
}

void UserDefault::close() {
    if (file_) {
        // Stopped before the last commit, so that it cannot be handed over to the worker instead
        // of being written here.
        file_->stopCheckpoints();
        commitDirty(StoreFile::WhileCheckpointing::Wait);
    }
    if (!dirty_.empty()) {
        log("UserDefault: closing the store loses %zu values no file could take", dirty_.size());
    }
    file_.reset();
    slots_.clear();
    ++flagRevision_;
    dirty_.clear();
    failing_ = false;
    // The batch depth is left alone: a Batch still in scope will decrement it later.
    flushDeferred_ = false;
    unsyncedSince_.reset();
}

template <typename T>
T UserDefault::read(std::string_view key, T defaultValue) const {
    auto slot = slots_.find(key);
    if (slot == slots_.end()) return defaultValue;
    // The type must match exactly: an int 3 read as a float gives the default, not 3.0.
    const T* value = std::get_if<T>(&slot->second.value);
    return value ? *value : defaultValue;
}

bool UserDefault::getBoolForKey(std::string_view key, bool defaultValue) const {
    return read(key, defaultValue);
}

int UserDefault::getIntegerForKey(std::string_view key, int defaultValue) const {
    return read(key, defaultValue);
}

float UserDefault::getFloatForKey(std::string_view key, float defaultValue) const {
    return read(key, defaultValue);
}

std::string UserDefault::getStringForKey(std::string_view key,
                                         std::string_view defaultValue) const {
    return read(key, std::string(defaultValue));
}

void UserDefault::setBoolForKey(std::string_view key, bool value) {
    write(key, value);
}

void UserDefault::setIntegerForKey(std::string_view key, int value) {
    write(key, value);
}

void UserDefault::setFloatForKey(std::string_view key, float value) {
    write(key, value);
}

void UserDefault::setStringForKey(std::string_view key, std::string_view value) {
    write(key, std::string(value));
}

void UserDefault::write(std::string_view key, StoredValue value) {
    // Variants compare their type first, so int 1 over bool true counts as a change and raises the
    // flag revision, while true over true returns early.
    auto slot = slots_.find(key);
    if (slot == slots_.end()) {
        if (std::holds_alternative<bool>(value)) ++flagRevision_;
        slot = slots_.emplace(std::string(key), Slot{std::move(value), false}).first;
    } else if (slot->second.value == value) {
        // Already in the file, or already waiting for the next flush.
        return;
    } else {
        if (std::holds_alternative<bool>(value) || std::holds_alternative<bool>(slot->second.value))
            ++flagRevision_;
        slot->second.value = std::move(value);
    }
    // The flag lists a key once however often it is set: three writes before a flush make one row
    // with the last value. Map iterators stay valid as other keys are inserted.
    if (!slot->second.dirty) {
        slot->second.dirty = true;
        dirty_.push_back(slot);
    }
}

bool UserDefault::flush() {
    if (inBatch()) {
        flushDeferred_ = true;
        return false;
    }
    return commitDirty(StoreFile::WhileCheckpointing::HandOver);
}

bool UserDefault::checkpoint() {
    // Inside a batch, the values written in it stay pending.
    if (!inBatch() && !commitDirty(StoreFile::WhileCheckpointing::Wait)) return false;
    if (!file_ || !file_->checkpoint()) return false;
    // A checkpoint syncs the log before it folds it back.
    unsyncedSince_.reset();
    return true;
}

void UserDefault::syncLogIfDue() {
    // A millisecond early: a clock of seconds since the epoch, advanced a
    // frame at a time, rounds its sums to a few microseconds.
    constexpr double kRounding = 0.001;
    if (!file_ || !unsyncedSince_ ||
        Clock::now() - *unsyncedSince_ < kLogSyncInterval - kRounding) {
        return;
    }
    unsyncedSince_.reset();
    file_->syncLog(waitsForLogSyncs_);
}

bool UserDefault::commitDirty(StoreFile::WhileCheckpointing whileCheckpointing) {
    if (dirty_.empty()) return true;
    if (!file_) return false;
    // The rows point at the values inside slots_, so no value may change until the write returns.
    rows_.clear();
    for (Slots::iterator slot : dirty_) rows_.push_back({slot->first, &slot->second.value});

    if (observer_) observer_->flushBegins(rows_);
    const StoreFile::WriteResult result = file_->write(rows_, whileCheckpointing);
    if (observer_) observer_->flushEnds(result);
    // Only the first unsynced commit sets the time, so a steady stream of commits cannot push the
    // sync back.
    if (result != StoreFile::WriteResult::Failed) {
        // Handed over, the values are committed by the worker in a moment.
        if (!unsyncedSince_) unsyncedSince_ = Clock::now();
        syncLogIfDue();
    }
    switch (result) {
        case StoreFile::WriteResult::Committed:
            for (Slots::iterator slot : dirty_) slot->second.dirty = false;
            dirty_.clear();
            if (failing_) log("UserDefault: flushing to %s works again", file_->path().c_str());
            failing_ = false;
            return true;
        case StoreFile::WriteResult::HandedOver:
            // Still pending here too: written again by the next flush.
            return false;
        case StoreFile::WriteResult::Failed:
            // The flag outlasts a handed-over flush, so only a committed one ends the silence.
            if (!failing_) {
                log("UserDefault: flush of %zu values to %s failed (%s); keeping them to retry",
                    dirty_.size(), file_->path().c_str(), file_->lastError().c_str());
            }
            failing_ = true;
            return false;
    }
    return false;
}

void UserDefault::forEachValue(
    const std::function<void(const std::string& key, const StoredValue& value)>& visit) const {
    for (const auto& [key, slot] : slots_) visit(key, slot.value);
}

}  // namespace platform
