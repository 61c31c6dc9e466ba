#pragma once
// Finds a sound file for a backend and logs a problem with it once per file:
// the game plays the same effect over and over, and one missing file would
// otherwise fill the log. A missing file is looked for again on each play:
// resources are unpacked after start-up. A file that is there is checked
// once (SoundFileCheck), so that both backends refuse the same damaged files
// with the same log line.

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace platform {

class SoundFileReport {
  public:
    // The full path of `file` on the search paths; empty (and reported once)
    // when it is nowhere or fails the check.
    std::string playablePath(const std::string& file);
    void unplayable(const std::string& path, const std::string& reason);

  private:
    void missing(const std::string& file);
    bool passesCheck(const std::string& fullPath);

    std::unordered_set<std::string> reported_;
    std::unordered_map<std::string, bool> checked_;
};

}  // namespace platform
