/*
 * Checks which listeners a touch reaches, in what order, and how a claim ends when its listener is
 * paused, removed or switched off. Touches are queued by the touch helpers and delivered by the
 * next frame step, so several queued together are handled in order within one frame. Probe layers
 * write what they hear into one shared log, and the tests compare that log exactly, which also
 * catches unwanted extra calls. The menu tests reuse it with a probe behind the menu, and the last
 * test covers a scene change asked for during a touch.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/nodes/Layer.h"
#include "platform/nodes/Menu.h"
#include "platform/runtime/Director.h"
#include "support/HeadlessTest.h"

using namespace platform;
using testing_support::HeadlessTest;

namespace {

// A layer whose listener logs what it receives ("name:phase", with "#id"
// for fingers other than 0) and claims when told to; `whenClaiming` runs
// inside its `began` just before it answers, `whenEnding` inside its `ended`.
struct ProbeLayer : Layer {
    // Points to the fixture's list, which the probes share, so the order of calls between
    // different layers can be read from it.
    std::vector<std::string>* log;
    std::string name;
    // The answer given to `began`. A probe that answers false hears nothing more of that touch.
    bool claims;
    Vec2 lastLocal;
    std::function<void(ProbeLayer&)> whenClaiming;
    std::function<void(ProbeLayer&)> whenEnding;

    // The listener is tied to this node, which lets the dispatcher order it by the node's place in
    // the scene and silence it when the node is paused or removed. Its callbacks hold a bare
    // pointer to the probe.
    ProbeLayer(std::vector<std::string>* l, std::string n, bool c, bool swallow = false)
        : log(l), name(std::move(n)), claims(c) {
        auto listener = TouchListener::create();
        listener->setSwallowTouches(swallow);
        listener->onTouchBegan = [this](Touch* touch, Event*) {
            note("began", touch);
            lastLocal = convertToNodeSpace(touch->location());
            // The hook runs after "began" is logged but before the claim is returned, so the
            // dispatcher gets a claim from a node that may just have been paused or removed.
            if (claims && whenClaiming) whenClaiming(*this);
            return claims;
        };
        listener->onTouchMoved = [this](Touch* touch, Event*) { note("moved", touch); };
        listener->onTouchEnded = [this](Touch* touch, Event*) {
            note("ended", touch);
            if (whenEnding) whenEnding(*this);
        };
        listener->onTouchCancelled = [this](Touch* touch, Event*) { note("cancelled", touch); };
        Director::instance().eventDispatcher().addTouchListener(listener, this);
    }

    void note(const std::string& phase, const Touch* touch) {
        std::string line = name + ":" + phase;
        // Appended: GCC 12 warns falsely (-Wrestrict) on "#" + a string.
        if (touch->id()) line.append("#").append(std::to_string(touch->id()));
        log->push_back(line);
    }
};

}  // namespace

class TouchTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        scene = startScene();
    }
    // Returns a plain pointer and leaves ownership with the parent. A test that removes the probe
    // and still needs it must hold its own Ref.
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
    // Asked first because of its z of 10, but it declines, so the expected log holds no end for
    // it.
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
    // Silences this one node's listener, while the dispatcher's switch below silences touch
    // delivery as a whole. Both must be undone before the last tap is heard.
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
    // Resuming before the finger lifts does not give the claim back: the release that follows is
    // not logged.
    probe->resume();
    touchUp({10, 10});
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"layer:began", "layer:cancelled"}));

    log.clear();
    touchDown({10, 10});
    // The cancel sits in the same queue between the press and the release, so within one frame the
    // probe hears the press and then the cancel, and the release finds no claim.
    Director::instance().queueCancelAllTouches();
    touchUp({10, 10});
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"layer:began", "layer:cancelled"}));
}

TEST_F(TouchTest, EachFingerIsClaimedMovedEndedAndCancelledOnItsOwn) {
    addProbe(scene, "layer", true);
    touchDown({10, 10}, 1);
    touchDown({20, 20}, 2);
    stepFrames(1);
    touchCancel({10, 10}, 1);
    touchMove({30, 30}, 2);
    touchUp({30, 30}, 2);
    // This finger was already cancelled, so its late release adds nothing to the log, while finger
    // 2 runs its full course.
    touchUp({10, 10}, 1);
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"layer:began#1", "layer:began#2", "layer:cancelled#1",
                                             "layer:moved#2", "layer:ended#2"}));
}

TEST_F(TouchTest, AFingerThatBeginsAgainWithoutEndingLosesItsFirstTouch) {
    addProbe(scene, "layer", true);
    touchDown({10, 10}, 1);
    // The second press comes without a release, so the old touch is closed with a cancel before
    // the new one begins. Otherwise the claimer would hold two touches for one finger.
    touchDown({20, 20}, 1);
    touchUp({20, 20}, 1);
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"layer:began#1", "layer:cancelled#1", "layer:began#1",
                                             "layer:ended#1"}));
}

TEST_F(TouchTest, LosingFocusCancelsEveryFingerAsAnInputObserversSee) {
    addProbe(scene, "layer", true);
    Director& director = Director::instance();
    std::vector<std::string> observed;
    // The observer gets window coordinates, so they are turned back into the design space the
    // test's touches are given in.
    director.setInputObserver([&](const InputEvent& input) {
        if (input.phase != TouchPhase::Cancelled) return;
        Vec2 at = director.convertToGL(input.viewPoint);
        observed.push_back(std::to_string(input.finger) + " at " + std::to_string(int(at.x)) + "," +
                           std::to_string(int(at.y)));
    });
    touchDown({10, 10}, 2);
    touchDown({20, 20}, 1);
    stepFrames(1);
    // Queued before the cancel, so the cancel must carry this newer position: finger 1 is reported
    // at 25,25 and not at 20,20.
    touchMove({25, 25}, 1);
    director.queueCancelAllTouches();
    // Queued after the cancel, this finger's touch is a new one.
    touchDown({40, 40}, 3);
    stepFrames(1);
    // Cancels go out by ascending finger number, although finger 2 was pressed first.
    EXPECT_EQ(observed, (std::vector<std::string>{"1 at 25,25", "2 at 10,10"}));
    EXPECT_EQ(
        log, (std::vector<std::string>{"layer:began#2", "layer:began#1", "layer:moved#1",
                                       "layer:cancelled#1", "layer:cancelled#2", "layer:began#3"}));
}

// Whatever takes the claimer away, it must hear exactly one cancel and neither the move nor the
// release. The cases differ in when they act: between two frames, with the claim already recorded,
// or inside `began`, before the dispatcher has the answer.
TEST_F(TouchTest, ATouchIsCancelledWhenItsClaimerLeavesIsPausedOrDispatchStops) {
    EventDispatcher& dispatcher = Director::instance().eventDispatcher();
    struct Case {
        const char* name;
        bool inItsOwnBegan;
        std::function<void(ProbeLayer&)> act;
    } cases[] = {
        {"removed without clean-up", false, [](ProbeLayer& p) { p.removeFromParent(false); }},
        {"removed with clean-up", false, [](ProbeLayer& p) { p.removeFromParent(true); }},
        {"its parent removed", false, [](ProbeLayer& p) { p.parent()->removeFromParent(false); }},
        {"paused", false, [](ProbeLayer& p) { p.pause(); }},
        {"paused in its own began", true, [](ProbeLayer& p) { p.pause(); }},
        {"removed in its own began", true, [](ProbeLayer& p) { p.removeFromParent(false); }},
        {"dispatch switched off", false, [&](ProbeLayer&) { dispatcher.setEnabled(false); }},
        {"dispatch switched off in its own began", true,
         [&](ProbeLayer&) { dispatcher.setEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Each case gets a holder of its own, so that the case removing the probe's parent does
        // not take the scene's other nodes with it.
        auto holder = Layer::create();
        scene->addChild(holder);
        ProbeLayer* probe = addProbe(holder.get(), "layer", true);
        // Kept alive after its removal, so that anything still sent to it shows.
        Ref<Node> keepProbe(probe);
        if (c.inItsOwnBegan) probe->whenClaiming = c.act;
        touchDown({10, 10});
        stepFrames(1);
        if (!c.inItsOwnBegan) c.act(*probe);
        // Sent after the claimer was stopped. If the claim had survived, these would appear in the
        // log as "moved" and "ended".
        touchMove({20, 20});
        touchUp({20, 20});
        stepFrames(1);
        EXPECT_EQ(log, (std::vector<std::string>{"layer:began", "layer:cancelled"}));
        // The dispatcher is shared by the cases, so the ones that switch it off would otherwise
        // leave the next one deaf.
        dispatcher.setEnabled(true);
        holder->removeFromParent();
    }
}

// Both probes claim the touch, and the front one hears the end first. Its handler stops the back
// one in the middle of that delivery, so the dispatcher must look at each claimer's state again
// before calling it, and send a cancel in place of the end.
TEST_F(TouchTest, AClaimerStoppedByAnEarlierClaimersEndHearsTheCancel) {
    EventDispatcher& dispatcher = Director::instance().eventDispatcher();
    struct Case {
        const char* name;
        std::function<void(ProbeLayer& front, ProbeLayer& back)> act;
    } cases[] = {
        {"paused", [](ProbeLayer&, ProbeLayer& back) { back.pause(); }},
        {"removed without clean-up",
         [](ProbeLayer&, ProbeLayer& back) { back.removeFromParent(false); }},
        {"dispatch switched off", [&](ProbeLayer&, ProbeLayer&) { dispatcher.setEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        ProbeLayer* back = addProbe(scene, "back", true, 0);
        ProbeLayer* front = addProbe(scene, "front", true, 1);
        // The back probe is used again after a case may have removed it from the scene, so the
        // test holds a reference.
        Ref<Node> keepBack(back);
        front->whenEnding = [&](ProbeLayer& self) { c.act(self, *back); };
        tap({10, 10});
        EXPECT_EQ(log, (std::vector<std::string>{"front:began", "back:began", "front:ended",
                                                 "back:cancelled"}));
        dispatcher.setEnabled(true);
        front->removeFromParent();
        back->removeFromParent();
    }
}

// The touch location is already in design units despite the larger window, so only the layer's
// offset is taken away: (384, 400) - (100, 200) = (284, 200).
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
        // Lies behind the menu and claims what it is offered, so a touch the menu lets through
        // shows up as "screen:began".
        addProbe(scene, "screen", true, 0);
        auto item =
            MenuItemImage::create(makePicture("btn.png", 100, 60), "", [this](Node* sender) {
                log.push_back("activated");
                // The member is still null while the item is being built. It is read only on
                // activation, after SetUp has filled it in.
                EXPECT_EQ(sender, button);
            });
        button = item.get();
        button->setPosition(718, 974);
        button->setTag(5);
        auto other = MenuItemImage::create("btn.png", "", [this](Node* sender) {
            log.push_back("second activated");
            EXPECT_EQ(sender, second);
        });
        second = other.get();
        second->setPosition(100, 974);
        // The local references end with SetUp. From then on the menu keeps the items alive, and
        // the plain pointers are valid only while they stay in it.
        auto created = Menu::create({button, second});
        menu = created.get();
        // Far in front of the screen probe at z 0, so the menu is asked first.
        scene->addChild(created, 1000);
    }
    static constexpr Vec2 kOnButton{718, 974};
    static constexpr Vec2 kOnSecond{100, 974};
    static constexpr Vec2 kOffTheItems{300, 300};
    MenuItemImage* button = nullptr;
    MenuItemImage* second = nullptr;
    Menu* menu = nullptr;
};

TEST_F(MenuTest, TapOnAnItemIsSwallowedAndActivatesOnEnd) {
    tap({718, 974});
    EXPECT_EQ(log, std::vector<std::string>{"activated"});
}

TEST_F(MenuTest, TouchesOffTheItemsOrOnDisabledItemsPassThrough) {
    tap({300, 300});
    // A disabled item does not claim the touch, so the second tap reaches the screen just as the
    // one beside the items did.
    button->setEnabled(false);
    tap({718, 974});
    EXPECT_EQ(log, (std::vector<std::string>{"screen:began", "screen:ended", "screen:began",
                                             "screen:ended"}));
}

// The press follows the finger: sliding off clears it, and lifting there activates nothing. The
// menu still owns the touch, so the screen behind hears none of it.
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
    // The pause itself drops the finger, with no frame in between. A leftover entry could keep the
    // button from taking the next tap.
    EXPECT_EQ(menu->trackedItem(0), nullptr);
    tap({718, 974});
    EXPECT_EQ(log, std::vector<std::string>{"activated"});
}

// The menu tracks one item per finger, so releasing finger 2 activates the second item and leaves
// finger 1's press alone. The log has no "screen" lines because both touches were swallowed.
TEST_F(MenuTest, TwoFingersOnTwoItemsPressBothAndNeitherFallsThrough) {
    touchDown(kOnButton, 1);
    stepFrames(1);
    touchDown(kOnSecond, 2);
    stepFrames(1);
    EXPECT_TRUE(button->isSelected());
    EXPECT_TRUE(second->isSelected());
    EXPECT_EQ(menu->trackedItem(2), second);
    touchUp(kOnSecond, 2);
    stepFrames(1);
    touchUp(kOnButton, 1);
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"second activated", "activated"}));
}

TEST_F(MenuTest, TwoFingersOnOneItemEachActivateItWhenTheyEndOnIt) {
    touchDown(kOnButton, 1);
    touchDown(kOnButton, 2);
    stepFrames(1);
    touchMove(kOffTheItems, 1);
    stepFrames(1);
    // An item stays pressed as long as at least one finger is on it, so one finger leaving must
    // not clear the other's press.
    EXPECT_TRUE(button->isSelected()) << "finger 2 is still on it";
    touchUp(kOffTheItems, 1);
    stepFrames(1);
    EXPECT_TRUE(log.empty());
    touchUp(kOnButton, 2);
    stepFrames(1);
    EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(log, std::vector<std::string>{"activated"});
}

TEST_F(MenuTest, SwitchingDispatchOffWhileAFingerIsDownLeavesNothingPressed) {
    EventDispatcher& dispatcher = Director::instance().eventDispatcher();
    touchDown(kOnButton);
    stepFrames(1);
    dispatcher.setEnabled(false);
    // This release is queued while dispatch is off, so the button must already have been let go
    // when the switch was turned.
    touchUp(kOnButton);
    stepFrames(1);
    dispatcher.setEnabled(true);
    EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(menu->trackedItem(0), nullptr);
    tap(kOnButton);
    EXPECT_EQ(log, std::vector<std::string>{"activated"});
}

// The menu must drop its tracked pointer at the moment of removal, since the item may be destroyed
// at once and the move and release still to come would then use it.
TEST_F(MenuTest, AnItemRemovedUnderAFingerIsForgotten) {
    for (bool cleanup : {true, false}) {
        SCOPED_TRACE(cleanup ? "with clean-up" : "without clean-up");
        log.clear();
        touchDown(kOnSecond);
        stepFrames(1);
        // The menu held the item's only reference: it is gone.
        second->removeFromParent(cleanup);
        EXPECT_EQ(menu->trackedItem(0), nullptr);
        touchMove({110, 970});
        touchUp({110, 970});
        stepFrames(1);
        EXPECT_TRUE(log.empty());
        tap(kOnButton);
        EXPECT_EQ(log, std::vector<std::string>{"activated"});

        auto other = MenuItemImage::create("btn.png", "",
                                           [this](Node*) { log.push_back("second activated"); });
        // Until here the member still points to the removed item. The next round needs a live item
        // at the same place.
        second = other.get();
        second->setPosition(kOnSecond);
        menu->addChild(second);
    }
}

class SceneChangeTest : public HeadlessTest {};

TEST_F(SceneChangeTest, ReplaceAskedInsideATouchTakesEffectNextFrameAndCleansTheOldScene) {
    Scene* first = startScene();
    // Keeps the old scene alive after the switch, so its state can still be checked.
    Ref<Scene> keepFirst(first);
    auto layer = Layer::create();
    int ticks = 0;
    layer->schedule([&](float) { ++ticks; }, 0, "tick");
    Ref<Scene> second = Scene::create();
    std::vector<Scene*> entered;
    // Installed after the first scene has started, so only the second scene is expected in the
    // list.
    Director::instance().setSceneObserver([&](Scene& scene) { entered.push_back(&scene); });
    auto listener = TouchListener::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        // The request comes while the old scene's own listener is running. Switching at once would
        // tear down the layer whose callback is still active, so it waits.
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
    // The old scene finishes its frame in full, timer included.
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(second->isRunning());
    stepFrames(1);
    EXPECT_EQ(Director::instance().runningScene(), second.get());
    EXPECT_TRUE(second->isRunning());
    EXPECT_FALSE(first->isRunning());
    EXPECT_FALSE(layer->isScheduled("tick"));
    // The switch comes before timers run, so the frame that brings in the second scene gives the
    // old layer no third tick.
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(entered, std::vector<Scene*>{second.get()});
}
