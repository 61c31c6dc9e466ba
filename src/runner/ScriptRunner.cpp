/*
 * Plays a list of commands against the game as a small state machine: next_ is the current command
 * and step_ counts the frames already stepped for it. Each call to advance asks runStep what the
 * command does at that step, and either steps one frame and returns, moves on to the next command,
 * or stops with a status and a message. start must come first, as it loads the list and clears the
 * previous outcome; run merely calls start and then advance until it returns false.
 */
#include "runner/ScriptRunner.h"

#include "platform/files/WriteWholeFile.h"
#include "platform/host/NativeCallbacks.h"
#include "platform/runtime/Director.h"
#include "platform/storage/UserDefault.h"
#include "runner/Journal.h"
#include "runner/SceneDump.h"
#include "runner/StoreDump.h"
#include "shell/AppDelegate.h"

using namespace platform;
using Kind = ScriptCommand::Kind;

namespace {

// Text that is not valid UTF-8, such as a broken label string, gets replacement characters; by
// default dump would throw on it.
bool writeJson(const std::string& path, const nlohmann::json& json, std::string& error) {
    return writeWholeFile(
        path, json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n', error);
}

// Compares exact bare class names, the node itself first and then its children depth first. A base
// class name does not match a derived node.
bool containsType(Node& node, const std::string& type) {
    if (nodeTypeName(node) == type) return true;
    for (const auto& child : node.children()) {
        if (containsType(*child, type)) return true;
    }
    return false;
}

}  // namespace

int ScriptRunner::run(const std::vector<ScriptCommand>& commands, std::string& message) {
    start(commands);
    while (advance()) {
    }
    message = message_;
    return status_;
}

void ScriptRunner::start(std::vector<ScriptCommand> commands) {
    commands_ = std::move(commands);
    next_ = 0;
    step_ = 0;
    status_ = kOk;
    message_.clear();
}

bool ScriptRunner::advance() {
    while (next_ < commands_.size()) {
        const ScriptCommand& command = commands_[next_];
        int status = kOk;
        std::string message;
        // Input is queued in here, before stepFrame below, so the frame being stepped is the one
        // that can take it.
        Step step = runStep(command, step_, status, message);
        // A journal that stopped taking lines fails the line it stopped in.
        if (step == Step::Done && platform_.journal().failed()) {
            // Asked only when a command is done, so a write that fails during "frames 100" is
            // reported once all 100 have been stepped, under that command's line.
            status = kCommandFailed;
            message = "cannot write the journal " + platform_.journal().path();
            step = Step::Failed;
        }
        switch (step) {
            case Step::Frame:
                // Counted before the frame is stepped, so the next call resumes the same command
                // at its following step.
                ++step_;
                platform_.stepFrame();
                return true;
            case Step::Done:
                step_ = 0;
                // Quit jumps past the end of the list. The loop then ends with status_ still kOk,
                // so commands after a quit are skipped without an error.
                next_ = command.kind == Kind::Quit ? commands_.size() : next_ + 1;
                break;
            case Step::Failed:
                status_ = status;
                message_ = "script line " + std::to_string(command.line) + ": " + message;
                // Makes any later advance return false at once, keeping the status and message of
                // this failure until start is called again.
                next_ = commands_.size();
                return false;
        }
    }
    return false;
}

void ScriptRunner::touch(TouchPhase phase, const ScriptCommand& command) {
    Director& director = Director::instance();
    // Script coordinates have y up; the queue takes UI coordinates, hence the conversion.
    director.queueTouch(phase, command.finger, director.convertToUI({command.x, command.y}));
}

bool ScriptRunner::sceneHasType(const std::string& type) const {
    Scene* scene = Director::instance().runningScene();
    return scene && containsType(*scene, type);
}

ScriptRunner::Step ScriptRunner::runStep(const ScriptCommand& c, int step, int& status,
                                         std::string& message) {
    // Preset so that failing branches need only a message; "until" alone replaces it. advance
    // ignores the value unless the step is Failed.
    status = kCommandFailed;
    switch (c.kind) {
        case Kind::Frames:
        case Kind::Seconds:
            // With "frames 2", steps 0 and 1 each ask for a frame and step 2 is done. With 0 the
            // command ends without a frame.
            return step < c.frames ? Step::Frame : Step::Done;
        case Kind::Tap:
            // Step 0 queues the touch and asks for a frame, step 1 queues its end and asks for
            // another, and step 2 finishes. Began and Ended thus fall in different frames.
            if (step == 0) touch(TouchPhase::Began, c);
            if (step == 1) touch(TouchPhase::Ended, c);
            return step < 2 ? Step::Frame : Step::Done;
        case Kind::Down:
            if (step == 0) touch(TouchPhase::Began, c);
            return step < 1 ? Step::Frame : Step::Done;
        case Kind::Move:
            if (step == 0) touch(TouchPhase::Moved, c);
            return step < 1 ? Step::Frame : Step::Done;
        case Kind::Up:
            if (step == 0) touch(TouchPhase::Ended, c);
            return step < 1 ? Step::Frame : Step::Done;
        case Kind::Wheel:
            if (step == 0) {
                Director& director = Director::instance();
                director.queueWheel(director.convertToUI({c.x, c.y}), c.steps);
            }
            return step < 1 ? Step::Frame : Step::Done;
        case Kind::Screenshot:
            if (platform_.screenshot(c.text)) return Step::Done;
            message = "cannot write the screenshot " + c.text;
            return Step::Failed;
        case Kind::DumpScene: {
            Scene* scene = Director::instance().runningScene();
            // With no scene running the file holds a plain JSON null, and the command still
            // succeeds.
            nlohmann::json dump = scene ? dumpNode(*scene) : nlohmann::json();
            std::string error;
            if (writeJson(c.text, dump, error)) return Step::Done;
            message = "cannot write " + c.text + ": " + error;
            return Step::Failed;
        }
        case Kind::DumpStore: {
            UserDefault::instance().flush();
            std::string error;
            if (writeJson(c.text, dumpStore(UserDefault::instance()), error)) return Step::Done;
            message = "cannot write " + c.text + ": " + error;
            return Step::Failed;
        }
        case Kind::Journal:
            if (platform_.journal().open(c.text)) return Step::Done;
            message = "cannot write the journal " + c.text;
            return Step::Failed;
        case Kind::UnzipCallback:
            NativeCallbacks::notifyUnzipFinished(c.flag);
            return Step::Done;
        case Kind::ScaleCallback:
            NativeCallbacks::notifyViewScaleChanged(c.x);
            return Step::Done;
        case Kind::ImageCallback:
            NativeCallbacks::notifyImageDownloaded(c.flag);
            return Step::Done;
        case Kind::AdMob:
            platform_.answerAdMob(c.text);
            return Step::Done;
        case Kind::UnityFinish:
            platform_.finishUnityAd(c.text, c.state == "completed");
            return Step::Done;
        case Kind::Ads:
            platform_.setAds(c.text);
            return Step::Done;
        case Kind::Until:
            // Looked for before every frame, and once more after the last.
            if (sceneHasType(c.text)) return Step::Done;
            // A limit of 2 looks at steps 0, 1 and 2: three looks around two frames. A limit of 0
            // looks once and steps nothing.
            if (step < c.frames) return Step::Frame;
            // A status of its own lets the caller tell a type that never appeared from a command
            // that could not be carried out.
            status = kUntilTimedOut;
            message = "no " + c.text + " in the running scene after " + std::to_string(c.frames) +
                      " frames";
            return Step::Failed;
        case Kind::Background:
            AppDelegate::applicationDidEnterBackground();
            return Step::Done;
        case Kind::Foreground:
            AppDelegate::applicationWillEnterForeground();
            return Step::Done;
        case Kind::Quit:
            return Step::Done;
    }
    return Step::Done;
}
