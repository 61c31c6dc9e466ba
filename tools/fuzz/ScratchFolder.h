#pragma once
// A folder of this process's own under the temporary folder, for loaders
// that take only a file name: every run rewrites its file there, so a
// process needs one folder however many inputs it runs.

#include <string>
#include <string_view>

namespace fuzz {

class ScratchFolder {
  public:
    static ScratchFolder& instance();
    ~ScratchFolder();

    // Replaces the file `name` with `bytes`; its full path.
    std::string write(const std::string& name, std::string_view bytes) const;
    std::string pathOf(const std::string& name) const { return root_ + "/" + name; }

  private:
    ScratchFolder();
    std::string root_;
};

}  // namespace fuzz
