/*
 * Drives a real run from a test. SetUp puts a seeded store, recording services, a fixed clock and
 * a fixed random seed in place, and TearDown takes them away again. buildRun keeps the new
 * PlayArea in run_, and the track, tap and overlay helpers reach it through run(), so a run has to
 * be built before they are called. Helpers that wait step frames up to a limit, and the sound and
 * screen queries filter what the recorders have logged.
 */
#include "RunFixture.h"

#include <algorithm>

#include "gameplay/ObjectKind.h"
#include "platform/files/FileUtils.h"
#include "platform/nodes/Layer.h"
#include "platform/nodes/LayerColor.h"
#include "platform/nodes/MenuItem.h"
#include "platform/nodes/Sprite.h"
#include "platform/port/Platform.h"
#include "platform/port/PlatformServices.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Director.h"
#include "platform/runtime/Random.h"
#include "platform/storage/UserDefault.h"
#include "screens/GameOver.h"
#include "screens/PauseScreen.h"
#include "screens/ShopScreen.h"
#include "screens/WatchVideo.h"
#include "shell/DesignSpace.h"
#include "shell/Globals.h"
#include "shell/NativeInterface.h"

using namespace platform;

void RunTest::SetUp() {
    HeadlessTest::SetUp();
    FileUtils::instance().setSearchPaths(
        {KELVARA_SOURCE_DIR "/assets/res", KELVARA_SOURCE_DIR "/assets/bundled"});
    // A failed open returns from SetUp at once; gtest then skips the test body but still calls
    // TearDown.
    ASSERT_TRUE(temporaryStore_.open());
    resetGlobals();
    NativeInterface::seedFirstRun();
    // Far out of reach, so that the best-distance sound stays out of the way.
    UserDefault::instance().setIntegerForKey("BestScore", 1'000'000);
    Platform::install({.audio = &audio_, .analytics = &analytics_});
    Clock::fix(kClockStart);
    Random::seed(kSeed);
}

void RunTest::TearDown() {
    Director::reset();
    Platform::uninstall();
    Clock::unfix();
    temporaryStore_.erase();
    resetGlobals();
    HeadlessTest::TearDown();
}

PlayArea& RunTest::buildRun() {
    auto scene = PlayArea::createScene();
    // The run is the scene's first child, which the unchecked cast relies on. run_ does not own
    // it, and a second call points run_ at the new run.
    run_ = static_cast<PlayArea*>(scene->children()[0].get());
    Director::instance().replaceScene(scene);
    return *run_;
}

PlayArea& RunTest::startRun() {
    buildRun();
    stepFrames(1);
    return *run_;
}

void RunTest::clearTrack() {
    // Walks a copy of the child list, since removing children changes the layer's own list.
    std::vector<Ref<Node>> children = run().trackLayer->children();
    for (const Ref<Node>& child : children) {
        if (child.get() != run().laneBg[1] && child.get() != run().laneBg[2]) {
            child->removeFromParent(true);
        }
    }
}

void RunTest::removeHazards() {
    std::vector<Ref<Node>> children = run().trackLayer->children();
    for (const Ref<Node>& child : children) {
        int kind = child->tag();
        if (ObjectKind::isWiperArm(kind) || kind == ObjectKind::kBrick)
            child->removeFromParent(true);
    }
}

void RunTest::stepSafely(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Repeated before each frame, so that hazards laid during one frame are gone before the
        // next.
        removeHazards();
        stepFrames(1);
    }
}

void RunTest::stepToNextStage() {
    int stage = run().stage;
    for (int i = 0; i < 3000 && run().stage == stage; ++i) stepSafely(1);
    // Fails both when 3000 frames bring no new stage and when the stage jumps by more than one.
    ASSERT_EQ(run().stage, stage + 1);
}

