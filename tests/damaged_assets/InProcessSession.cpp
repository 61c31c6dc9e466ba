/*
 * Plays one script against a fresh launch in this process and gathers what came of it. The script
 * is parsed first, then the globals are reset, the writable folder is set, the progress store is
 * seeded, and only then is the platform started and the script run. The log sink, the globals and
 * the store belong to the whole process, so sessions must follow one another, never overlap. When
 * a session ends before the script runs, the status stays at -1.
 */
#include "InProcessSession.h"

#include <fstream>
#include <iterator>

#include "app/DesktopPlatform.h"
#include "platform/files/FileUtils.h"
#include "platform/host/DesktopHost.h"
#include "platform/runtime/Log.h"
#include "platform/storage/UserDefault.h"
#include "runner/ScriptRunner.h"
#include "shell/AppDelegate.h"
#include "shell/Globals.h"
#include "shell/NativeInterface.h"

namespace {

// A returning player far into the achievements, so that one session sees
// every badge: packs 1 to 14 open and complete, the last one's reward not
// yet collected (collecting it opens pack 15), and coins for the upgrades.
bool seedStore() {
    platform::UserDefault& store = platform::UserDefault::instance();
    std::string path =
        platform::FileUtils::instance().writablePath() + platform::UserDefault::kDefaultFileName;
    if (!store.open(path)) return false;
    NativeInterface::seedFirstRun();
    for (int pack = 1; pack <= 14; ++pack) NativeInterface::unableAchivementPack(pack);
    // Three to a pack: 14 packs take the ids 1 to 42.
    for (int id = 1; id <= 42; ++id) NativeInterface::unlockAchivement(id);
    NativeInterface::AddCoin(5000);
    store.flush();
    store.close();
    return true;
}

}  // namespace

SessionOutcome playSession(const SessionResources& resources, const std::string& script,
                           const std::string& dataFolder) {
    SessionOutcome outcome;
    std::ifstream in(script);
    ScriptParseResult parsed =
        parseScript({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    if (parsed.errorLine) {
        outcome.message = script + ":" + std::to_string(parsed.errorLine) + ": " + parsed.error;
        return outcome;
    }

    CommandLine options;
    options.headless = true;
    options.script = script;
    options.dataDir = dataFolder;
    options.cacheDir = resources.cacheFolder.string();
    options.resourceArchive = resources.archive.string();
    options.seed = 7;
    options.clock = 1798000000;
    // The sink holds a reference to the local outcome, so each return below takes it away first.
    platform::setLogSink([&](const std::string& line) { outcome.log.push_back(line); });
    resetGlobals();
    // Must come before seedStore(), which builds the store's path from this folder.
    platform::FileUtils::instance().setWritablePath(dataFolder);
    if (!seedStore()) {
        outcome.message = "cannot seed the progress store in " + dataFolder;
        platform::setLogSink({});
        return outcome;
    }
    {
        DesktopPlatform game(options);
        if (!game.start(outcome.message)) {
            platform::setLogSink({});
            return outcome;
        }
        // Set before the launch call, so that start-up already looks in the session's own root.
        platform::FileUtils::instance().setResourceRoot(resources.bundledRoot.string());
        AppDelegate::applicationDidFinishLaunching();
        game.routeHostCallbacks();
        ScriptRunner runner(game);
        outcome.status = runner.run(parsed.commands, outcome.message);
        // Read here because the reset below clears the globals.
        outcome.distance = totalScore;
    }
    platform::setLogSink({});
    resetGlobals();
    return outcome;
}
