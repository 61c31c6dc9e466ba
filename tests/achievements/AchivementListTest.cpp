// The achievement list built on the headless director from a store in a
// given state: what each panel shows, the opening sweep, the close button.

#include <gtest/gtest.h>

#include "AchivementFixture.h"
#include "achievements/AchivementCatalogue.h"
#include "achievements/AchivementList.h"
#include "platform/nodes/Label.h"
#include "platform/nodes/Sprite.h"
#include "platform/runtime/Director.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ProgressTimer.h"
#include "platform/widgets/ScrollView.h"
#include "shell/Globals.h"

using namespace achievements_test;
using namespace platform;

namespace {

// One row as the player sees it: the label such as "37/50" and the fill of its bar, from 0 to 100.
// It serves for both the shown and the expected values.
struct Row {
    std::string progress;
    float percent;
};

// Tests read the list's widgets straight from its arrays, which are indexed from 1 for packs as
// well as rows.
class ListTest : public AchivementTest {
  protected:
    // The list as the main menu opens it: over a running screen, tag 5000.
    AchivementList* openList() {
        // Each call starts a new scene with a new menu layer, so a test can change the store and
        // open the list again.
        Scene* scene = startScene();
        menu_ = Layer::create();
        scene->addChild(menu_);
        auto list = AchivementList::create();
        EXPECT_NE(list, nullptr);
        menu_->addChild(list, 5003, 5000);
        // The bare pointer stays valid while the menu layer holds the list as its child. A test
        // that lets the list remove itself keeps a reference of its own.
        return list.get();
    }
    Row row(AchivementList* list, int pack, int r) const {
        return {list->rowProgress[pack][r]->getString(), list->rowBar[pack][r]->percentage()};
    }
    // The lock is recognised by its picture among the panel's direct children; its visibility is
    // not looked at.
    static bool hasLock(AchivementList* list, int pack) {
        for (const auto& child : list->packPanel[pack]->children()) {
            auto* sprite = dynamic_cast<Sprite*>(child.get());
            if (sprite && sprite->pictureFile() == "lock.png") return true;
        }
        return false;
    }
    // True needs all twelve nodes of the pack visible, four for each of three rows. False may mean
    // that just one is hidden, so a test for a locked pack checks each node by itself.
    static bool rowsShown(AchivementList* list, int pack) {
        bool shown = true;
        for (int r = 1; r <= 3; ++r) {
            shown = shown && list->rowBackground[pack][r]->isVisible() &&
                    list->rowBar[pack][r]->isVisible() && list->rowProgress[pack][r]->isVisible() &&
                    list->rowObjective[pack][r]->isVisible();
        }
        return shown;
    }
    Ref<Layer> menu_;
};

TEST_F(ListTest, FreshInstallationShowsPackOneOpenAndTheRestLocked) {
    AchivementList* list = openList();
    EXPECT_EQ(list->packBadge[1]->pictureFile(), "achi_1_f.png");
    EXPECT_EQ(list->rewardLabel[1]->getString(), "REWARDS : 100 COINS");
    // The empty first entry lets the arrays be read with the row numbers 1 to 3.
    const char* objectives[] = {"", "- COLLECT 50 COINS", "- RUN 500 KMS", "- COLLECT 2 BOOSTERS"};
    const char* labels[] = {"", "0/50", "0/500", "0/2"};
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(list->rowObjective[1][r]->getString(), objectives[r]);
        EXPECT_EQ(row(list, 1, r).progress, labels[r]);
        EXPECT_EQ(row(list, 1, r).percent, 0);
    }
    EXPECT_TRUE(rowsShown(list, 1));
    EXPECT_FALSE(hasLock(list, 1));

