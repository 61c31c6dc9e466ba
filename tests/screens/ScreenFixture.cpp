/*
 * Builds the isolated world in which a screen test runs and turns test steps into frames of the
 * director. SetUp prepares the store, globals, clock and seeds, then connects observers that
 * append each host and service call to the fixture's lists. The helpers put up a scene, let time
 * pass in whole frames and tap nodes where they are drawn, while the lists fill. forgetCalls
 * empties them, so a test can check just the calls that follow. TearDown drops the scenes before
 * it resets what they use.
 */
#include "ScreenFixture.h"

#include "gameplay/PlayArea.h"
#include "platform/files/FileUtils.h"
#include "platform/formats/TextureCache.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Random.h"
#include "shell/Globals.h"
#include "shell/NativeInterface.h"

using namespace platform;

void ScreenFixture::SetUp() {
    HeadlessTest::SetUp();
    FileUtils::instance().setSearchPaths(
        {KELVARA_SOURCE_DIR "/assets/res", KELVARA_SOURCE_DIR "/assets/bundled"});
    // If the store cannot open, the assertion leaves SetUp here and nothing is seeded.
    ASSERT_TRUE(temporaryStore_.open());
    resetGlobals();
    NativeInterface::seedFirstRun();
    Clock::fix(1798000000);
    Clock::seedRand48(1798000000);
    Random::seed(7);

    // Names and arguments are appended together, so the same index in both lists means the same
    // call; forgetCalls clears both to keep it so.
    host.setObserver([this](const HostCall& call) {
        hostCalls.push_back(call.name);
        std::vector<std::string> described;
        for (const HostValue& value : call.args) described.push_back(describeHostValue(value));
        hostArguments.push_back(described);
    });
    services.observe([this](const ServiceCall& call) {
        serviceCalls.push_back(call.service + "." + call.method);
    });
}

void ScreenFixture::TearDown() {
    // Scenes go first: their screens may still be listening to the fakes.
    Director::reset();
    Clock::unfix();
    temporaryStore_.erase();
    resetGlobals();
    HeadlessTest::TearDown();
}

void ScreenFixture::runScene(Ref<Scene> scene) {
    Director::instance().replaceScene(std::move(scene));
    stepFrames(1);
}

Scene* ScreenFixture::runningScene() const {
    return Director::instance().runningScene();
}

PlayArea* ScreenFixture::startRun() {
    Ref<Scene> scene = PlayArea::createScene();
    auto* run = screenOf<PlayArea>(scene.get());
    // Under a shield no brick ends the run while the screens over it are tested.
    if (run) run->boosterActive[4] = true;
    runScene(scene);
    seconds(1);
    forgetCalls();
    return run;
}

// Time is rounded to the nearest frame at 60 a second: 0.4 s gives 24.5, cut to 24 frames.
void ScreenFixture::seconds(double s) {
    stepFrames(static_cast<int>(s * 60 + 0.5));
}

Vec2 ScreenFixture::worldCentre(const Node* node) {
    // The bounding box is in the parent's coordinates, so the parent does the conversion, not the
    // node itself.
    Rect box = node->boundingBox();
    Vec2 centre{box.midX(), box.midY()};
    return node->parent() ? node->parent()->convertToWorldSpace(centre) : centre;
}

void ScreenFixture::tapOn(const Node* node) {
    tap(worldCentre(node));
}

std::vector<std::string> ScreenFixture::effects() const {
    std::vector<std::string> files;
    for (const AudioCall& call : audio.calls()) {
        if (call.name == "playEffect") files.push_back(std::get<std::string>(call.arguments[0]));
    }
    return files;
}

std::string ScreenFixture::lastScreenName() const {
    std::string name;
    for (const ServiceCall& call : services.analytics.calls()) {
        if (call.method == "logScreen" && !call.arguments.empty()) name = call.arguments[0];
    }
    return name;
}

void ScreenFixture::forgetCalls() {
    audio.clearCalls();
    hostCalls.clear();
    hostArguments.clear();
    serviceCalls.clear();
}
