#pragma once
// Runs the kelvara executable of this build with a flush log and, when asked,
// kills it with SIGKILL: at a moment after its start, or as soon as the
// store's n-th commit begins (its begin line in the log is seen through
// inotify, so the kill lands while the commit runs or just after it).

#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct KillMoment {
    std::chrono::microseconds after{0};
    // When above 0, `after` is not used: the kill comes at this commit, or
    // never when the game ends first.
    int atCommit = 0;
};

struct SessionEnd {
    bool killed = false;
    // The exit status of a session that ended by itself; -1 for a signal.
    int exitStatus = -1;
    // The signal that ended it, or 0.
    int signal = 0;
    std::string flushLog;
    std::chrono::microseconds lasted{0};
    // When the test saw each commit's begin line, from the start.
    std::vector<std::chrono::microseconds> flushesBegunAt;
};

// `arguments` follow the executable; --flush-log FLUSH_LOG is added, and the
// game's output goes to `outputPath`. Without a moment it runs to its end.
// `environment` ("NAME=value") is added to this process's.
SessionEnd runSession(const std::vector<std::string>& arguments, const std::string& flushLogPath,
                      const std::string& outputPath, std::optional<KillMoment> kill,
                      const std::vector<std::string>& environment = {});
