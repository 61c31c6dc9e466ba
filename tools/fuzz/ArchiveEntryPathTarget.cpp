// An archive entry's name: refused, or made into a plain relative path that
// stays inside the cache folder once joined to it, and that is its own
// safe path (checking it again changes nothing) unless it is the folder.

#include <filesystem>

#include "FuzzTargets.h"
#include "platform/host/ResourceArchive.h"

namespace fuzz {

namespace {

// Why `path` is not a plain relative path of named parts, or "".
std::string notPlain(const std::string& path) {
    if (path.find('\\') != std::string::npos) return "a backslash";
    if (path.find('\0') != std::string::npos) return "a NUL";
    if (!path.empty() && (path.front() == '/' || path.back() == '/')) return "a slash at an end";
    size_t start = 0;
    while (start <= path.size() && !path.empty()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? slash : slash - start);
        if (part.empty()) return "an empty part";
        if (part == "." || part == "..") return "a '" + part + "' part";
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return "";
}

}  // namespace

std::string runArchiveEntryPath(std::string_view input) {
    std::optional<std::string> safe = platform::safeEntryPath(input);
    if (!safe) return "";
    if (std::string why = notPlain(*safe); !why.empty()) return "kept " + why;

    const std::filesystem::path folder = "/cache/kelvara";
    std::string joined = (folder / *safe).lexically_normal().string();
    std::string inside = folder.string() + "/";
    if (joined != folder.string() && joined != inside && joined.rfind(inside, 0) != 0) {
        return "leaves the folder: " + joined;
    }
    // "" (the folder itself) is no entry name of its own.
    if (!safe->empty() && platform::safeEntryPath(*safe) != safe) {
        return "its safe path is not its own";
    }
    return "";
}

}  // namespace fuzz
