/*
 * Turns resource names into full paths by looking on the disk at each call, and picks the folder
 * for written data. isFileExist and readFile both go through fullPathForFilename, so they follow
 * the same search order. Changing the search list or the root raises a counter, which tells
 * callers that paths they kept may be out of date.
 */
#include "platform/files/FileUtils.h"

#include <cstdlib>
#include <filesystem>

#include "platform/files/WholeFile.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string withSlash(std::string path) {
    // An empty path stays empty: a slash added to it would name the root folder.
    if (!path.empty() && path.back() != '/') path.push_back('/');
    return path;
}

bool isRegularFile(const std::string& path) {
    std::error_code error;
    // With an error code passed in, a failed query gives false instead of throwing.
    return fs::is_regular_file(path, error);
}

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_ = std::move(paths);
    ++lookupGeneration_;
}

void FileUtils::setResourceRoot(std::string root) {
    resourceRoot_ = std::move(root);
    ++lookupGeneration_;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    if (name.front() == '/') return isRegularFile(name) ? name : std::string();
    for (const auto& folder : searchPaths_) {
        std::string candidate = withSlash(folder) + name;
        if (isRegularFile(candidate)) return candidate;
    }
    if (!resourceRoot_.empty()) {
        std::string candidate = withSlash(resourceRoot_) + name;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& path) const {
    return !fullPathForFilename(path).empty();
}

std::optional<std::string> FileUtils::readFile(const std::string& path) const {
    std::string full = fullPathForFilename(path);
    if (full.empty()) return std::nullopt;
    return readWholeFile(full);
}

std::string FileUtils::writablePath() const {
    std::string path = writablePath_;
    if (path.empty()) {
        // A variable that is set but empty counts as unset.
        if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
            path = std::string(data) + "/kelvara/";
        } else if (const char* home = std::getenv("HOME"); home && *home) {
            path = std::string(home) + "/.local/share/kelvara/";
        } else {
            path = "./kelvara-data/";
        }
    }
    path = withSlash(path);
    std::error_code error;
    // Makes missing parents too and leaves an existing folder alone. A failure does not throw, and
    // the path is returned either way.
    fs::create_directories(path, error);
    return path;
}

void FileUtils::setWritablePath(std::string path) {
    writablePath_ = withSlash(std::move(path));
}

}  // namespace platform