    // A locked pack still shows its badge and its reward; the lock stands in for the rows, which
    // are hidden.
    for (int pack = 2; pack <= 15; ++pack) {
        SCOPED_TRACE(pack);
        EXPECT_EQ(list->packBadge[pack]->pictureFile(), achivementBadgeImage(pack, false));
        EXPECT_TRUE(list->packBadge[pack]->isVisible());
        EXPECT_EQ(list->rewardLabel[pack]->getString(), findAchivementPack(pack)->rewardText);
        EXPECT_TRUE(list->rewardLabel[pack]->isVisible());
        EXPECT_TRUE(hasLock(list, pack));
        for (int r = 1; r <= 3; ++r) {
            EXPECT_FALSE(list->rowBackground[pack][r]->isVisible());
            EXPECT_FALSE(list->rowBar[pack][r]->isVisible());
            EXPECT_FALSE(list->rowProgress[pack][r]->isVisible());
            EXPECT_FALSE(list->rowObjective[pack][r]->isVisible());
        }
    }
    // Stops the test here when nothing was recorded, since front() on an empty vector is
    // undefined.
    ASSERT_FALSE(analytics.calls().empty());
    EXPECT_EQ(analytics.calls().front().arguments,
              std::vector<std::string>{"Kelvara ANDROID : AchivementList"});
}