WallBall* RunTest::placeAhead(const char* picture, int kind, float x, float above) {
    PlayArea& area = run();
    // Undoes the layout formula y = layer y + (local y + trackOffset) * scale. With scale 4/3, the
    // character at 400, above 240, the layer at -800 and offset 0, worldY is 640, trackY 1440 and
    // localY 1080.
    float worldY = area.character->position().y + above;
    float trackY = worldY - area.trackLayer->position().y;
    float localY = trackY / windowScale() - area.trackOffset;
    area.createBlock(picture, kind, {x, localY});
    Vec2 expected = scaledDesignPosition(x, localY + area.trackOffset);
    for (const Ref<Node>& child : area.trackLayer->children()) {
        // The block is found again by exact position and tag; the first match wins, so keep equal
        // blocks off the same spot.
        auto* object = dynamic_cast<WallBall*>(child.get());
        if (object && object->position() == expected && object->tag() == kind) return object;
    }
    return nullptr;
}

float RunTest::aboveCharacter(const Node& object) const {
    // The layer's transform brings the object into the character's coordinates, so it must be a
    // direct child of the track layer.
    Vec2 at = run().trackLayer->nodeToParentTransform().apply(object.position());
    return at.y - run().character->position().y;
}

void RunTest::tapLane(int direction) {
    tap(direction < 0 ? Vec2{192, 600} : Vec2{576, 600});
}

void RunTest::tapButton(int tag) {
    // Tags count from 1 but boosterButton from 0, so tag 3 is boosterButton[2].
    MenuItem* item = tag == 5 ? run().pauseButton : run().boosterButton[tag - 1];
    tap(item->position());
}

void RunTest::goToLane(int lane) {
    while (run().laneIndex != lane) {
        int before = run().laneIndex;
        tapLane(lane < before ? -1 : 1);
        stepUntil([&] { return run().character->numberOfRunningActions() == 0; }, 30);
        // Returning here keeps a character that does not move from looping forever.
        ASSERT_NE(run().laneIndex, before) << "the lane zone did not move the character";
    }
}

Node* RunTest::overlay() const {
    return run().getChildByTag(5000);
}

bool RunTest::overlayShows(Shown screen) const {
    // With no overlay this is null, every cast gives null and the answer is false.
    Node* shown = overlay();
    switch (screen) {
        case Shown::ContinueOffer:
            return dynamic_cast<WatchVideo*>(shown) != nullptr;
        case Shown::GameOver:
            return dynamic_cast<GameOver*>(shown) != nullptr;
        case Shown::Pause:
            return dynamic_cast<PauseScreen*>(shown) != nullptr;
        case Shown::Store:
            return dynamic_cast<ShopScreen*>(shown) != nullptr;
    }
    return false;
}

void RunTest::takeContinueOffer() {
    ASSERT_TRUE(stepUntil([&] { return overlay() && overlay()->isVisible(); }, 30));
    auto* offer = dynamic_cast<WatchVideo*>(overlay());
    ASSERT_NE(offer, nullptr);
    // What the ad network reports for a video watched to the end.
    offer->adMobRewarded("coins", 1);
    offer->adMobDidDismiss();
    // No frame is stepped before this check, so the offer must be gone once adMobDidDismiss
    // returns.
    ASSERT_EQ(overlay(), nullptr);
}

void RunTest::resumeFromOverlay() {
    // The pause screen's resume button once it has popped in, or the store's
    // close button; the run goes on after their 3-2-1.
    Sprite* button = nullptr;
    if (auto* pause = dynamic_cast<PauseScreen*>(overlay())) button = pause->resumeButton;
    if (auto* shop = dynamic_cast<ShopScreen*>(overlay())) button = shop->closeButton;
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(stepUntil([&] { return button->numberOfRunningActions() == 0; }, 60));
    // position() is relative to the button's parent, while a tap needs a world point.
    tap(button->parent()->convertToWorldSpace(button->position()));
    ASSERT_TRUE(stepUntil([&] { return overlay() == nullptr; }, 240));
}

std::vector<std::string> RunTest::effects() const {
    std::vector<std::string> files;
    for (const AudioCall& call : audio_.calls()) {
        if (call.name == "playEffect") files.push_back(std::get<std::string>(call.arguments[0]));
    }
    return files;
}

int RunTest::timesPlayed(const std::string& file) const {
    std::vector<std::string> played = effects();
    return static_cast<int>(std::count(played.begin(), played.end(), file));
}

std::vector<std::string> RunTest::analyticsScreens() const {
    std::vector<std::string> screens;
    for (const ServiceCall& call : analytics_.calls()) {
        if (call.method == "logScreen") screens.push_back(call.arguments.at(0));
    }
    return screens;
}
