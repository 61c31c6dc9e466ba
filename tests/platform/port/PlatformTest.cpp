/*
 * Checks that Platform's accessors hand out the backends of the installed PlatformServices record,
 * and that null backends stand in for whatever is not installed. Backends owns a recording or
 * scripted object for every seam, and everySeam pairs each record member with the accessor that
 * should return it, so the tests can walk all seams and compare addresses. The installed record is
 * state shared through Platform's static calls, which is why the fixture uninstalls it after each
 * test. The last two tests look at behaviour instead: which renderer gets the frames, and what the
 * null backends answer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/RecordingAudio.h"
#include "platform/host/HostRegistry.h"
#include "platform/host/RecordingMessageBox.h"
#include "platform/host/ThreadWorker.h"
#include "platform/port/NullPlatform.h"
#include "platform/port/Platform.h"
#include "platform/port/PlatformServices.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Log.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/RecordingLeaderboards.h"
#include "platform/services/RecordingReviewPrompt.h"
#include "platform/services/ScriptedAdMob.h"
#include "platform/services/ScriptedUnityAds.h"
#include "support/HeadlessTest.h"

using namespace platform;

namespace {

// Counts the frames it is handed and draws none of them.
class CountingRenderer : public Renderer {
  public:
    // Replaces the whole frame, calling neither beginFrame nor endFrame, so the count is the only
    // trace a frame leaves.
    void drawFrame(Scene&) override { ++frames; }
    void drawTriangles(const Picture*, const std::vector<Vertex>&,
                       const std::vector<int>&) override {}
    void pushClip(Rect) override {}
    void popClip() override {}
    int frames = 0;

  protected:
    void beginFrame() override {}
    void endFrame() override {}
};

// One backend of every seam, all of them distinct from the null ones.
struct Backends {
    RecordingAudio audio;
    CountingRenderer renderer;
    RecordingMessageBox messageBox;
    HostRegistry host;
    RecordingAnalytics analytics;
    RecordingLeaderboards leaderboards;
    RecordingReviewPrompt reviewPrompt;
    ScriptedAdMob adMob;
    ScriptedUnityAds unityAds;
    ThreadWorker worker;

    // The record only points into this object, so the Backends must outlive the time the record
    // stays installed. The designated initialisers have to follow the order in which
    // PlatformServices declares its members, or this does not compile.
    PlatformServices record() {
        return {.audio = &audio,
                .renderer = &renderer,
                .messageBox = &messageBox,
                .host = &host,
                .analytics = &analytics,
                .leaderboards = &leaderboards,
                .reviewPrompt = &reviewPrompt,
                .adMob = &adMob,
                .unityAds = &unityAds,
                .worker = &worker};
    }
};

// A seam as the record names it and as the game reaches it.
struct Seam {
    const char* name;
    // Both functions reduce their backend to a const void*, so seams of unrelated types share one
    // signature and are compared by address.
    std::function<const void*(const PlatformServices&)> member;
    // Calls the accessor afresh each time, so it shows what is installed at that moment.
    std::function<const void*()> reached;
};

// Built once and returned by reference, so a row keeps its address between calls, and nested loops
// may compare rows by address. A new seam needs a row here as well as a line in Backends::record
// and in without.
const std::vector<Seam>& everySeam() {
    static const std::vector<Seam> seams = {
        {"audio", [](const PlatformServices& s) { return (const void*)s.audio; },
         [] { return (const void*)&Platform::audio(); }},
        {"renderer", [](const PlatformServices& s) { return (const void*)s.renderer; },
         [] { return (const void*)&Platform::renderer(); }},
        {"messageBox", [](const PlatformServices& s) { return (const void*)s.messageBox; },
         [] { return (const void*)&Platform::messageBox(); }},
        {"host", [](const PlatformServices& s) { return (const void*)s.host; },
         [] { return (const void*)&Platform::host(); }},
        {"analytics", [](const PlatformServices& s) { return (const void*)s.analytics; },
         [] { return (const void*)&Platform::analytics(); }},
        {"leaderboards", [](const PlatformServices& s) { return (const void*)s.leaderboards; },
         [] { return (const void*)&Platform::leaderboards(); }},
        {"reviewPrompt", [](const PlatformServices& s) { return (const void*)s.reviewPrompt; },
         [] { return (const void*)&Platform::reviewPrompt(); }},
        {"adMob", [](const PlatformServices& s) { return (const void*)s.adMob; },
         [] { return (const void*)&Platform::adMob(); }},
        {"unityAds", [](const PlatformServices& s) { return (const void*)s.unityAds; },
         [] { return (const void*)&Platform::unityAds(); }},
        {"worker", [](const PlatformServices& s) { return (const void*)s.worker; },
         [] { return (const void*)&Platform::worker(); }},
    };
    return seams;
}

// The record with one member left empty.
PlatformServices without(PlatformServices record, const std::string& name) {
    // The record came in by value, so the caller's own stays full. A name that matches no line
    // returns it unchanged, so these strings must agree with those in everySeam.
    if (name == "audio") record.audio = nullptr;
    if (name == "renderer") record.renderer = nullptr;
    if (name == "messageBox") record.messageBox = nullptr;
    if (name == "host") record.host = nullptr;
    if (name == "analytics") record.analytics = nullptr;
    if (name == "leaderboards") record.leaderboards = nullptr;
    if (name == "reviewPrompt") record.reviewPrompt = nullptr;
    if (name == "adMob") record.adMob = nullptr;
    if (name == "unityAds") record.unityAds = nullptr;
    if (name == "worker") record.worker = nullptr;
    return record;
}

class PlatformTest : public testing_support::HeadlessTest {
  protected:
    // Uninstalls first, while the backends the record points to still exist; they are members of
    // the fixture and die with it after TearDown.
    void TearDown() override {
        Platform::uninstall();
        HeadlessTest::TearDown();
    }
    // GoogleTest builds a new fixture for each test, so counts and recordings start from zero.
    Backends backends;
};

}  // namespace

TEST_F(PlatformTest, EverySeamReachesTheInstalledRecordUntilItIsUninstalled) {
    const PlatformServices& none = nullPlatform();
    for (const Seam& seam : everySeam()) {
        SCOPED_TRACE(seam.name);
        // Stops at a null member, since the comparisons with this record below mean something only
        // if it is full.
        ASSERT_NE(seam.member(none), nullptr) << "the null record names every backend";
        EXPECT_EQ(seam.reached(), seam.member(none)) << "nothing installed yet";
    }

    PlatformServices record = backends.record();
    Platform::install(record);
    for (const Seam& seam : everySeam()) {
        SCOPED_TRACE(seam.name);
        // The backends are separate objects, so an accessor wired to the wrong member shows up as
        // a different address.
        EXPECT_EQ(seam.reached(), seam.member(record));
    }

    Platform::uninstall();
    for (const Seam& seam : everySeam()) {
        SCOPED_TRACE(seam.name);
        EXPECT_EQ(seam.reached(), seam.member(none));
    }
}

TEST_F(PlatformTest, AMemberLeftEmptyGetsItsNullBackendAlsoOverAnEarlierRecord) {
    const PlatformServices& none = nullPlatform();
    PlatformServices full = backends.record();
    for (const Seam& empty : everySeam()) {
        SCOPED_TRACE(std::string("without ") + empty.name);
        // The full record goes in again on every pass, so a member that install merely skipped
        // would still show the backend from here. With "host" left empty, host must come from the
        // null record and the other nine seams from partial.
        Platform::install(full);
        PlatformServices partial = without(full, empty.name);
        Platform::install(partial);
        for (const Seam& seam : everySeam()) {
            SCOPED_TRACE(seam.name);
            // Picks the expected record by the row's address, which works because both loops walk
            // the same static vector.
            EXPECT_EQ(seam.reached(), seam.member(&seam == &empty ? none : partial));
        }
    }
}

TEST_F(PlatformTest, TheDirectorDrawsEachFrameWithTheInstalledRenderer) {
    startScene();
    // Installed after the scene has started, so the count reaches 3 only if frames go to the
    // renderer in place when they are drawn, not to one remembered from the start.
    Platform::install({.renderer = &backends.renderer});
    stepFrames(3);
    EXPECT_EQ(backends.renderer.frames, 3);

    Platform::uninstall();
    stepFrames(2);
    EXPECT_EQ(backends.renderer.frames, 3) << "the null renderer draws the frames now";
}

TEST_F(PlatformTest, WithoutAPlatformEverySeamAnswersWhatNoPlatformHas) {
    AudioEngine& audio = Platform::audio();
    EXPECT_EQ(audio.playEffect("coin.mp3", false, 1.0f, 0.0f, 1.0f), 0u) << "no effect plays";
    audio.setEffectsVolume(-2.0f);
    audio.setBackgroundMusicVolume(0.25f);
    EXPECT_EQ(audio.effectsVolume(), 0.0f) << "clamped, as every backend does";
    EXPECT_EQ(audio.backgroundMusicVolume(), 0.25f);
    // The null audio serves the whole process: left as it was found.
    audio.setEffectsVolume(1.0f);
    audio.setBackgroundMusicVolume(1.0f);

    HostActivity& host = Platform::host();
    // The second string is a JNI signature: no arguments, returning a java.lang.String.
    EXPECT_FALSE(host.hasStaticMethod("getCashPath", "()Ljava/lang/String;"));
    EXPECT_EQ(host.callStaticMethod("getCashPath", "()Ljava/lang/String;", {}), HostValue{});

    EXPECT_FALSE(Platform::leaderboards().isConnected());
    EXPECT_FALSE(Platform::adMob().isAvailable("rewarded"));
    EXPECT_FALSE(Platform::unityAds().isReady(""));

    std::vector<std::string> lines;
    // The sink holds a reference to the local lines, so it is taken out again before the ASSERT
    // below, which may leave the test early.
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    Platform::messageBox().show("you have not sufficient coins.", "Alert ");
    setLogSink({});
    ASSERT_EQ(lines.size(), 1u) << "an alert nobody can see is at least in the log";
    EXPECT_NE(lines[0].find("you have not sufficient coins."), std::string::npos) << lines[0];

    bool ran = false;
    // The job writes ran through a reference and the test reads it without waiting, which is sound
    // only because the null worker runs the job inside post.
    Platform::worker().post([&] { ran = true; });
    EXPECT_TRUE(ran) << "a job runs before post returns";
}
