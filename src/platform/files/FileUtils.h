#pragma once
// Finds resource files: an ordered list of search folders with a final
// fallback to the bundled resource root, plus the writable folder where the
// store and logs live.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class FileUtils {
  public:
    static FileUtils& instance();

    // Replaces the whole list; relative folders are taken as they stand.
    void setSearchPaths(std::vector<std::string> paths);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // The app's own resources folder, asked after every search path.
    void setResourceRoot(std::string root);
    const std::string& resourceRoot() const { return resourceRoot_; }

    // The first existing file called `name` in the search paths, then in the
    // resource root; an existing absolute path is returned as it is. Empty
    // when the file is nowhere.
    std::string fullPathForFilename(const std::string& name) const;

    bool isFileExist(const std::string& path) const;

    // Changes whenever the search paths or the resource root change, so
    // that callers may keep what a name resolved to until then.
    uint64_t lookupGeneration() const { return lookupGeneration_; }
    std::optional<std::string> readFile(const std::string& path) const;

    // XDG data folder ($XDG_DATA_HOME or ~/.local/share)/kelvara unless set.
    // Always ends with '/'; created on first use.
    std::string writablePath() const;
    void setWritablePath(std::string path);

  private:
    uint64_t lookupGeneration_ = 0;
    std::vector<std::string> searchPaths_;
    std::string resourceRoot_;
    std::string writablePath_;
};

}  // namespace platform
