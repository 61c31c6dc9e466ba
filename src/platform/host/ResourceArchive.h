#pragma once
// Unpacks the password-protected resource archive into a folder (the host's
// cache folder), holding the folder's lock meanwhile. Each file is written to
// a temporary name of this process's own and renamed into place, so an
// interrupted unpacking never leaves a half-written file under its real name.
//
// An entry whose path would leave the folder (absolute, "..", a backslash,
// a symbolic-link entry, or a path through a link or file already in the
// folder) is skipped with a log line; the other entries are still unpacked,
// and the outcome is a failure, so that the player is told to restart
// rather than run on damaged resources. A wrong password, a missing or
// broken archive also fail. The password is never logged.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The entry's path relative to the folder, without "." parts, doubled or
// trailing slashes ("" for the folder itself); null when it would leave it.
std::optional<std::string> safeEntryPath(std::string_view entryName);

bool unpackResourceArchive(const std::string& archivePath, const std::string& password,
                           const std::string& folder);

}  // namespace platform
