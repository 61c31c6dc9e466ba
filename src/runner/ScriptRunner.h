#pragma once
// Runs a parsed script against the running game, frame by frame. A tap is a
// touch down delivered in one frame and its end in the next; each touch
// command steps one frame, as does a turn of the wheel.

#include <string>
#include <vector>

#include "platform/runtime/InputEvent.h"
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
    void touch(platform::TouchPhase phase, const ScriptCommand& command);
    bool sceneHasType(const std::string& type) const;

    RunnerHost& platform_;
};
