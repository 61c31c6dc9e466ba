// The soak's parts: the store promises it checks, the memory windows it
// compares, and a short soak of the real executable, twice on one seed.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/storage/UserDefault.h"
#include "runner/MemorySampler.h"
#include "runner/StoreInvariants.h"
#include "support/TemporaryStore.h"

namespace fs = std::filesystem;

namespace {

// The starting point of the invariant cases, which must itself break no promise: pack 1 is open
// and is the one in progress.
StoreSnapshot freshStore() {
    StoreSnapshot store;
    store.coins = 100;
    // Stock is indexed by booster type 1 to 4, so slot 0 is a filler that stays 0.
    store.boosterStock = {0, 3, 3, 3, 3};
    store.packOpen[1] = true;
    store.currentAchivement = 1;
    return store;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "; ";
    return text;
}

}  // namespace

// Each case builds a valid earlier snapshot, changes a copy of it and passes both to
// storeViolations. A forbidden change must give exactly one message, so a single fault may not set
// off a second rule.
TEST(StoreInvariantsTest, EachBrokenPromiseIsNamedAndAllowedChangesPass) {
    using Change = std::function<void(StoreSnapshot&)>;
    struct Case {
        const char* name;
        // Left empty when the fresh store will do. It is filled in where something must first be
        // gained before it can be lost, such as achievement 45.
        Change before;      // from the fresh store
        Change after;       // from `before`
        const char* found;  // "" when the change is allowed
    } cases[] = {
        {"spending down to zero", {}, [](StoreSnapshot& s) { s.coins = 0; }, ""},
        {"using the last booster", {}, [](StoreSnapshot& s) { s.boosterStock[2] = 0; }, ""},
        {"a completion, a pack and the pack in progress",
         {},
         [](StoreSnapshot& s) {
             s.unlocked[3] = true;
             s.packOpen[2] = true;
             s.currentAchivement = 2;
         },
         ""},
        {"the last pack passed", {}, [](StoreSnapshot& s) { s.packOpen[16] = true; }, ""},
        {"a negative balance", {}, [](StoreSnapshot& s) { s.coins = -150; }, "coin balance -150"},
        {"a negative stock",
         {},
         [](StoreSnapshot& s) { s.boosterStock[4] = -1; },
         "shield stock -1"},
        {"a completion undone", [](StoreSnapshot& s) { s.unlocked[45] = true; },
         [](StoreSnapshot& s) { s.unlocked[45] = false; }, "achievement 45 is no longer complete"},
        {"a pack closed again",
         {},
         [](StoreSnapshot& s) { s.packOpen[1] = false; },
         "pack 1 is no longer open"},
        {"the pack in progress going back", [](StoreSnapshot& s) { s.currentAchivement = 4; },
         [](StoreSnapshot& s) { s.currentAchivement = 3; },
         "currentAchivement went back from 4 to 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreSnapshot before = freshStore();
        if (c.before) c.before(before);
        // Without an earlier snapshot only the limits are checked. This proves the starting state
        // is valid, so what is found below comes from the change alone.
        EXPECT_TRUE(storeViolations(nullptr, before).empty());
        StoreSnapshot after = before;
        c.after(after);
        std::vector<std::string> found = storeViolations(&before, after);
        // An empty expected text marks an allowed change, which must produce no message.
        if (*c.found == '\0') {
            EXPECT_TRUE(found.empty()) << joined(found);
        } else {
            ASSERT_EQ(found.size(), 1u) << joined(found);
            EXPECT_EQ(found[0], c.found);
        }
    }
    // The limits hold on a first look too; the history needs two.
    StoreSnapshot broke = freshStore();
    broke.coins = -1;
    // Going from 1 to 0 would be a step back, but with no earlier snapshot there is nothing to
    // compare with, so only the coin balance is reported.
    broke.currentAchivement = 0;
    EXPECT_EQ(storeViolations(nullptr, broke), std::vector<std::string>{"coin balance -1"});
}

// Writes through the raw store keys and reads back through takeStoreSnapshot, so a key spelled
// differently on either side shows up as a wrong value.
TEST(StoreInvariantsTest, TheSnapshotReadsTheGamesOwnKeys) {
    testing_support::TemporaryStore temporary("kelvara-soak");
    ASSERT_TRUE(temporary.open());
    platform::UserDefault& store = platform::UserDefault::instance();
    // Each number differs from the others, so swapped keys are noticed. The negative ones must
    // come through unchanged, or the limits could not see them.
    store.setIntegerForKey("TotaleCoin", -5);
    store.setIntegerForKey("MegnetBooster", 1);
    store.setIntegerForKey("SlowBooster", 2);
    store.setIntegerForKey("BulletBooster", 3);
    store.setIntegerForKey("ShieldBooster", -4);
    store.setBoolForKey("achivement_12", true);
    store.setBoolForKey("achivement_Pack16", true);
    store.setIntegerForKey("currentAchivement", 16);

    StoreSnapshot now = takeStoreSnapshot();
    EXPECT_EQ(now.coins, -5);
    // The slots follow the booster types: Megnet 1, Slow 2, Bullet 3, Shield 4.
    EXPECT_EQ(now.boosterStock, (std::array<int, 5>{0, 1, 2, 3, -4}));
    // Checks every id and not just 12, so a completion read into the wrong slot is caught as well.
    for (int id = 1; id <= StoreSnapshot::kAchivements; ++id) EXPECT_EQ(now.unlocked[id], id == 12);
    for (int pack = 1; pack <= StoreSnapshot::kPacks; ++pack) {
        EXPECT_EQ(now.packOpen[pack], pack == 16);
    }
    EXPECT_EQ(now.currentAchivement, 16);
    temporary.erase();
}

// The warm-up of the first window is no growth: the window after it is
// compared with the last.
TEST(MemorySamplerTest, ComparesTheMediansOfTheWarmAndLastWindows) {
    // The window is a third of the run, rounded down and capped at 36000 frames: 107999 / 3 gives
    // 35999, 108000 / 3 gives 36000, and 216000 stays at 36000.
    struct Case {
        uint64_t frames;
        uint64_t window;
    } cases[] = {{30000, 10000}, {107999, 35999}, {108000, 36000}, {216000, 36000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        MemorySampler sampler;
        // 90 MiB warming up to 100 over the first window, +1 MiB once the
        // second is over, and one spike in each compared window that the
        // median leaves out.
        for (uint64_t frame = 60; frame <= c.frames; frame += 60) {
            // With a window of 36000, frame 18000 is 90 + 10 * 18000 / 36000 = 95 MiB. From frame
            // 36000 it is 100, and from 72000 on it is 101.
            uint64_t bytes = frame < c.window ? (90ull + 10 * frame / c.window) << 20
                                              : (100ull + (frame >= 2 * c.window ? 1 : 0)) << 20;
            if (frame == c.window + 600 || frame == c.frames - 600) bytes += 50ull << 20;
            sampler.add({frame, bytes});
        }
        MemorySampler::Growth growth = sampler.growth(c.frames);
        EXPECT_EQ(growth.windowFrames, c.window);
        EXPECT_EQ(growth.warmMedianBytes, 100ull << 20);
        EXPECT_EQ(growth.lastMedianBytes, 101ull << 20);
        // The growth is the last median less the warm one, 101 - 100 MiB.
        EXPECT_EQ(growth.bytes(), 1 << 20);
    }
    MemorySampler live;
    // Samples this test process itself, so only loose bounds can be checked: more than 1 MiB
    // resident and a peak no lower than the latest sample.
    ASSERT_TRUE(live.sample(1));
    EXPECT_GT(live.samples().back().residentBytes, 1u << 20);
    EXPECT_GE(live.peakBytes(), live.samples().back().residentBytes);
}

namespace {

// The status stays -1 unless the command exits normally, so it cannot be mistaken for the success
// code 0.
struct SoakRun {
    int status = -1;
    std::string report;
    std::string errors;
};

// Runs the built executable through the shell with its own data and cache folders, and catches
// both output streams in files. The seed and the clock are fixed, so two calls with the same frame
// count get the same input.
SoakRun runSoak(const fs::path& folder, int frames) {
    // Cleared first, so no store left by an earlier run changes how this one starts.
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::string command = std::string("'") + KELVARA_BINARY_DIR +
                          "/src/kelvara' --headless --monkey --soak-report --frames " +
                          std::to_string(frames) + " --seed 7 --clock 1798000000 --data-dir '" +
                          (folder / "data").string() + "' --cache-dir '" +
                          (folder / "cache").string() + "' >'" + (folder / "out.txt").string() +
                          "' 2>'" + (folder / "err.txt").string() + "'";
    SoakRun run;
    int raw = std::system(command.c_str());
    // system returns a wait status, not an exit code, so it has to be unpacked before it is
    // compared.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    auto read = [](const fs::path& path) {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    // Both files must be read before the folder is removed below. A file that was not written
    // reads as empty text.
    run.report = read(folder / "out.txt");
    run.errors = read(folder / "err.txt");
    fs::remove_all(folder);
    return run;
}

// The report without the lines about memory, which differ from run to run.
std::string withoutMemory(const std::string& report) {
    std::istringstream in(report);
    std::string line, kept;
    while (std::getline(in, line)) {
        if (line.find("memory") == std::string::npos) kept += line + "\n";
    }
    return kept;
}

}  // namespace

// 12000 frames are 200 seconds of play at 60 a second. The first run is checked for its content,
// and the second only for being equal to the first.
TEST(SoakTest, AShortSoakMeetsTheScreensAroundRunsAndRunsAgainTheSameOnItsSeed) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folders.
    fs::path folder = fs::temp_directory_path() / ("kelvara-soak-" + std::to_string(::getpid()));
    SoakRun first = runSoak(folder, 12000);
    ASSERT_EQ(first.status, 0) << first.report << first.errors;
    EXPECT_NE(first.report.find("seed: 7\n"), std::string::npos) << first.report;
    EXPECT_NE(first.report.find("frames: 12000\n"), std::string::npos) << first.report;
    EXPECT_NE(first.report.find("errors: 0\n"), std::string::npos) << first.report;
    int runs = 0;
    ASSERT_EQ(
        std::sscanf(first.report.substr(first.report.find("runs: ")).c_str(), "runs: %d", &runs),
        1);
    EXPECT_GE(runs, 3) << first.report;
    // The spaces around each name are part of the match: " run " is not found inside "runs: ".
    for (const char* screen : {" MainScreen ", " AchivementPopup ", " run ", " pause ",
                               " WatchVideo ", " GameOver ", " store "}) {
        EXPECT_NE(first.report.find(screen), std::string::npos) << screen << "\n" << first.report;
    }

    SoakRun second = runSoak(folder, 12000);
    // Compares whole reports, so any difference between the runs outside the memory lines fails
    // here.
    EXPECT_EQ(withoutMemory(second.report), withoutMemory(first.report));
}
