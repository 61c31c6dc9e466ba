/*
 * Opens the directory itself and takes an exclusive flock on the descriptor, which the object
 * keeps open for as long as it holds the lock. A failed take leaves fd_ alone, so a lock held from
 * before stays held.
 */
#include "platform/host/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform {

FolderLock::~FolderLock() {
    // Closing the last descriptor of the file lets go of its lock.
    if (fd_ >= 0) ::close(fd_);
}

bool FolderLock::take(const std::string& folder, Wait wait) {
    heldElsewhere_ = false;
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    // O_CLOEXEC keeps the descriptor out of programs this process executes; a copy inherited there
    // would keep the lock alive after the destructor closed ours.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error_ = "cannot lock the folder " + folder + ": " + std::strerror(errno);
        return false;
    }
    int result;
    do {
        // A signal can interrupt the wait with EINTR, hence the loop.
        result = ::flock(fd, LOCK_EX | (wait == Wait::No ? LOCK_NB : 0));
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // errno is read here and for the text below before close(), which may overwrite it.
        heldElsewhere_ = errno == EWOULDBLOCK;
        error_ = heldElsewhere_ ? "another process holds the lock on the folder " + folder
                                : "cannot lock the folder " + folder + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    error_.clear();
    return true;
}

}  // namespace platform
