// kelvara in the browser: reads the page's options, installs the browser
// platform, starts the game and hands its frames to the browser's animation
// frames (emscripten_set_main_loop: the page's own loop, never a blocking
// one of ours). Host work runs in slices between frames. A scripted run
// steps one game frame per animation frame; while host work it started is
// still running, animation frames go to that work and the game waits, so a
// script's frames are those of the same script on the desktop.

#include <SDL.h>
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/files/WholeFile.h"
#include "platform/runtime/Director.h"
#include "platform/runtime/Log.h"
#include "runner/FocusLossPause.h"
#include "runner/ScriptRunner.h"
#include "shell/AppDelegate.h"
#include "web/PageCalls.h"
#include "web/PageInput.h"
#include "web/PageOptions.h"
#include "web/SlicedWorker.h"
#include "web/WebPlatform.h"

using namespace platform;

namespace {

// Wall time host work may take in one animation frame: beside a game frame,
// and instead of one while a scripted run waits for it.
constexpr double kSliceBudgetMs = 6;
constexpr double kWaitingSliceBudgetMs = 12;

struct Page {
    explicit Page(PageOptions options) : platform(std::move(options)), runner(platform) {}

    WebPlatform platform;
    ScriptRunner runner;
    std::unique_ptr<PageInput> input;
    bool scripted = false;
    bool ended = false;
};

Page* page = nullptr;

void endScript(int status, const std::string& message) {
    page->ended = true;
    kelvara_page_script_ended(status, message.c_str());
    emscripten_cancel_main_loop();
}

void animationFrame() {
    const double started = emscripten_get_now();
    WebPlatform& platform = page->platform;
    if (page->scripted) {
        if (platform.worker().isBusy()) {
            platform.worker().runFor(kWaitingSliceBudgetMs);
        } else if (!page->runner.advance()) {
            platform.afterFrame();
            endScript(page->runner.status(), page->runner.message());
            return;
        }
    } else {
        platform.worker().runFor(kSliceBudgetMs);
        platform.stepFrame();
    }
    platform.afterFrame();
    // The page's input comes through PageInput; SDL's own copy is dropped.
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    kelvara_page_frame_done(emscripten_get_now() - started);
}

// The script the page put in its file system, checked before anything
// starts; nothing on a bad script (the page is told why).
std::optional<ScriptParseResult> readScript(const std::string& name) {
    std::string path = std::string(WebPlatform::kScriptFolder) + "script.txt";
    std::optional<std::string> source = readWholeFile(path);
    if (!source) {
        kelvara_page_script_ended(ScriptRunner::kBadScript,
                                  ("cannot read the script " + name).c_str());
        return std::nullopt;
    }
    ScriptParseResult script = parseScript(*source);
    if (script.errorLine) {
        std::string message = name + ":" + std::to_string(script.errorLine) + ": " + script.error;
        kelvara_page_script_ended(ScriptRunner::kBadScript, message.c_str());
        return std::nullopt;
    }
    return script;
}

}  // namespace

extern "C" {

// The page's close button of a playing video.
EMSCRIPTEN_KEEPALIVE void kelvara_close_video() {
    if (page) page->platform.closeVideo();
}

// The page's more-games button.
EMSCRIPTEN_KEEPALIVE void kelvara_more_games() {
    if (page) page->platform.moreGames();
}
}

int main() {
    setLogSink([](const std::string& line) { kelvara_page_log(line.c_str()); });
    char* query = kelvara_page_query();
    PageOptionsResult parsed = parsePageOptions(query);
    std::free(query);
    if (!parsed.options) {
        kelvara_page_show_alert(parsed.error.c_str(), "Kelvara cannot start");
        return 2;
    }

    ScriptParseResult script;
    if (!parsed.options->script.empty()) {
        std::optional<ScriptParseResult> read = readScript(parsed.options->script);
        if (!read) return ScriptRunner::kBadScript;
        script = std::move(*read);
        // Every file a script writes is named relative to its own folder.
        mkdir(WebPlatform::kScriptFolder, 0755);
        chdir(WebPlatform::kScriptFolder);
    }

    if (SDL_Init(0) != 0) {
        kelvara_page_show_alert(SDL_GetError(), "Kelvara cannot start");
        return 1;
    }
    page = new Page(*parsed.options);
    page->scripted = !parsed.options->script.empty();
    std::string error;
    if (!page->platform.start(error)) {
        kelvara_page_show_alert(error.c_str(), "Kelvara cannot start");
        return 1;
    }
    if (parsed.options->traceTouches) {
        Director::instance().setInputObserver([](const InputEvent& input) {
            if (input.kind == InputEvent::Kind::Wheel) {
                log("wheel %.2f %.1f %.1f", input.wheelSteps, input.viewPoint.x, input.viewPoint.y);
            } else {
                log("touch %s %d %.1f %.1f", touchPhaseName(input.phase), input.finger,
                    input.viewPoint.x, input.viewPoint.y);
            }
        });
    }

    // A journal opened at the top of a script records the start-up too.
    size_t first = 0;
    while (first < script.commands.size() &&
           script.commands[first].kind == ScriptCommand::Kind::Journal) {
        std::string message;
        std::vector<ScriptCommand> one{script.commands[first++]};
        if (int status = page->runner.run(one, message); status != 0) {
            kelvara_page_script_ended(status, message.c_str());
            return status;
        }
    }
    AppDelegate::applicationDidFinishLaunching();
    page->runner.start({script.commands.begin() + first, script.commands.end()});
    page->input = std::make_unique<PageInput>(
        [](bool hidden) {
            if (hidden) {
                // The browser gives a hidden page no animation frames: the
                // pause button's tap gets one frame of its own before the
                // background. A script's frames are its own: its next one
                // takes the tap.
                Node* pause = pauseButtonOnFocusLoss();
                page->input->letGo(pause);
                if (pause && !page->scripted && !page->ended) {
                    page->platform.stepFrame();
                    page->platform.afterFrame();
                }
            }
            page->platform.pageVisibility(hidden);
        },
        [](Vec2 viewPoint) { return page->platform.hostClick(viewPoint); },
        [] { return page->platform.dismissAlert(); });
    // The browser calls animationFrame from now on; main returns to it.
    emscripten_set_main_loop(animationFrame, 0, false);
    return 0;
}
