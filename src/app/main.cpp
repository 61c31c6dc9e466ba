// kelvara: the desktop executable. Parses the command line, installs the
// desktop platform, starts the game and runs it in a window, headless, or
// under a script.

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/AlertWindow.h"
#include "app/CommandLine.h"
#include "app/DesktopPlatform.h"
#include "app/FrameLoop.h"
#include "app/MissingDisplay.h"
#include "platform/files/WholeFile.h"
#include "runner/ScriptRunner.h"
#include "runner/SoakWatch.h"
#include "shell/AppDelegate.h"

namespace {

// The one thing the signal handler touches: the language lets a handler write a volatile
// sig_atomic_t. The loops are handed it by reference and end when it is non-zero, so a signal
// still leads through the normal shutdown below.
volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) {
    stopRequested = 1;
}

}  // namespace

// Returns 2 for a bad command line or an unreadable script, 1 when start-up fails, and otherwise
// the status of the script, the soak or the shutdown. The checks that need no platform come first,
// so they can return without undoing anything.
int main(int argc, char** argv) {
    CommandLineResult parsed = parseCommandLine(argc, argv);
    if (!parsed.options) {
        std::fprintf(stderr, "kelvara: %s\n%s", parsed.error.c_str(), CommandLine::usage().c_str());
        return 2;
    }
    const CommandLine& options = *parsed.options;
    if (options.help) {
        std::printf("%s", CommandLine::usage().c_str());
        return 0;
    }

    // The script is read and checked before anything starts.
    ScriptParseResult script;
    if (!options.script.empty()) {
        std::optional<std::string> source = platform::readWholeFile(options.script);
        if (!source) {
            std::fprintf(stderr, "kelvara: cannot read the script %s\n", options.script.c_str());
            return 2;
        }
        script = parseScript(*source);
        // Zero means the script parsed; otherwise it is the line to blame.
        if (script.errorLine) {
            std::fprintf(stderr, "%s:%d: %s\n", options.script.c_str(), script.errorLine,
                         script.error.c_str());
            return ScriptRunner::kBadScript;
        }
        // A replay's input is the recording's; the script only looks on.
        for (const ScriptCommand& command : script.commands) {
            if (!options.replay.empty() && addsInput(command)) {
                std::fprintf(stderr, "%s:%d: a replay takes its input from the recording\n",
                             options.script.c_str(), command.line);
                return ScriptRunner::kBadScript;
            }
        }
    }

    // Sound starts with its mixer, which routes the sound library's messages.
    Uint32 subsystems = options.headless ? 0 : SDL_INIT_VIDEO;
    // Headless passes 0, which starts no subsystem, so such a run needs no display.
    if (SDL_Init(subsystems) != 0) {
        std::fprintf(stderr, "kelvara: %s\n", SDL_GetError());
        return 1;
    }
    if (!options.headless) {
        // Asked only now because SDL has no current video driver before SDL_Init.
        std::string missing = missingDisplay();
        if (!missing.empty()) {
            std::fprintf(stderr, "kelvara: %s\n", missing.c_str());
            SDL_Quit();
            return 1;
        }
    }
    // Installed after SDL_Init, so that they replace any handlers SDL set up for these signals.
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);

    int status = 0;
    {
        // The block around it ends before the last SDL_Quit, so after a run the platform is
        // destroyed while SDL is still up.
        DesktopPlatform platform(options);
        std::string error;
        if (!platform.start(error)) {
            std::fprintf(stderr, "kelvara: %s\n", error.c_str());
            // Started by hand for a window: the player sees why in one.
            if (platform.isSecondCopy() && !options.headless && options.script.empty()) {
                showAlertWindow({error, "Kelvara"}, options.windowWidth, options.windowHeight,
                                stopRequested);
            }
            SDL_Quit();
            return 1;
        }
        // Watches from start-up on, the log included.
        std::unique_ptr<SoakWatch> soak;
        if (options.soakReport) {
            soak = std::make_unique<SoakWatch>(platform.options().seed);
            platform.setAlertListener([&](const std::string& title) { soak->alert(title); });
        }
        // A journal opened at the top of a script records the start-up too.
        size_t first = 0;
        ScriptRunner runner(platform);
        std::string message;
        // Runs the leading Journal commands one at a time before the launch and leaves `first` at
        // the first other command. With Journal, Journal and then something else, `first` ends as
        // 2 and the later run starts there. A failure leaves status non-zero, which skips the
        // launch.
        while (first < script.commands.size() &&
               script.commands[first].kind == ScriptCommand::Kind::Journal) {
            std::vector<ScriptCommand> one{script.commands[first++]};
            if ((status = runner.run(one, message)) != 0) break;
        }
        if (status == 0) {
            AppDelegate::applicationDidFinishLaunching();
            platform.routeHostCallbacks();
            // A script takes precedence over the soak loop, which in turn replaces the plain one.
            if (!options.script.empty()) {
                std::vector<ScriptCommand> rest(script.commands.begin() + first,
                                                script.commands.end());
                status = runner.run(rest, message);
            } else if (soak) {
                FrameLoop loop(platform, options);
                loop.run(stopRequested, [&] {
                    soak->frame(platform.hostView());
                    if (platform.monkey()) soak->setAdOutcomes(platform.monkey()->adOutcomes());
                });
                // Taken after the loop has ended, whether by the window closing, a signal or the
                // frame limit.
                status = soak->report(stdout);
                if (status != 0) message = "the soak found errors (above)";
            } else {
                FrameLoop loop(platform, options);
                loop.run(stopRequested);
            }
        }
        if (status != 0) std::fprintf(stderr, "kelvara: %s\n", message.c_str());
        std::string unwritten;
        // Stopping is attempted even after a failed run. Its own failure is printed either way but
        // sets the status only if that is still 0, so the first error decides the exit code.
        if (!platform.stop(unwritten)) {
            std::fprintf(stderr, "kelvara: %s\n", unwritten.c_str());
            if (status == 0) status = options.script.empty() ? 1 : ScriptRunner::kCommandFailed;
        }
    }
    SDL_Quit();
    return status;
}
