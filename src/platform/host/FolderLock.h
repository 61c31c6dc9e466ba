#pragma once
// A lock on a folder, held by one process at a time: the running game holds
// its data folder's, so that a second copy started on it stops before it
// touches the store, and whoever unpacks into a cache folder holds that
// folder's. The lock is taken on the folder itself (no file is added to it),
// and the kernel lets go of it when the process ends, however it ends.

#include <string>

namespace platform {

class FolderLock {
  public:
    enum class Wait { No, UntilFree };

    FolderLock() = default;
    // Lets go of the lock.
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Creates the folder if need be and takes its lock. False when the folder
    // cannot be had, or (without waiting) when another process holds the
    // lock; error() then says which, naming the folder.
    bool take(const std::string& folder, Wait wait);
    bool held() const { return fd_ >= 0; }
    // Another process held the lock when take() was refused.
    bool heldElsewhere() const { return heldElsewhere_; }
    const std::string& error() const { return error_; }

  private:
    int fd_ = -1;
    bool heldElsewhere_ = false;
    std::string error_;
};

}  // namespace platform
