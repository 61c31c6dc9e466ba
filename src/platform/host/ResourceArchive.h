#pragma once
// Unpacks the password-protected resource archive into a folder (the host's
// cache folder), holding the folder's lock meanwhile. Each file is written to
// a temporary name of this process's own and renamed into place, so an
// interrupted unpacking never leaves a half-written file under its real name.
//
// The host owns the folder: what stands in the way of the unpack inside it
// (a folder where a file goes, a link or a file where a folder goes or at a
// temporary name, a file where the folder itself should be) is removed,
// never followed, and the step tried once more, with a log line naming it.
//
// An entry whose path would leave the folder (absolute, "..", a backslash,
// or a symbolic-link entry) is skipped with a log line; the other entries are
// still unpacked, and the outcome is a failure, so that the player is told
// to restart rather than run on damaged resources. A wrong password, a
// missing or broken archive also fail. The password is never logged.
//
// A folder the same archive was unpacked into whole before keeps the files
// that still have the sizes and checksums its note gives (UnpackedMarker.h):
// only what is missing or damaged is decrypted again, and one entry is
// always decrypted, so that a wrong password fails as on a cold unpack.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host/UnpackedMarker.h"

struct zip;

namespace platform {

// The entry's path relative to the folder, without "." parts, doubled or
// trailing slashes ("" for the folder itself); null when it would leave it.
std::optional<std::string> safeEntryPath(std::string_view entryName);

// Creates the cache folder, clearing a file or a dangling link in its place;
// false (with a log line) when it cannot be had.
bool makeCacheFolder(const std::string& folder);

// The whole unpack, on `threads` threads (each its own share of the
// entries), holding the folder's lock; true when every entry is in place.
bool unpackResourceArchive(const std::string& archivePath, const std::string& password,
                           const std::string& folder, int threads = 1);

// Entries first, first + step, first + 2 step...: one thread's share.
struct UnpackShare {
    int64_t first = 0;
    int64_t step = 1;
};

// The same unpacking one entry at a time, for a host that does it in slices
// between frames or on several threads; unpackResourceArchive is its loop
// (with the lock and the folder's note). The password is only kept inside
// libzip's archive handle.
class ResourceUnpacker {
  public:
    // Opens the archive; one that cannot be opened is finished and failed.
    // `kept`: the files a whole unpack of this archive left in the folder;
    // those still as they were are kept. Not owned; it must outlive this.
    ResourceUnpacker(const std::string& archivePath, const std::string& password,
                     const std::string& folder, UnpackShare share = {},
                     const UnpackedFiles* kept = nullptr);
    ~ResourceUnpacker();
    ResourceUnpacker(const ResourceUnpacker&) = delete;
    ResourceUnpacker& operator=(const ResourceUnpacker&) = delete;

    // Unpacks (or keeps) the next entry; false once there is nothing left to do.
    bool unpackNext();
    bool finished() const { return finished_; }
    // Whether every entry was put in place; once finished.
    bool succeeded() const { return finished_ && allUnpacked_; }
    // Entries decrypted so far (kept ones are not).
    int64_t decrypted() const { return decrypted_; }
    // The files put or kept in place so far, as they are in the folder.
    const UnpackedFiles& filesInPlace() const { return inPlace_; }

  private:
    struct ArchiveCloser {
        void operator()(zip* archive) const;
    };

    void finish(bool allUnpacked);

    std::string archivePath_;
    std::unique_ptr<zip, ArchiveCloser> archive_;
    std::string root_;
    int64_t next_ = 0;
    int64_t step_ = 1;
    int64_t count_ = 0;
    int64_t decrypted_ = 0;
    const UnpackedFiles* kept_ = nullptr;
    UnpackedFiles inPlace_;
    bool allUnpacked_ = true;
    bool finished_ = false;
};

}  // namespace platform
