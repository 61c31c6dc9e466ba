#pragma once
// Logs a problem with a sound file once per file: the game plays the same
// effect over and over, and one missing file would otherwise fill the log.
// A missing file is looked for again on each play: resources are unpacked
// after start-up. A file that is there is checked once (SoundFileCheck), so
// that both backends refuse the same damaged files with the same log line.

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace platform {

class SoundFileReport {
  public:
    void missing(const std::string& file);
    void unplayable(const std::string& path, const std::string& reason);
    // False (reported once) when the file at `fullPath` fails the check.
    bool passesCheck(const std::string& fullPath);

  private:
    std::unordered_set<std::string> reported_;
    std::unordered_map<std::string, bool> checked_;
};

}  // namespace platform
