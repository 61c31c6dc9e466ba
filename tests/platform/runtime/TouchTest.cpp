#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/nodes/Layer.h"
#include "platform/nodes/Menu.h"
#include "platform/runtime/Director.h"
#include "support/HeadlessTest.h"

using namespace platform;
using testing_support::HeadlessTest;

namespace {

// A layer whose listener logs what it receives and claims when told to.
struct ProbeLayer : Layer {
    std::vector<std::string>* log;
    std::string name;
    bool claims;
    Vec2 lastLocal;

    ProbeLayer(std::vector<std::string>* l, std::string n, bool c, bool swallow = false)
        : log(l), name(std::move(n)), claims(c) {
        auto listener = TouchListener::create();
        listener->setSwallowTouches(swallow);
        listener->onTouchBegan = [this](Touch* touch, Event*) {
            log->push_back(name + ":began");
            lastLocal = convertToNodeSpace(touch->location());
            return claims;
        };
        listener->onTouchMoved = [this](Touch*, Event*) { log->push_back(name + ":moved"); };
        listener->onTouchEnded = [this](Touch*, Event*) { log->push_back(name + ":ended"); };
        listener->onTouchCancelled = [this](Touch*, Event*) {
            log->push_back(name + ":cancelled");
        };
        Director::instance().eventDispatcher().addTouchListener(listener, this);
    }
};

}  // namespace

class TouchTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        scene = startScene();
    }
    ProbeLayer* addProbe(Node* parent, const std::string& name, bool claims, int z = 0,
                         bool swallow = false) {
        auto probe = make<ProbeLayer>(&log, name, claims, swallow);
        parent->addChild(probe, z);
        return probe.get();
    }
    Scene* scene = nullptr;
    std::vector<std::string> log;
};

TEST_F(TouchTest, FrontMostListenerIsAskedFirstAndClaimersGetTheRest) {
    ProbeLayer* back = addProbe(scene, "back", true, 0);
    addProbe(scene, "front", false, 10);
    addProbe(back, "child", true, 0);
    addProbe(back, "under", true, -1);
    tap({100, 100});
    // A node's own listener comes after its children of z >= 0 and before
    // those of negative z; non-swallowing claimers all get moves and ends.
    EXPECT_EQ(log,
              (std::vector<std::string>{"front:began", "child:began", "back:began", "under:began",
                                        "child:ended", "back:ended", "under:ended"}));
}

TEST_F(TouchTest, SwallowingClaimHidesTheTouchFromListenersBehind) {
    addProbe(scene, "back", true, 0);
    addProbe(scene, "front", true, 1, /*swallow=*/true);
    tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"front:began", "front:ended"}));
}

TEST_F(TouchTest, PausedAndSwitchedOffListenersAreNotAsked) {
    ProbeLayer* probe = addProbe(scene, "layer", true);
    probe->pause();
    tap({10, 10});
    EXPECT_TRUE(log.empty());
    probe->resume();
    Director::instance().eventDispatcher().setEnabled(false);
    tap({10, 10});
    EXPECT_TRUE(log.empty());
    Director::instance().eventDispatcher().setEnabled(true);
    tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"layer:began", "layer:ended"}));
}

TEST_F(TouchTest, PausingOrLosingFocusCancelsAClaimedTouch) {
    ProbeLayer* probe = addProbe(scene, "layer", true);
    touchDown({10, 10});
    stepFrames(1);
    probe->pause();
    probe->resume();
    touchUp({10, 10});
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"layer:began", "layer:cancelled"}));

    log.clear();
    touchDown({10, 10});
    Director::instance().queueCancelAllTouches();
    touchUp({10, 10});
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"layer:began", "layer:cancelled"}));
}

TEST_F(TouchTest, TouchLocationIsConvertedToTheLayersOwnSpace) {
    setWindow(1080, 1920, ResolutionPolicy::FixedWidth);
    ProbeLayer* probe = addProbe(scene, "layer", true);
    probe->setPosition(100, 200);
    tap({384, 400});
    EXPECT_NEAR(probe->lastLocal.x, 284, 1e-3);
    EXPECT_NEAR(probe->lastLocal.y, 200, 1e-3);
}

class MenuTest : public TouchTest {
  protected:
    void SetUp() override {
        TouchTest::SetUp();
        addProbe(scene, "screen", true, 0);
        auto item =
            MenuItemImage::create(makePicture("btn.png", 100, 60), "", [this](Node* sender) {
                log.push_back("activated");
                EXPECT_EQ(sender, button);
            });
        button = item.get();
        button->setPosition(718, 974);
        button->setTag(5);
        auto created = Menu::create({button});
        menu = created.get();
        scene->addChild(created, 1000);
    }
    MenuItemImage* button = nullptr;
    Menu* menu = nullptr;
};

TEST_F(MenuTest, TapOnAnItemIsSwallowedAndActivatesOnEnd) {
    tap({718, 974});
    EXPECT_EQ(log, std::vector<std::string>{"activated"});
}

TEST_F(MenuTest, TouchesOffTheItemsOrOnDisabledItemsPassThrough) {
    tap({300, 300});
    button->setEnabled(false);
    tap({718, 974});
    EXPECT_EQ(log, (std::vector<std::string>{"screen:began", "screen:ended", "screen:began",
                                             "screen:ended"}));
}

TEST_F(MenuTest, EndingOutsideTheItemDoesNotActivateIt) {
    touchDown({718, 974});
    stepFrames(1);
    EXPECT_TRUE(button->isSelected());
    touchMove({300, 300});
    stepFrames(1);
    EXPECT_FALSE(button->isSelected());
    touchUp({300, 300});
    stepFrames(1);
    EXPECT_TRUE(log.empty());
}

TEST_F(MenuTest, ACancelledTouchIsForgottenSoTheButtonWorksAgain) {
    touchDown({718, 974});
    stepFrames(1);
    menu->pause();
    menu->resume();
    EXPECT_EQ(menu->trackedItem(), nullptr);
    tap({718, 974});
    EXPECT_EQ(log, std::vector<std::string>{"activated"});
}

class SceneChangeTest : public HeadlessTest {};

TEST_F(SceneChangeTest, ReplaceAskedInsideATouchTakesEffectNextFrameAndCleansTheOldScene) {
    Scene* first = startScene();
    Ref<Scene> keepFirst(first);
    auto layer = Layer::create();
    int ticks = 0;
    layer->schedule([&](float) { ++ticks; }, 0, "tick");
    Ref<Scene> second = Scene::create();
    std::vector<Scene*> entered;
    Director::instance().setSceneObserver([&](Scene& scene) { entered.push_back(&scene); });
    auto listener = TouchListener::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        Director::instance().replaceScene(second);
        return true;
    };
    Director::instance().eventDispatcher().addTouchListener(listener, layer.get());
    first->addChild(layer);
    stepFrames(1);
    ASSERT_EQ(ticks, 1);

    touchDown({10, 10});
    stepFrames(1);
    EXPECT_EQ(Director::instance().runningScene(), first) << "still the old scene this frame";
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(second->isRunning());
    stepFrames(1);
    EXPECT_EQ(Director::instance().runningScene(), second.get());
    EXPECT_TRUE(second->isRunning());
    EXPECT_FALSE(first->isRunning());
    EXPECT_FALSE(layer->isScheduled("tick"));
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(entered, std::vector<Scene*>{second.get()});
}
