// Runs the real executable headless under scripts and reads what it wrote.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/storage/UserDefault.h"
#include "runner/StoreDump.h"
#include "support/GameProcessTest.h"

namespace fs = std::filesystem;

namespace {

// A run on seed 7 to its first continue offer, a video watched to its end
// (the script answers as AdMob), and on to the second hit: 1013 frames.
const char* kContinuedRun =
    "until MainScreen 600\nseconds 1\ntap 384 512\nuntil AchivementPopup 60\nseconds 0.5\n"
    "tap 384 126.642\nuntil PlayArea 120\nuntil WatchVideo 6000\nseconds 1.2\ntap 384 522\n"
    "seconds 0.5\nad admob reward\nad admob dismiss\nframes 600\n";
// Must be kept in step with the script above: replays run this many frames instead of its "until"
// lines, and their final dumps match the recorded ones only if both stop on the same frame.
constexpr int kContinuedRunFrames = 1013;

// A file that cannot be opened gives an empty list, not an error.
std::vector<std::string> linesOf(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Each run is a process of its own, but the runs of one test share a folder. The store, the cache
// and earlier output files therefore carry over to the next run unless the test removes them.
class EndToEndTest : public testing_support::GameProcessTest {
  protected:
    EndToEndTest() : GameProcessTest("kelvara-e2e") {}

    // Writes the script over the previous one and runs the game on it. The stream is a temporary,
    // so the file is closed before the process starts. Passing extra replaces the default seed and
    // clock altogether; replays depend on that, since their recording carries both.
    GameExit runScript(const std::string& script,
                       const std::string& extra = "--seed 7 --clock 1798000000") {
        std::ofstream(path("script.txt")) << script;
        return runGame(extra, path("script.txt"));
    }

    // Needs a script that named this same file in its own "journal" line.
    std::vector<nlohmann::json> journal() const { return readJsonLines("journal.jsonl"); }

    // Goes at the end of a script, so that both files show the state after its last frame.
    std::string dumps() const {
        return "dump-store " + path("store.json") + "\ndump-scene " + path("scene.json") + "\n";
    }
    // A replay from a fresh data folder.
    GameExit replay(const std::string& recording, const std::string& script) {
        fs::remove_all(path("data"));
        fs::remove_all(path("cache"));
        if (script.empty()) return runGame("--replay '" + path(recording) + "'", "");
        return runScript(script, "--replay '" + path(recording) + "'");
    }
    // The store a run left in the data folder.
    nlohmann::json storeLeft() const {
        // Opens the game's store file in the test's own process, so the game must have ended
        // first. The dump is taken before the close and has the same form as the script's
        // dump-store, which lets the two be compared. The check on open cannot be an ASSERT,
        // because that returns nothing and this method returns a value.
        platform::UserDefault& store = platform::UserDefault::instance();
        EXPECT_TRUE(store.open(path("data/") + platform::UserDefault::kDefaultFileName));
        nlohmann::json dump = dumpStore(store);
        store.close();
        return dump;
    }
};

}  // namespace

TEST_F(EndToEndTest, FreshStartUnpacksTheArchiveAndReachesTheMainMenu) {
    GameExit run =
        runScript("journal " + path("journal.jsonl") + "\nuntil MainScreen 600\ndump-store " +
                  path("store.json") + "\ndump-scene " + path("scene.json") + "\n");
    ASSERT_EQ(run.status, 0) << run.errors;

    std::vector<std::string> calls;
    // Minus one stands for an event that was not found, so a journal without it fails the frame
    // checks below.
    int unzipFrame = -1, menuFrame = -1;
    for (const nlohmann::json& line : journal()) {
        if (line["kind"] == "service") {
            calls.push_back(line["service"].get<std::string>() + "." +
                            line["method"].get<std::string>());
        }
        if (line["kind"] == "host" && line["method"] == "unzipResources") {
            unzipFrame = line["frame"];
            EXPECT_EQ(line["args"][0], "<secret>") << "the password is never written down";
        }
        if (line["kind"] == "scene" && line["screen"] == "MainScreen") menuFrame = line["frame"];
    }
    // Taking at most seven calls keeps the range inside a shorter list, which then fails the
    // comparison instead of being read past its end.
    std::vector<std::string> startUp(calls.begin(),
                                     calls.begin() + std::min<size_t>(7, calls.size()));
    EXPECT_EQ(startUp, (std::vector<std::string>{"ReviewPrompt.init", "UnityAds.init",
                                                 "Leaderboards.init", "AdMob.init", "UnityAds.init",
                                                 "Analytics.init", "Analytics.startSession"}));
    // At 60 frames a second, 1.5 s is 90 frames.
    EXPECT_EQ(unzipFrame, 90) << "1.5 s after the splash starts";
    EXPECT_EQ(menuFrame, 104) << "the callback lands at once, then 0.2 s";
    EXPECT_TRUE(fs::exists(path("cache/bg1.png"))) << "really unpacked";

    nlohmann::json store = readJson("store.json");
    EXPECT_EQ(store["TotaleCoin"], (nlohmann::json{{"type", "int"}, {"value", 100}}));
    EXPECT_EQ(store["IasAppLoadeFirstTime"]["value"], true);
    EXPECT_EQ(store["achivement_Pack1"]["value"], true);
    EXPECT_EQ(store["ShieldPrice"]["value"], 1000);

    nlohmann::json scene = readJson("scene.json");
    EXPECT_EQ(scene["type"], "Scene");
    EXPECT_EQ(scene["children"][0]["type"], "MainScreen");
}

// Both runs write the same scene.json, so the first is read into memory before the second starts.
// The folders are emptied in between, which makes the second run a fresh start too.
TEST_F(EndToEndTest, SameSeedClockAndScriptGiveTheSameRun) {
    std::string script = "until MainScreen 600\nframes 30\ndump-scene " + path("scene.json") + "\n";
    ASSERT_EQ(runScript(script).status, 0);
    nlohmann::json first = readJson("scene.json");
    fs::remove_all(path("data"));
    fs::remove_all(path("cache"));
    ASSERT_EQ(runScript(script).status, 0);
    EXPECT_EQ(readJson("scene.json"), first);
}

TEST_F(EndToEndTest, BadScriptsAndTimeoutsStopWithTheirStatus) {
    GameExit bad = runScript("frames 2\nfly 3\n");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.errors.find(":2: unknown command 'fly'"), std::string::npos) << bad.errors;

