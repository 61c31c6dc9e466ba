/*
 * Replaces a file's contents through POSIX calls and gives the system's reason in error on
 * failure. Opening empties an existing file, so its old contents are gone before the first write.
 */
#include "platform/files/WriteWholeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    const char* data = bytes.data();
    size_t left = bytes.size();
    bool written = true;
    while (left > 0) {
        ssize_t count = ::write(fd, data, left);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            error = count < 0 ? std::strerror(errno) : "nothing more could be written";
            written = false;
            break;
        }
        // write() may take fewer bytes than offered: with 100 left and 60 taken, the next round
        // offers the last 40.
        data += count;
        left -= static_cast<size_t>(count);
    }
    // Some file systems only report a full disk when the file is closed.
    if (::close(fd) != 0 && written) {
        error = std::strerror(errno);
        written = false;
    }
    return written;
}

}  // namespace platform
