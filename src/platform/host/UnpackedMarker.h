#pragma once
// The note a cache folder keeps of the archive last unpacked into it whole:
// the archive's fingerprint (its size and checksum) and each file's size and
// checksum as it was put in place. Where the fingerprint matches, a file that
// still has its size and checksum is kept instead of decrypted again.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace platform {

struct UnpackedFile {
    uint64_t size = 0;
    uint32_t crc = 0;  // CRC-32

    bool operator==(const UnpackedFile&) const = default;
};

// By path inside the folder.
using UnpackedFiles = std::map<std::string, UnpackedFile>;

struct UnpackedMarker {
    std::string archive;  // its fingerprint
    UnpackedFiles files;
};

// "<size> <crc32>" of the file's bytes; null when it cannot be read.
std::optional<std::string> archiveFingerprint(const std::string& archivePath);

// The folder's note; null without one, or with one that does not read.
std::optional<UnpackedMarker> readUnpackedMarker(const std::string& folder);
// Written whole or not at all; false when it could not be.
bool writeUnpackedMarker(const std::string& folder, const UnpackedMarker& marker);
void removeUnpackedMarker(const std::string& folder);

// A regular file at `relative` inside `folder`, reached through no link,
// with the size and checksum of `expected`.
bool cachedFileMatches(const std::string& folder, const std::string& relative,
                       const UnpackedFile& expected);

}  // namespace platform
