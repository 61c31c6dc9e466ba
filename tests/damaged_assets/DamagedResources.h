#pragma once
// The game's resources with some files damaged, laid out as a launch finds
// them. The build's archive is unpacked once per test program, by the host's
// own unpacker, into a clean copy. A session's cache folder then holds links
// to that copy for every file left alone, and the session's archive, packed
// by the resource packer with the build's password, holds the damaged files:
// the host unpacks it at the splash, so what is damaged goes through packer
// and unpacker. A file also in the bundled resource root is damaged there
// too, so that no good copy is left. A missing file is in neither.
//
// Links keep the clean files one file each on disk, so their pictures and
// fonts are read once per program; the damaged files are new in each session.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

enum class Damage { Missing, Truncated, Garbage };

const char* damageName(Damage damage);

// The first half, or as many bytes of noise drawn from the name.
std::string damagedBytes(const std::string& bytes, Damage damage, const std::string& name);

struct SessionResources {
    std::filesystem::path cacheFolder;
    std::filesystem::path bundledRoot;
    std::filesystem::path archive;
};

class DamagedResources {
  public:
    // Unpacks the build's archive under `folder`; false when it cannot.
    bool prepare(const std::filesystem::path& folder, std::string& error);

    // Every file of the archive, in name order.
    const std::vector<std::string>& files() const { return files_; }
    bool isBundled(const std::string& name) const { return bundled_.count(name) > 0; }

    // The folders and archive of one session under `folder`.
    SessionResources lay(const std::map<std::string, Damage>& damage,
                         const std::filesystem::path& folder) const;

  private:
    std::filesystem::path clean_;
    std::vector<std::string> files_;
    std::set<std::string> bundled_;
};
