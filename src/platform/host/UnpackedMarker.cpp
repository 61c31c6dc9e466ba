/*
 * Writes, reads and removes a text note in an unpacked folder, and checks files there against the
 * sizes and CRC-32 values it records. The archive's fingerprint and the check of an unpacked file
 * come from the same summing routine. The note and the files are opened for reading through a walk
 * that follows no link below the folder. A note that fails to parse counts as none, so the unpack
 * then keeps no earlier file.
 */
#include "platform/host/UnpackedMarker.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

// The folder's own file, hidden among the resources.
constexpr const char* kMarkerName = ".unpacked-archive";
// A note longer than this is not one of ours.
constexpr size_t kMostRead = 4 * 1024 * 1024;

// Sums from the descriptor's current position to the end, so it must be freshly opened; the caller
// still owns and closes it. An interrupted read is repeated, another error gives null, and an
// empty file gives size 0 and CRC 0.
std::optional<UnpackedFile> checksumOf(int descriptor) {
    std::vector<unsigned char> buffer(256 * 1024);
    UnpackedFile sum;
    uLong crc = crc32(0L, Z_NULL, 0);
    for (;;) {
        ssize_t count = read(descriptor, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return std::nullopt;
        if (count == 0) break;
        crc = crc32(crc, buffer.data(), static_cast<uInt>(count));
        sum.size += static_cast<uint64_t>(count);
    }
    sum.crc = static_cast<uint32_t>(crc);
    return sum;
}

// Opens `relative` under `folder` one part at a time, following no link.
int openInside(const std::string& folder, const std::string& relative) {
    int current = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    fs::path path(relative);
    for (auto part = path.begin(); current >= 0 && part != path.end(); ++part) {
        bool last = std::next(part) == path.end();
        // O_NOFOLLOW guards only the last component of a path, so each part is opened by itself,
        // relative to its parent's descriptor. For "a/b.png", "a" must be a real folder and
        // "b.png" must not be a link.
        int flags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | (last ? 0 : O_DIRECTORY);
        int next = openat(current, part->c_str(), flags);
        // The parent is closed whether or not the open worked; a failure leaves -1, which ends the
        // loop, so at most one descriptor reaches the caller.
        close(current);
        current = next;
    }
    return current;
}

}  // namespace

std::optional<std::string> archiveFingerprint(const std::string& archivePath) {
    int descriptor = open(archivePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    std::optional<UnpackedFile> sum = checksumOf(descriptor);
    close(descriptor);
    if (!sum) return std::nullopt;
    return std::to_string(sum->size) + " " + std::to_string(sum->crc);
}

std::optional<UnpackedMarker> readUnpackedMarker(const std::string& folder) {
    int descriptor = openInside(folder, kMarkerName);
    if (descriptor < 0) return std::nullopt;
    std::string text;
    std::vector<char> buffer(64 * 1024);
    ssize_t count;
    // Reading stops soon after the limit is passed, so an oversized file is never loaded whole.
    while ((count = read(descriptor, buffer.data(), buffer.size())) > 0 &&
           text.size() <= kMostRead) {
        text.append(buffer.data(), static_cast<size_t>(count));
    }
    close(descriptor);
    if (count < 0 || text.size() > kMostRead) return std::nullopt;

    std::istringstream lines(text);
    UnpackedMarker marker;
    if (!std::getline(lines, marker.archive) || marker.archive.empty()) return std::nullopt;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        UnpackedFile file;
        std::string path;
        // In "120 77 img/a b.png", get() takes just the one separating space and getline the rest,
        // so spaces inside a name survive. One bad line rejects the whole note.
        if (!(fields >> file.size >> file.crc) || fields.get() != ' ') return std::nullopt;
        if (!std::getline(fields, path) || path.empty()) return std::nullopt;
        marker.files[path] = file;
    }
    return marker;
}

bool writeUnpackedMarker(const std::string& folder, const UnpackedMarker& marker) {
    std::string text = marker.archive + "\n";
    for (const auto& [path, file] : marker.files) {
        // A name that would split its line stays out: it is unpacked every time.
        if (path.find('\n') != std::string::npos) continue;
        text += std::to_string(file.size) + " " + std::to_string(file.crc) + " " + path + "\n";
    }
    const fs::path target = fs::path(folder) / kMarkerName;
    const fs::path temporary =
        fs::path(folder) / (std::string(kMarkerName) + "-" + std::to_string(getpid()));
    int descriptor =
        open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor < 0) return false;
    // A short write counts as a failure too: the temporary file is removed and a note already
    // under the real name stays untouched.
    bool good = write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    good = close(descriptor) == 0 && good;
    good = good && rename(temporary.c_str(), target.c_str()) == 0;
    if (!good) unlink(temporary.c_str());
    return good;
}

void removeUnpackedMarker(const std::string& folder) {
    unlink((fs::path(folder) / kMarkerName).c_str());
}

bool cachedFileMatches(const std::string& folder, const std::string& relative,
                       const UnpackedFile& expected) {
    int descriptor = openInside(folder, relative);
    if (descriptor < 0) return false;
    struct stat info {};
    bool matches = false;
    // The type and size are taken from the open descriptor, so they describe the very file that is
    // summed. A differing size settles the answer without reading any data.
    if (fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<uint64_t>(info.st_size) == expected.size) {
        std::optional<UnpackedFile> sum = checksumOf(descriptor);
        matches = sum && sum->size == expected.size && sum->crc == expected.crc;
    }
    close(descriptor);
    return matches;
}

}  // namespace platform
