/*
 * Makes one uniquely named folder on first use and removes it, contents included, when the process
 * exits normally.
 */
#include "ScratchFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fuzz {

namespace fs = std::filesystem;

ScratchFolder& ScratchFolder::instance() {
    static ScratchFolder folder;
    return folder;
}

ScratchFolder::ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "kelvara-fuzz-XXXXXX").string();
    // mkdtemp fills in the X's in place, so the pattern holds the real path only after this call.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
    root_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code error;
    fs::remove_all(root_, error);
}

std::string ScratchFolder::write(const std::string& name, std::string_view bytes) const {
    std::string path = pathOf(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Tested after the close, so that a failed flush of buffered bytes shows too.
    if (!out) throw std::runtime_error("cannot write " + path);
    return path;
}

}  // namespace fuzz
