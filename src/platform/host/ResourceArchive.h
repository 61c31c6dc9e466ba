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

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The entry's path relative to the folder, without "." parts, doubled or
// trailing slashes ("" for the folder itself); null when it would leave it.
std::optional<std::string> safeEntryPath(std::string_view entryName);

// Creates the cache folder, clearing a file or a dangling link in its place;
// false (with a log line) when it cannot be had.
bool makeCacheFolder(const std::string& folder);

bool unpackResourceArchive(const std::string& archivePath, const std::string& password,
                           const std::string& folder);

}  // namespace platform