    // Thirty frames cannot be enough: a fresh start reaches even the main menu only at frame 104.
    GameExit timeout = runScript("until PlayArea 30\n");
    EXPECT_EQ(timeout.status, 3);
    EXPECT_NE(timeout.errors.find("no PlayArea in the running scene after 30 frames"),
              std::string::npos)
        << timeout.errors;
}

TEST_F(EndToEndTest, AFailedUnpackShowsTheAlertAndTheSplashStays) {
    // The failure is sent at frame 5, long before the real unpack at frame 90. The 200 frames that
    // follow lead to frame 205, well past the menu's usual 104, so the final dump shows whether
    // the game recovered.
    GameExit run = runScript("journal " + path("journal.jsonl") +
                             "\nframes 5\nunzip-callback false\nframes 200\ndump-scene " +
                             path("scene.json") + "\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    // Without this flag, a journal with no alert in it would skip the checks in the loop and pass.
    bool alerted = false;
    for (const nlohmann::json& line : journal()) {
        if (line["kind"] == "alert") {
            alerted = true;
            EXPECT_EQ(line["message"],
                      "There is some problem in downloading the Image. Please restart game");
            EXPECT_EQ(line["title"], "");
        }
    }
    EXPECT_TRUE(alerted);
    // The real unpack at 1.5 s succeeds and leads on; the failure alone does not.
    EXPECT_EQ(readJson("scene.json")["children"][0]["type"], "MainScreen");
}

TEST_F(EndToEndTest, AReplayOfARecordingIsTheSameRun) {
    // Taps, a host callback from the script and the real unpack's callback
    // from the host's worker thread are all inputs of the recording.
    std::string played =
        "until MainScreen 600\ntap 384 500\nframes 30\nscale-callback 0.9\n"
        "frames 40\ntap 100 100\nframes 20\n";
    std::string dumps =
        "dump-store " + path("store.json") + "\ndump-scene " + path("scene.json") + "\n";
    // No seed or clock is given here, so the replay has to get what it needs of them from the
    // recording.
    GameExit original = runScript(played + dumps, "--record '" + path("input.txt") + "'");
    ASSERT_EQ(original.status, 0) << original.errors;
    nlohmann::json store = readJson("store.json");
    nlohmann::json scene = readJson("scene.json");
    // Shows that the scale callback really changed the scene; otherwise equal dumps would say
    // nothing about its replay.
    EXPECT_FLOAT_EQ(scene["scaleY"].get<float>(), 0.9f);

    std::ifstream recording(path("input.txt"));
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(recording, line)) lines.push_back(line);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "kelvara-input 1");
    // Each recorded input starts with its frame. The unpack is asked for at frame 90, and its
    // answer from the worker thread is written down at 91, which is where the replay must deliver
    // it.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "91 unzip true"), lines.end());

    fs::remove_all(path("data"));
    fs::remove_all(path("cache"));
    // The old dumps have to go, or a replay that wrote none would be compared with the recording's
    // own files and pass.
    fs::remove(path("store.json"));
    fs::remove(path("scene.json"));
    // 104 frames to the menu, then 2 + 30 + 40 + 2 + 20.
    GameExit replay = runScript("frames 198\n" + dumps, "--replay '" + path("input.txt") + "'");
    ASSERT_EQ(replay.status, 0) << replay.errors;
    EXPECT_EQ(readJson("store.json"), store);
    EXPECT_EQ(readJson("scene.json"), scene);
}

