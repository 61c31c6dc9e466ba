#pragma once
// Runs a parsed script against the running game, frame by frame. A tap is a
// touch down delivered in one frame and its end in the next; each touch
// command steps one frame, as does a turn of the wheel. A host that owns its
// loop runs the whole script at once; one whose frames come from outside
// (the browser's animation frames) starts it and advances it one frame at a
// time, with the same frames in the same order.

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

    // The commands to advance through, from the first.
    void start(std::vector<ScriptCommand> commands);
    // Runs the commands up to the next frame one needs and steps that one
    // frame. False, with nothing stepped, once the script has ended: every
    // command run, a quit, or a failure (then status() and message() say
    // which).
    bool advance();
    int status() const { return status_; }
    const std::string& message() const { return message_; }

  private:
    enum class Step { Frame, Done, Failed };

    // Step `step` (0 first) of one command: what it does then, and whether
    // it needs a frame stepped before its next step.
    Step runStep(const ScriptCommand& command, int step, int& status, std::string& message);
    void touch(platform::TouchPhase phase, const ScriptCommand& command);
    bool sceneHasType(const std::string& type) const;

    RunnerHost& platform_;
    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
    int step_ = 0;
    int status_ = kOk;
    std::string message_;
};
