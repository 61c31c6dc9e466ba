/*
 * Gives achievement tests a private, repeatable game state and reads the outcome back as plain
 * text. Setup clears the globals, seeds a fresh store and installs recording services with fixed
 * time and seeds, and teardown undoes this. Tests then move the catalogue forward through the same
 * native calls the game offers, or write counters straight to the store. The store, the director
 * and the globals are process-wide, so state left by one step is seen by the next until it is
 * reset.
 */
#include "AchivementFixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "achievements/AchivementCatalogue.h"
#include "platform/files/FileUtils.h"
#include "platform/formats/TextureCache.h"
#include "platform/port/Platform.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Random.h"
#include "platform/storage/UserDefault.h"
#include "shell/Globals.h"
#include "shell/NativeInterface.h"

namespace achievements_test {

using namespace platform;

namespace {

// The type name is part of the text, so a key that changes from int 1 to bool true counts as a
// change.
std::string text(const StoredValue& value) {
    std::ostringstream out;
    out << typeName(value) << " ";
    std::visit(
        [&out](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, bool>) {
                out << (v ? "true" : "false");
            } else {
                out << v;
            }
        },
        value);
    return out.str();
}

void useGameAssets() {
    FileUtils::instance().setSearchPaths(
        {KELVARA_SOURCE_DIR "/assets/res", KELVARA_SOURCE_DIR "/assets/bundled"});
}

}  // namespace

// Two passes are needed: the first finds new and altered keys, the second finds lost ones. From
// {a: "int 1", b: "int 2"} to {a: "int 3"} the result is {a: "int 3", b: "(gone)"}.
StoreSnapshot differences(const StoreSnapshot& before, const StoreSnapshot& after) {
    StoreSnapshot changed;
    for (const auto& [key, value] : after) {
        auto old = before.find(key);
        if (old == before.end() || old->second != value) changed[key] = value;
    }
    for (const auto& [key, value] : before) {
        if (!after.count(key)) changed[key] = "(gone)";
    }
    return changed;
}

void AchivementTest::SetUp() {
    HeadlessTest::SetUp();
    useGameAssets();
    // freshInstallation carries the device flags over, so they have to be cleared here first to
    // start from their defaults.
    resetGlobals();
    freshInstallation();
    Platform::install(recordingPlatform());
    Clock::fix(1800000000);
    Clock::seedRand48(1800000000);
    Random::seed(7);
}

void AchivementTest::TearDown() {
    // The installed services point at the recorders inside this fixture, so they go before the
    // fixture does.
    Platform::uninstall();
    temporaryStore_.erase();
    Clock::unfix();
    resetGlobals();
    HeadlessTest::TearDown();
}

void AchivementTest::freshInstallation() {
    temporaryStore_.erase();
    // A failed assertion returns from this function only; the caller carries on with an unseeded
    // store.
    ASSERT_TRUE(temporaryStore_.open());
    // The device stays what it was.
    const bool phone = isIphone;
    const float lift = I5Height;
    resetGlobals();
    isIphone = phone;
    I5Height = lift;
    NativeInterface::seedFirstRun();
}

void AchivementTest::reachPack(int pack) {
    for (int open = 1; open <= pack; ++open) {
        // Pack 1 is left to the seeding. For pack 3 the calls are: complete 1 to 3, open 2,
        // complete 4 to 6, open 3, stop.
        if (open > 1) NativeInterface::unableAchivementPack(open);
        if (open == pack) break;
        for (int row = 1; row <= 3; ++row) {
            NativeInterface::unlockAchivement(achivementIdOf(open, row));
        }
    }
}

void AchivementTest::complete(const std::vector<int>& ids) {
    for (int id : ids) NativeInterface::unlockAchivement(id);
}

void AchivementTest::storeInt(const char* key, int value) {
    UserDefault::instance().setIntegerForKey(key, value);
    UserDefault::instance().flush();
}

int AchivementTest::storedInt(const char* key) const {
    return UserDefault::instance().getIntegerForKey(key, 0);
}

StoreSnapshot AchivementTest::snapshot() const {
    StoreSnapshot values;
    UserDefault::instance().forEachValue(
        [&values](const std::string& key, const StoredValue& value) { values[key] = text(value); });
    return values;
}

StoreSnapshot AchivementTest::changesSince(const StoreSnapshot& before) const {
    return differences(before, snapshot());
}

std::string AchivementTest::renderToPng(const std::string& name) {
    Size frame = Director::instance().frameSize();
    auto target =
        OffscreenRenderer::create(static_cast<int>(frame.width), static_cast<int>(frame.height));
    EXPECT_NE(target, nullptr);
    if (!target) return {};
    PlatformServices drawn = recordingPlatform();
    drawn.renderer = target.get();
    Platform::install(drawn);
    stepFrames(1);
    // The services hold a bare pointer to target, so they are replaced before target goes out of
    // scope.
    Platform::install(recordingPlatform());
    std::filesystem::path folder =
        std::filesystem::path(KELVARA_BINARY_DIR) / "achievement-screens";
    std::filesystem::create_directories(folder);
    std::string path = (folder / (name + ".png")).string();
    EXPECT_TRUE(target->screenshot(path)) << path;
    return path;
}

std::vector<std::string> AchivementTest::effectsPlayed() const {
    std::vector<std::string> effects;
    for (const AudioCall& call : audio.calls()) {
        if (call.name == "playEffect")
            effects.push_back(std::get<std::string>(call.arguments.at(0)));
    }
    return effects;
}

void AchivementTest::endProcessAfter(const std::function<void()>& work) {
    // Closed before the fork so that parent and child do not share one open store; each opens the
    // file for itself.
    UserDefault::instance().close();
    pid_t child = ::fork();
    if (child == 0) {
        // Only what the child flushed survives: _exit skips every clean-up.
        bool opened = UserDefault::instance().open(temporaryStore_.path());
        if (opened) work();
        ::_exit(opened ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal fails here too, so a crash inside work is not mistaken for the
    // intended abrupt end. The exit code reports only whether the store opened, so the caller
    // checks results after the relaunch.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

    // A new launch: fresh director and globals, the store read from the file.
    Director::reset();
    TextureCache::instance().clear();
    resetGlobals();
    ASSERT_TRUE(temporaryStore_.open());
    // Seeding runs on a store that already holds progress; the tests that relaunch rely on it
    // keeping coins and packs.
    NativeInterface::seedFirstRun();
}

}  // namespace achievements_test