TEST_F(EndToEndTest, ABrokenRecordingIsRefusedWithItsLine) {
    std::ofstream(path("input.txt")) << "kelvara-input 1\nseed 1\nclock 5\nwindow 768 1024\n"
                                        "ads both\n10 touch began 0 1 2\n9 unzip true\n";
    GameExit replay = runScript("frames 1\n", "--replay '" + path("input.txt") + "'");
    EXPECT_EQ(replay.status, 1);
    EXPECT_NE(replay.errors.find("input.txt:7: frames go back in time"), std::string::npos)
        << replay.errors;
}

TEST_F(EndToEndTest, AReplayUnderAScriptIsTheRecordedRunWithTheScriptLookingOn) {
    GameExit original =
        runScript(kContinuedRun + dumps(),
                  "--seed 7 --clock 1798000000 --record '" + path("input.txt") + "'");
    ASSERT_EQ(original.status, 0) << original.errors;
    nlohmann::json store = readJson("store.json");
    nlohmann::json scene = readJson("scene.json");
    // The script's answers as AdMob are inputs of the run.
    std::vector<std::string> lines = linesOf(path("input.txt"));
    // Index 5 is the first line after the five header lines. It tells a replay that the ad answers
    // come from the recording.
    EXPECT_EQ(lines[5], "0 networks scripted");
    // Reward and dismiss share frame 414 because an "ad" command takes no frame of its own.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "414 admob reward"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "414 admob dismiss"), lines.end());

    std::string whole = "frames " + std::to_string(kContinuedRunFrames) + "\n";
    // The same 1013 frames split as 400 + 613, with a screenshot and two dumps between them. The
    // stop falls 14 frames before the recorded ad answers, so a look that used up a frame or
    // changed the game would show in the final dumps.
    std::string broken = "frames 400\nscreenshot " + path("mid.png") + "\ndump-scene " +
                         path("mid.json") + "\ndump-store " + path("mid-store.json") + "\nframes " +
                         std::to_string(kContinuedRunFrames - 400) + "\n";
    for (const std::string& looks : {whole, broken}) {
        SCOPED_TRACE(looks);
        fs::remove(path("store.json"));
        fs::remove(path("scene.json"));
        GameExit replayed = replay("input.txt", looks + dumps());
        ASSERT_EQ(replayed.status, 0) << replayed.errors;
        EXPECT_EQ(readJson("store.json"), store);
        EXPECT_EQ(readJson("scene.json"), scene);
    }
}

