// The game played through one scripted session (session.txt) with its
// resource files damaged: each file of the archive in turn missing, cut to
// half its length or replaced by noise of the same length, and every file at
// once in each way. The session must reach its end with a run that ran, and
// each damaged file the game reads must be named by exactly one log line.
//
// A session costs about 0.3 CPU-seconds in the debug build and two to three
// times that under the sanitizers; all 498 sessions would take some 160
// CPU-seconds in debug alone. So by default each file is played in one
// damage, the damages taking turns down the list of files, and under the
// sanitizers only the files that are not PNG pictures are played one by one
// (all PNGs go through the same decoder); every build plays the three
// all-at-once sessions, which load every file in every damage.
// KELVARA_DAMAGED_ASSETS=all plays every file in every damage in any build.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "DamagedResources.h"
#include "InProcessSession.h"

namespace fs = std::filesystem;

namespace {

const std::string kSource = KELVARA_SOURCE_DIR;

// Files an all-at-once session may never ask for: pictures the game reaches
// only through another file (damaged too), and the crash sound of a lane
// that no hit falls in once every picture, and with it every body of the
// run, has the stand-in size.
const std::set<std::string> kMayGoUnread = {"box.png", "sparkel.png", "game_over_left.mp3",
                                            "game_over_center.mp3", "game_over_right.mp3"};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Whether the file at `index` of the archive is played alone in `damage`.
bool playsAlone(const std::string& name, size_t index, Damage damage) {
    const char* which = std::getenv("KELVARA_DAMAGED_ASSETS");
    if (which && std::string(which) == "all") return true;
    if (index % 3 != static_cast<size_t>(damage)) return false;
    return !kSanitized || !name.ends_with(".png");
}

// Every file name the game asks for (assets/manifest.txt).
std::set<std::string> namesTheGameReads() {
    std::set<std::string> names;
    std::ifstream in(kSource + "/assets/manifest.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.front() == '#' || line.front() == '[') continue;
        names.insert(line);
    }
    return names;
}

// Lines naming the file itself: "bg.png" is not named by "coin_bg.png".
int linesNaming(const SessionOutcome& outcome, const std::string& name) {
    auto names = [&](const std::string& line) {
        for (size_t at = line.find(name); at != std::string::npos; at = line.find(name, at + 1)) {
            size_t end = at + name.size();
            bool starts = at == 0 || std::string(" /\"(").find(line[at - 1]) != std::string::npos;
            bool ends =
                end == line.size() || std::string(" :)\",;").find(line[end]) != std::string::npos;
            if (starts && ends) return true;
        }
        return false;
    };
    return static_cast<int>(std::count_if(outcome.log.begin(), outcome.log.end(), names));
}

std::string logText(const SessionOutcome& outcome) {
    std::string text = "the log:\n";
    for (const std::string& line : outcome.log) text += "  " + line + "\n";
    return text;
}

class DamagedAssets : public ::testing::TestWithParam<Damage> {
  protected:
    static void SetUpTestSuite() {
        folder_ = fs::temp_directory_path() / ("kelvara-damaged-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        prepared_ = resources_.prepare(folder_, prepareError_);
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    void SetUp() override { ASSERT_TRUE(prepared_) << prepareError_; }

    SessionOutcome play(const std::map<std::string, Damage>& damage) {
        fs::path session = folder_ / ("session-" + std::to_string(++sessions_));
        SessionResources laid = resources_.lay(damage, session);
        SessionOutcome outcome = playSession(laid, kSource + "/tests/damaged_assets/session.txt",
                                             (session / "data").string());
        std::error_code ignored;
        fs::remove_all(session, ignored);
        return outcome;
    }

    // The session reached its end, after a run that ran.
    static void expectTheGameWentOn(const SessionOutcome& outcome) {
        EXPECT_EQ(outcome.status, 0) << outcome.message << "\n" << logText(outcome);
        EXPECT_GT(outcome.distance, 0) << "the run did not run";
    }

    static DamagedResources resources_;
    static fs::path folder_;
    static bool prepared_;
    static std::string prepareError_;
    int sessions_ = 0;
};

DamagedResources DamagedAssets::resources_;
fs::path DamagedAssets::folder_;
bool DamagedAssets::prepared_ = false;
std::string DamagedAssets::prepareError_;

TEST_P(DamagedAssets, EachFileInTurn) {
    const Damage damage = GetParam();
    const std::set<std::string> read = namesTheGameReads();
    const std::vector<std::string>& files = resources_.files();
    int played = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string& name = files[i];
        if (!playsAlone(name, i, damage)) continue;
        SCOPED_TRACE(name + " " + damageName(damage));
        SessionOutcome outcome = play({{name, damage}});
        expectTheGameWentOn(outcome);
        EXPECT_EQ(linesNaming(outcome, name), read.count(name) ? 1 : 0) << logText(outcome);
        ++played;
    }
    EXPECT_GT(played, 0);
}

TEST_P(DamagedAssets, EveryFileAtOnce) {
    const Damage damage = GetParam();
    std::map<std::string, Damage> all;
    for (const std::string& name : resources_.files()) all[name] = damage;
    SessionOutcome outcome = play(all);
    expectTheGameWentOn(outcome);
    const std::set<std::string> read = namesTheGameReads();
    const std::vector<std::string>& files = resources_.files();
    for (const std::string& name : read) {
        EXPECT_TRUE(std::binary_search(files.begin(), files.end(), name))
            << name << " is asked for but not in the archive";
    }
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        int lines = linesNaming(outcome, name);
        if (!read.count(name)) {
            EXPECT_EQ(lines, 0) << logText(outcome);
        } else if (kMayGoUnread.count(name)) {
            EXPECT_LE(lines, 1) << logText(outcome);
        } else {
            EXPECT_EQ(lines, 1) << logText(outcome);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, DamagedAssets,
                         ::testing::Values(Damage::Missing, Damage::Truncated, Damage::Garbage),
                         [](const auto& info) { return std::string(damageName(info.param)); });

}  // namespace
