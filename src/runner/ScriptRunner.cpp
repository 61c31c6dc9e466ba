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

bool writeJson(const std::string& path, const nlohmann::json& json, std::string& error) {
    return writeWholeFile(
        path, json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n', error);
}

bool containsType(Node& node, const std::string& type) {
    if (nodeTypeName(node) == type) return true;
    for (const auto& child : node.children()) {
        if (containsType(*child, type)) return true;
    }
    return false;
}

}  // namespace

int ScriptRunner::run(const std::vector<ScriptCommand>& commands, std::string& message) {
    for (const ScriptCommand& command : commands) {
        int status = kOk;
        bool done = runOne(command, status, message);
        // A journal that stopped taking lines fails the line it stopped in.
        if (done && platform_.journal().failed()) {
            status = kCommandFailed;
            message = "cannot write the journal " + platform_.journal().path();
            done = false;
        }
        if (!done) {
            message = "script line " + std::to_string(command.line) + ": " + message;
            return status;
        }
        if (command.kind == Kind::Quit) break;
    }
    return kOk;
}

void ScriptRunner::frames(int count) {
    for (int i = 0; i < count; ++i) platform_.stepFrame();
}

void ScriptRunner::touch(TouchPhase phase, const ScriptCommand& command) {
    Director& director = Director::instance();
    director.queueTouch(phase, command.finger, director.convertToUI({command.x, command.y}));
}

bool ScriptRunner::sceneHasType(const std::string& type) const {
    Scene* scene = Director::instance().runningScene();
    return scene && containsType(*scene, type);
}

bool ScriptRunner::runOne(const ScriptCommand& c, int& status, std::string& message) {
    status = kCommandFailed;
    switch (c.kind) {
        case Kind::Frames:
        case Kind::Seconds:
            frames(c.frames);
            return true;
        case Kind::Tap:
            touch(TouchPhase::Began, c);
            frames(1);
            touch(TouchPhase::Ended, c);
            frames(1);
            return true;
        case Kind::Down:
            touch(TouchPhase::Began, c);
            frames(1);
            return true;
        case Kind::Move:
            touch(TouchPhase::Moved, c);
            frames(1);
            return true;
        case Kind::Up:
            touch(TouchPhase::Ended, c);
            frames(1);
            return true;
        case Kind::Wheel: {
            Director& director = Director::instance();
            director.queueWheel(director.convertToUI({c.x, c.y}), c.steps);
            frames(1);
            return true;
        }
        case Kind::Screenshot:
            if (platform_.screenshot(c.text)) return true;
            message = "cannot write the screenshot " + c.text;
            return false;
        case Kind::DumpScene: {
            Scene* scene = Director::instance().runningScene();
            nlohmann::json dump = scene ? dumpNode(*scene) : nlohmann::json();
            std::string error;
            if (writeJson(c.text, dump, error)) return true;
            message = "cannot write " + c.text + ": " + error;
            return false;
        }
        case Kind::DumpStore: {
            UserDefault::instance().flush();
            std::string error;
            if (writeJson(c.text, dumpStore(UserDefault::instance()), error)) return true;
            message = "cannot write " + c.text + ": " + error;
            return false;
        }
        case Kind::Journal:
            if (platform_.journal().open(c.text)) return true;
            message = "cannot write the journal " + c.text;
            return false;
        case Kind::UnzipCallback:
            NativeCallbacks::notifyUnzipFinished(c.flag);
            return true;
        case Kind::ScaleCallback:
            NativeCallbacks::notifyViewScaleChanged(c.x);
            return true;
        case Kind::ImageCallback:
            NativeCallbacks::notifyImageDownloaded(c.flag);
            return true;
        case Kind::AdMob:
            platform_.answerAdMob(c.text);
            return true;
        case Kind::UnityFinish:
            platform_.finishUnityAd(c.text, c.state == "completed");
            return true;
        case Kind::Ads:
            platform_.setAds(c.text);
            return true;
        case Kind::Until:
            for (int i = 0; i < c.frames; ++i) {
                if (sceneHasType(c.text)) return true;
                platform_.stepFrame();
            }
            if (sceneHasType(c.text)) return true;
            status = kUntilTimedOut;
            message = "no " + c.text + " in the running scene after " + std::to_string(c.frames) +
                      " frames";
            return false;
        case Kind::Background:
            AppDelegate::applicationDidEnterBackground();
            return true;
        case Kind::Foreground:
            AppDelegate::applicationWillEnterForeground();
            return true;
        case Kind::Quit:
            return true;
    }
    return true;
}
