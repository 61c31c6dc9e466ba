#pragma once
// Runs a parsed script against the running game, frame by frame. A tap is a
// touch down delivered in one frame and its end in the next.

#include <string>
#include <vector>

#include "runner/RunnerHost.h"
#include "runner/Script.h"

class ScriptRunner {
  public:
    // Exit statuses of a scripted run.
    static constexpr int kOk = 0;
    static constexpr int kBadScript = 2;
    static constexpr int kUntilTimedOut = 3;
    static constexpr int kCommandFailed = 4;

    explicit ScriptRunner(RunnerHost& platform) : platform_(platform) {}

    // Runs every command; stops at the first that fails, with a message.
    int run(const std::vector<ScriptCommand>& commands, std::string& message);

  private:
    bool runOne(const ScriptCommand& command, int& status, std::string& message);
    void frames(int count);
    void touch(int phase, float x, float y);
    bool sceneHasType(const std::string& type) const;

    RunnerHost& platform_;
};
