#pragma once
// Logs a problem with a sound file once per file: the game plays the same
// effect over and over, and one missing file would otherwise fill the log.
// A missing file is looked for again on each play: resources are unpacked
// after start-up.

#include <string>
#include <unordered_set>

namespace platform {

class SoundFileReport {
  public:
    void missing(const std::string& file);
    void unplayable(const std::string& path, const std::string& reason);

  private:
    std::unordered_set<std::string> reported_;
};

}  // namespace platform