// Each case builds a store from nothing and reads one row. Together they pin the rule that
// completion wins over the counter: id 1 completed with its coin counter at 0 still shows "50/50"
// and a full bar.
TEST_F(ListTest, ProgressFollowsTheCountersAndCompletion) {
    struct Case {
        const char* name;
        int pack;
        std::vector<int> complete;
        // Written after the packs are opened and the ids completed, so these are the values the
        // list reads, whatever the earlier steps left under the same keys.
        std::vector<std::pair<const char*, int>> stored;
        int shownPack, row;
        // The label keeps the raw count while the bar is cut to a whole percentage and capped: 799
        // of 800 is 99.875 and shows 99, and 12 of 10 shows "12/10" with 100. Summed counters are
        // added first, so 1 and 2 used boosters give "3/4" and 75.
        Row expected;
    } cases[] = {
        {"a lifetime counter part way", 1, {}, {{"achivementCoin", 37}}, 1, 1, {"37/50", 74}},
        {"a completed one after its counter was reset",
         1,
         {1},
         {{"achivementCoin", 0}},
         1,
         1,
         {"50/50", 100}},
        {"summed collected counters", 1, {}, {{"achivementBoosters_2", 1}}, 1, 3, {"1/2", 50}},
        {"summed used counters",
         2,
         {},
         {{"achivementUsedBoosters_1", 1}, {"achivementUsedBoosters_4", 2}},
         2,
         3,
         {"3/4", 75}},
        {"a counter above its target", 8, {}, {{"boosterBuyCounter", 12}}, 8, 3, {"12/10", 100}},
        {"distance in frames against the target",
         2,
         {},
         {{"achivementKilometers", 799}},
         2,
         2,
         {"799/800", 99}},
        {"a single-run goal shows 0 however far the last run went", 3, {}, {}, 3, 1, {"0/60", 0}},
        {"a completed single-run goal", 15, {44}, {}, 15, 2, {"300/300", 100}},
        {"frames without a coin",
         13,
         {},
         {{"RunKilometerWithoutCoin", 250}},
         13,
         3,
         {"250/500", 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshInstallation();
        reachPack(c.pack);
        complete(c.complete);
        for (auto [key, value] : c.stored) storeInt(key, value);
        // Leftovers of a finished run. A goal for a single run must not pick them up, which is why
        // the pack 3 case expects "0/60" although 500 coins are set here.
        totalCoin = 500;
        totalScore = 3000;
        AchivementList* list = openList();
        Row shown = row(list, c.shownPack, c.row);
        EXPECT_EQ(shown.progress, c.expected.progress);
        EXPECT_EQ(shown.percent, c.expected.percent);
    }
}

TEST_F(ListTest, EveryPackDoneShowsEveryRowFull) {
    // No counter is stored, so the full rows have to come from completion alone. Pack 16 has no
    // panel of its own, hence the loop to 15.
    reachPack(16);
    AchivementList* list = openList();
    for (int pack = 1; pack <= 15; ++pack) {
        EXPECT_EQ(list->packBadge[pack]->pictureFile(), achivementBadgeImage(pack, true));
        EXPECT_FALSE(hasLock(list, pack));
        EXPECT_TRUE(rowsShown(list, pack));
        for (int r = 1; r <= 3; ++r) {
            const Achivement& a = *findAchivement(achivementIdOf(pack, r));
            std::string target = std::to_string(a.target);
            EXPECT_EQ(row(list, pack, r).progress, target + "/" + target);
            EXPECT_EQ(row(list, pack, r).percent, 100);
            EXPECT_EQ(list->rowObjective[pack][r]->getString(), a.objective);
        }
    }
}

TEST_F(ListTest, PanelsStandInTheListThatSweepsUpToTheFirstPack) {
    // The content is 6275 high in a viewport of 1500, so the inner container travels from y 0, its
    // bottom end, to 1500 - 6275 = -4775, its top end.
    AchivementList* list = openList();
    ScrollView* scroll = list->scrollView;
    EXPECT_EQ(scroll->contentSize(), Size(768, 1500));
    EXPECT_EQ(scroll->position(), Vec2(384, 90));
    EXPECT_EQ(scroll->innerContainer()->contentSize(), Size(768, 6275));
    for (int pack = 1; pack <= 15; ++pack) {
        Button* panel = list->packPanel[pack];
        EXPECT_EQ(panel->parent(), scroll->innerContainer());
        EXPECT_EQ(panel->tag(), 100 + pack);
        // Panels are 365 apart and pack 1 is the highest: pack 1 stands at 6080 and pack 15 at
        // 970.
        EXPECT_EQ(panel->position(), Vec2(384, 6445 - 365.0f * pack));
    }
    // It opens on the last pack: the content's bottom at the viewport's bottom.
    EXPECT_EQ(scroll->innerContainer()->position().y, 0);
    EXPECT_TRUE(scroll->isAutoScrolling());
    // After 45 frames the sweep has to be under way, strictly between its two ends; after 95 it
    // has to rest exactly on the upper one.
    stepFrames(45);
    float halfway = scroll->innerContainer()->position().y;
    EXPECT_LT(halfway, 0);
    EXPECT_GT(halfway, 1500 - 6275);
    stepFrames(50);
    EXPECT_FALSE(scroll->isAutoScrolling());
    EXPECT_EQ(scroll->innerContainer()->position().y, 1500 - 6275) << "at the top: pack 1 in view";
}

TEST_F(ListTest, TheMouseWheelScrollsTheList) {
    AchivementList* list = openList();
    ScrollView* scroll = list->scrollView;
    Director& director = Director::instance();
    // The wheel event is queued and takes effect in the next frame, so one frame is stepped before
    // the position is read.
    auto turn = [&](float steps) {
        director.queueWheel(director.convertToUI({384, 600}), steps);
        stepFrames(1);
        return scroll->innerContainer()->position().y;
    };
    // Turned during the sweep, the wheel takes over from it.
    stepFrames(10);
    float sweptTo = scroll->innerContainer()->position().y;
    // A lower y brings higher content into view. The exact distance also shows that the sweep
    // added nothing in that frame. Three steps down and two back leave the list one step below
    // sweptTo.
    EXPECT_FLOAT_EQ(turn(3), sweptTo - 3 * ScrollView::kWheelStep) << "towards the first pack";
    EXPECT_FALSE(scroll->isAutoScrolling());
    EXPECT_FLOAT_EQ(turn(-2), sweptTo - ScrollView::kWheelStep);
}

TEST_F(ListTest, TheCloseButtonLiftsTheListAwayAndTapsElsewhereDoNothing) {
    AchivementList* list = openList();
    // The list takes itself off the menu at the end, and this reference keeps it alive for the
    // checks on its parent.
    Ref<AchivementList> keep(list);
    // Lets the opening sweep finish first.
    stepFrames(100);
    tap({384, 600});  // a panel
    EXPECT_EQ(list->parent(), menu_.get());
    EXPECT_EQ(list->numberOfRunningActions(), 0u);
    EXPECT_TRUE(effectsPlayed().empty());

    // Down and up are sent separately to show that the button answers the press and does not wait
    // for the release.
    touchDown({718, 974});
    stepFrames(1);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"btn.mp3"});
    EXPECT_EQ(list->closeButton->numberOfRunningActions(), 1u) << "its jelly effect";
    touchUp({718, 974});
    tap({718, 974});  // still jellying: no second sound
    EXPECT_EQ(effectsPlayed().size(), 1u);
    // At 60 frames a second the 0.2 s wait is 12 frames and the whole 0.4 s is 24. The 12 and 14
    // frames stepped here go past both marks.
    stepFrames(12);
    EXPECT_GT(list->position().y, 0) << "rising after the 0.2 s wait";
    stepFrames(14);
    EXPECT_EQ(list->parent(), nullptr) << "gone 0.4 s after the tap";
    EXPECT_EQ(menu_->getChildByTag(5000), nullptr);
}