TEST_F(EndToEndTest, AReplayKeepsTheRecordedRunsSimulatedNetworksUnderAScript) {
    ASSERT_EQ(
        runScript(kContinuedRun, "--seed 7 --clock 1798000000 --record '" + path("input.txt") + "'")
            .status,
        0);
    // The same inputs as a run whose videos came from the simulated networks,
    // which answer on game time: the video plays for three seconds.
    std::ofstream simulated(path("simulated.txt"));
    for (const std::string& line : linesOf(path("input.txt"))) {
        // The simulated networks answer by themselves, so the recorded answers are left out. Apart
        // from the networks line changed below, all the rest is copied as it stands.
        if (line.find(" admob ") != std::string::npos) continue;
        simulated << (line == "0 networks scripted" ? "0 networks simulated" : line) << '\n';
    }
    // The stream lives until the test ends, so it must be closed here for the game to read the
    // whole file.
    simulated.close();

    // This run does not go through replay(), so the folders are emptied by hand.
    fs::remove_all(path("data"));
    fs::remove_all(path("cache"));
    GameExit alone = runGame("--frames 1500 --replay '" + path("simulated.txt") + "'", "");
    ASSERT_EQ(alone.status, 0) << alone.errors;
    // There is no script to dump the store, so it is read from the data folder. That has to happen
    // before the next replay() deletes the folder.
    nlohmann::json storeAlone = storeLeft();

    // 700 + 800 frames equal the 1500 of the run without a script, so both stores are taken at the
    // same frame.
    GameExit looked =
        replay("simulated.txt", "journal " + path("journal.jsonl") + "\nframes 700\nscreenshot " +
                                    path("mid.png") + "\nframes 800\ndump-store " +
                                    path("store.json") + "\n");
    ASSERT_EQ(looked.status, 0) << looked.errors;
    EXPECT_EQ(readJson("store.json"), storeAlone);
    // The video answered by itself, and the run went on to a second offer.
    int offers = 0;
    for (const nlohmann::json& line : journal()) {
        // The game logs this screen name for each continue offer, so counting the lines counts the
        // offers.
        if (line["kind"] == "service" && line["method"] == "logScreen" &&
            line["args"][0] == "Kelvara ANDROID : WatchVideo") {
            ++offers;
        }
    }
    EXPECT_EQ(offers, 2);
}

TEST_F(EndToEndTest, AReplaysScriptOnlyLooksOn) {
    std::ofstream(path("input.txt")) << "kelvara-input 1\nseed 1\nclock 5\nwindow 768 1024\n"
                                        "ads both\n";
    for (const char* line : {"tap 1 2", "down 1 2 1", "wheel 1 2 3", "unzip-callback true",
                             "scale-callback 0.5", "ad admob reward", "ads none"}) {
        SCOPED_TRACE(line);
        GameExit run = runScript(std::string("frames 1\n") + line + "\n",
                                 "--replay '" + path("input.txt") + "'");
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.errors.find("script.txt:2: a replay takes its input from the recording"),
                  std::string::npos)
            << run.errors;
    }
}

TEST_F(EndToEndTest, EveryFingerAndTheWheelAreRecordedAndReplayed) {
    std::string played =
        "until MainScreen 600\ndown 100 100 1\ndown 200 200 2\nmove 210 200 2\nup 100 100 1\n"
        "up 210 200 2\nwheel 384 500 -2\nframes 10\n";
    GameExit original = runScript(
        played + dumps(), "--seed 7 --clock 1798000000 --record '" + path("input.txt") + "'");
    ASSERT_EQ(original.status, 0) << original.errors;
    std::vector<std::string> inputs;
    for (const std::string& line : linesOf(path("input.txt"))) {
        // The spaces around the word match the kind of input that follows the frame number.
        if (line.find(" touch ") != std::string::npos || line.find(" wheel ") != std::string::npos)
            inputs.push_back(line);
    }
    // The menu comes at frame 104, and each command then takes one frame, from 105 to 110. The
    // recording measures y from the opposite edge to the script, so 100 is written as 1024 - 100 =
    // 924 and the wheel's 500 as 524.
    EXPECT_EQ(inputs,
              (std::vector<std::string>{"105 touch began 1 100 924", "106 touch began 2 200 824",
                                        "107 touch moved 2 210 824", "108 touch ended 1 100 924",
                                        "109 touch ended 2 210 824", "110 wheel 384 524 -2"}));
    nlohmann::json store = readJson("store.json");
    nlohmann::json scene = readJson("scene.json");
    // The wheel's frame 110 and the ten frames after it make 120.
    GameExit replayed = replay("input.txt", "frames 120\n" + dumps());
    ASSERT_EQ(replayed.status, 0) << replayed.errors;
    EXPECT_EQ(readJson("store.json"), store);
    EXPECT_EQ(readJson("scene.json"), scene);
}