TEST_F(ListTest, APhoneWindowLiftsTheTitleAndCloseButtonOnly) {
    // The flags are set before the list is opened because the positions are checked straight after
    // its creation, with no frame in between.
    isIphone = true;
    I5Height = 144;
    AchivementList* list = openList();
    EXPECT_EQ(list->closeButton->position(), Vec2(718, 974 + 144));
    EXPECT_EQ(list->scrollView->position(), Vec2(384, 90));
    for (const auto& child : list->children()) {
        auto* sprite = dynamic_cast<Sprite*>(child.get());
        if (sprite && sprite->pictureFile() == "achiev_title.png") {
            EXPECT_FLOAT_EQ(sprite->position().y, 951.951f + 144);
        }
    }
}

// The pictures are not compared with anything; the test fails only when opening, drawing or saving
// does.
TEST_F(ListTest, RendersOnTabletAndPhone) {
    struct Window {
        const char* name;
        float w, h;
        ResolutionPolicy policy;
        bool phone;
    } windows[] = {{"list-768x1024", 768, 1024, ResolutionPolicy::FixedWidth, false},
                   {"list-1080x1920", 1080, 1920, ResolutionPolicy::FixedWidth, true}};
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        freshInstallation();
        setWindow(w.w, w.h, w.policy);
        isIphone = w.phone;
        // freshInstallation keeps both device flags, so values set here also hold for the second
        // store built further down for the same window.
        I5Height = w.phone ? 144 : 0;
        reachPack(3);
        // Pack 3 is the last open one. Id 7 is its first row, (3 - 1) * 3 + 1, and the stored
        // distance adds progress to a picture that also has full and locked packs.
        complete({7});
        storeInt("achivementKilometers", 400);
        openList();
        // Taken before the sweep has gone far, so this picture shows the last packs and the one
        // after 100 frames shows the first.
        renderToPng(std::string(w.name) + "-opening");
        stepFrames(100);
        renderToPng(w.name);

        // Everything done, scrolled to the packs with the longest objectives.
        freshInstallation();
        reachPack(16);
        AchivementList* list = openList();
        stepFrames(100);
        // Set after the sweep has ended, or the sweep would move the content on. At -3500 the
        // viewport covers heights 3500 to 5000, where the panels of packs 4 (4985) to 8 (3525)
        // stand.
        list->scrollView->innerContainer()->setPosition(0, -3500);
        renderToPng(std::string(w.name) + "-done");
    }
}

}  // namespace
