// The reward popup on the headless director: what it shows for the pack of
// the moment, its button, the collect sequence of every pack, and the
// reward that stays owed when the game ends before the collect.

#include <gtest/gtest.h>

#include <set>

#include "AchivementFixture.h"
#include "achievements/AchivementCatalogue.h"
#include "achievements/AchivementPopup.h"
#include "achievements/AchivementReward.h"
#include "gameplay/PlayArea.h"
#include "platform/action/Move.h"
#include "platform/nodes/Label.h"
#include "platform/nodes/Sprite.h"
#include "platform/runtime/Director.h"
#include "platform/storage/UserDefault.h"
#include "platform/widgets/SkeletonNode.h"
#include "shell/Globals.h"
#include "shell/NativeInterface.h"
#include "support/CommitKeys.h"

using namespace achievements_test;
using namespace platform;

namespace {

// Where the tests tap the popup's button. It holds for a popup without the phone lift, which moves
// the whole popup up.
constexpr Vec2 kButton{384, 126.642f};

// A copy of all that the popup displays, so one comparison covers it and the values outlive the
// popup. The vectors hold rows 1 to 3 at indexes 0 to 2.
struct Shown {
    std::string badge;
    std::vector<std::string> objectives, progress;
    std::vector<bool> ticks;
    std::string reward, button;
    int tag;
};

// What a reward can change. Boosters are indexed by type, 1 to 4; entry 0 is unused and stays 0.
struct Stock {
    int coins;
    int boosters[5];
};

Stock stock() {
    Stock s{NativeInterface::GetCoin(), {}};
    for (int type = 1; type <= 4; ++type) s.boosters[type] = NativeInterface::GetBooster(type);
    return s;
}

// Popups of one test share the layer in screen_. A test that relaunches or wants a new scene sets
// screen_ to null before it opens the next popup.
class PopupTest : public AchivementTest {
  protected:
    // As the main menu opens it: a child of a running screen with tag 5000.
    AchivementPopup* openPopup() {
        if (!screen_) {
            Scene* scene = startScene();
            screen_ = Layer::create();
            scene->addChild(screen_);
        }
        auto popup = AchivementPopup::create();
        // EXPECT is used because this function returns a value, which ASSERT does not allow; the
        // null check after it avoids adding a missing popup to the layer.
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        screen_->addChild(popup, 5000, 5000);
        return popup.get();
    }
    static Shown shown(AchivementPopup* popup) {
        Shown s{popup->packBadge->pictureFile(),
                {},
                {},
                {},
                popup->rewardLabel->getString(),
                popup->startButton->pictureFile(),
                popup->startButton->tag()};
        for (int row = 1; row <= 3; ++row) {
            s.objectives.push_back(popup->rowObjective[row]->getString());
            s.progress.push_back(popup->rowProgress[row]->getString());
            s.ticks.push_back(popup->rowTick[row]->isVisible());
        }
        return s;
    }
    // The sprites the collect sequence made, in order of creation.
    static std::vector<Sprite*> rewardIcons(AchivementPopup* popup) {
        std::vector<Sprite*> icons;
        for (const auto& child : popup->children()) {
            // The z-order 101 sets the icons apart from the popup's other children, such as the
            // box animation at 50.
            if (child->localZOrder() == 101) icons.push_back(dynamic_cast<Sprite*>(child.get()));
        }
        return icons;
    }
    // Completes the pack in progress, as a run would.
    static void completePackInProgress() {
        // Read once before the loop, so all three ids belong to the same pack.
        int pack = UserDefault::instance().getIntegerForKey("currentAchivement", 0);
        for (int row = 1; row <= 3; ++row)
            NativeInterface::unlockAchivement(achivementIdOf(pack, row));
    }
    // Runs from 1 to 15 and becomes 16 when the last pack has been passed.
    int current() const { return storedInt("currentAchivement"); }
    // The number of the pack whose reward is still to be paid, or 0 when nothing is owed.
    int owed() const { return storedInt("achivementRewardDue"); }

    Ref<Layer> screen_;
};

// Compared field by field, so a failure names the part of the popup that differs.
void expectShown(const Shown& actual, const Shown& expected) {
    EXPECT_EQ(actual.badge, expected.badge);
    EXPECT_EQ(actual.objectives, expected.objectives);
    EXPECT_EQ(actual.progress, expected.progress);
    EXPECT_EQ(actual.ticks, expected.ticks);
    EXPECT_EQ(actual.reward, expected.reward);
    EXPECT_EQ(actual.button, expected.button);
    EXPECT_EQ(actual.tag, expected.tag);
}

TEST_F(PopupTest, FreshInstallationShowsPackOneAndItsButtonStartsARun) {
    AchivementPopup* popup = openPopup();
    expectShown(shown(popup), {"achi_1_b.png",
                               {"- COLLECT 50 COINS", "- RUN 500 KMS", "- COLLECT 2 BOOSTERS"},
                               {"0/50", "0/500", "0/2"},
                               {false, false, false},
                               "REWARDS : 100 COINS",
                               "btn_start.png",
                               AchivementPopup::kStartTag});
    EXPECT_EQ(popup->shownPack, 1);
    EXPECT_EQ(current(), 1);
    EXPECT_EQ(analytics.calls().front().arguments,
              std::vector<std::string>{"Kelvara ANDROID : AchivementPopup"});

    // Kept to tell when the scene has been replaced.
    Scene* menu = Director::instance().runningScene();
    tap(kButton);
    EXPECT_EQ(audio.calls().back(),
              (AudioCall{"playEffect", {std::string("btn.mp3"), false, 1.0f, 0.0f, 1.0f}}));
    EXPECT_EQ(popup->startButton->numberOfRunningActions(), 1u) << "its jelly effect";
    // The press only schedules the screen change under this name. The same name guards the delayed
    // collect, so the tests use it to see whether a press was accepted.
    EXPECT_TRUE(popup->isScheduled("OpenNextScreen"));
    // The 0.5 s delay is 30 frames. After 27 the menu must still be running, and 4 more go past
    // the mark.
    stepFrames(27);
    EXPECT_EQ(Director::instance().runningScene(), menu) << "not before 0.5 s";
    stepFrames(4);
    Scene* run = Director::instance().runningScene();
    // The test stops here when the scene did not change, since the lines below look inside the new
    // one.
    ASSERT_NE(run, menu);
    ASSERT_EQ(run->childrenCount(), 1u);
    EXPECT_NE(dynamic_cast<PlayArea*>(run->children()[0].get()), nullptr);
}

TEST_F(PopupTest, TheButtonWaitsForTheSlideInAndIgnoresTapsUnderAnOverlay) {
    AchivementPopup* popup = openPopup();
    popup->setPosition(0, 1024);
    // Brings the popup from y 1024 down to 0 in 0.3 s, which is 18 frames, so the 20 frames
    // stepped below let it finish. Until then a press must not be accepted.
    popup->runAction(MoveBy::create(0.3, {0, -1024}));
    tap({kButton.x, kButton.y});
    EXPECT_FALSE(popup->isScheduled("OpenNextScreen")) << "still sliding in";
    stepFrames(20);

    auto cover = Layer::create();
    // Added to the popup itself with the tag 5000 that overlays carry in these tests. Once it is
    // removed the same tap has to work again.
    popup->addChild(cover, 5000, 5000);
    tap(kButton);
    EXPECT_FALSE(popup->isScheduled("OpenNextScreen")) << "an overlay of its own is up";
    cover->removeFromParent();

    tap(kButton);
    EXPECT_TRUE(popup->isScheduled("OpenNextScreen"));
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"btn.mp3"});
    tap(kButton);
    EXPECT_EQ(effectsPlayed().size(), 1u) << "a jellying button ignores a second tap";
}

TEST_F(PopupTest, ACompletePackShowsTicksOpensTheNextPackAndCollects) {
    reachPack(3);
    complete({7, 8, 9});
    // With the distance counter at 0, the "1000/1000" below can only come from the completed id 8.
    storeInt("achivementKilometers", 0);
    AchivementPopup* popup = openPopup();
    expectShown(shown(popup), {"achi_3_f.png",
                               {"- COLLECT 60 COINS IN SINGLE RUN", "- RUN 1000 KMS",
                                "- COLLECT 2 MAGNETS IN SINGLE RUN"},
                               {"60/60", "1000/1000", "2/2"},
                               {true, true, true},
                               "REWARDS : 500 COINS",
                               "btn_collect.png",
                               AchivementPopup::kCollectTag});
    // Opening the popup already passes the pack: pack 4 becomes current and open, and the reward
    // of pack 3 is noted as owed. The press later only collects it.
    EXPECT_EQ(current(), 4) << "before any press";
    EXPECT_TRUE(NativeInterface::isUnableAchivementPack(4));
    EXPECT_EQ(owed(), 3);

    stepFrames(1);
    const int coins = NativeInterface::GetCoin();
    // The popup leaves its parent at the end of the sequence; this reference keeps it readable
    // afterwards.
    Ref<AchivementPopup> keep(popup);
    tap(kButton);
    stepFrames(29);  // 0.5 s after the press the collect sequence starts
    ASSERT_EQ(rewardIcons(popup).size(), 1u);
    // The coins arrive and the debt is cleared as the sequence starts, not when the icons land.
    EXPECT_EQ(NativeInterface::GetCoin(), coins + 500);
    EXPECT_EQ(owed(), 0);
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"btn.mp3", "collect.mp3"}));
    tap(kButton);
    EXPECT_EQ(effectsPlayed().size(), 2u) << "no second payment";

    // Pack 3 has a single icon, whose animation ends after 3.5 s, and 2 s more pass before the
    // popup goes: 5.5 s, or 330 frames. The two checks stand just before and just after that
    // moment.
    stepFrames(5.5 * 60 - 3);
    EXPECT_EQ(popup->parent(), screen_.get());
    stepFrames(2);
    EXPECT_EQ(popup->parent(), nullptr) << "gone 5.5 s after the collect started";
    EXPECT_EQ(screen_->getChildByTag(5000), nullptr);
    EXPECT_EQ(NativeInterface::GetCoin(), coins + 500);

    // The next popup: pack 4, its lifetime rows from their counters.
    storeInt("achivementCoin", 30);
    storeInt("achivementBoosters_3", 1);
    // The first two rows follow the counters stored above; the third is a goal for a single run
    // and starts at 0.
    expectShown(shown(openPopup()), {"achi_4_b.png",
                                     {"- COLLECT 150 COINS", "- COLLECT 2 BULLET BOOSTERS",
                                      "- COLLECT 5 BOOSTERS IN SINGLE RUN"},
                                     {"30/150", "1/2", "0/5"},
                                     {false, false, false},
                                     "REWARDS : 200 COINS , 1 BULLET , 1 SHIELD",
                                     "btn_start.png",
                                     AchivementPopup::kStartTag});
}

// Passing a pack and paying its reward are one commit each: a game that ends
// at any moment owes the reward or has paid it, never half of it, and never
// both paid and still owed.
TEST_F(PopupTest, PassingAPackAndPayingItsRewardAreOneCommitEach) {
    reachPack(4);
    complete({10, 11, 12});
    // Writes out what the setup left pending, so the first recorded commit holds the popup's own
    // keys only.
    UserDefault::instance().flush();
    testing_support::CommitKeys recorder;
    // The store is given the address of a local object, so the observer is taken off again before
    // the assertion that could leave the test early.
    UserDefault::instance().setFlushObserver(&recorder);
    AchivementPopup* popup = openPopup();
    stepFrames(1);
    Ref<AchivementPopup> keep(popup);
    tap(kButton);
    stepFrames(29);
    UserDefault::instance().setFlushObserver(nullptr);
    ASSERT_EQ(rewardIcons(popup).size(), 3u);

    using Keys = std::set<std::string>;
    // The first commit passes pack 4: the debt, the flag of pack 5 and the current number. The
    // second pays 200 coins, a bullet and a shield and clears the debt. A split commit or an extra
    // one would make the lists differ.
    EXPECT_EQ(recorder.commits,
              (std::vector<Keys>{
                  Keys{"achivementRewardDue", "achivement_Pack5", "currentAchivement"},
                  Keys{"achivementRewardDue", "TotaleCoin", "BulletBooster", "ShieldBooster"}}));
}

TEST_F(PopupTest, EveryPackPaysItsRewardWithItsIcons) {
    struct Case {
        int pack;
        // Added to the balance in one payment; 0 for packs 2 and 8, which give boosters only.
        int coins;
        // The types that each rise by exactly one. The order has no meaning here, unlike that of
        // the icons.
        std::vector<int> boosters;
        std::vector<std::pair<std::string, float>> icons;  // image, jump dx
        // Seconds from the start of the collect until the last icon is done. One icon takes 3.5
        // and a further one usually adds 0.6, so five take 5.9. Pack 10 has 4.8 where other packs
        // with three icons have 4.7, so the value is listed for each pack.
        float end;
    } cases[] = {
        {1, 100, {}, {{"coins_bag.png", -200}}, 3.5f},
        {2, 0, {1, 2}, {{"game_magnet.png", -200}, {"game_slowmo.png", 200}}, 4.1f},
        {3, 500, {}, {{"coins_bag.png", -200}}, 3.5f},
        {4,
         200,
         {3, 4},
         {{"game_shield.png", -200}, {"game_bullet.png", 200}, {"coins_bag.png", -200}},
         4.7f},
        {5, 800, {}, {{"coins_bag.png", -200}}, 3.5f},
        {6, 700, {1}, {{"game_magnet.png", -200}, {"coins_bag.png", 200}}, 4.1f},
        {7, 1000, {3}, {{"game_bullet.png", -200}, {"coins_bag.png", 200}}, 4.1f},
        {8,
         0,
         {1, 2, 3, 4},
         {{"game_bullet.png", -200},
          {"game_magnet.png", 200},
          {"game_slowmo.png", -200},
          {"game_shield.png", 200}},
         5.3f},
        {9,
         1500,
         {2, 4},
         {{"game_slowmo.png", -200}, {"game_shield.png", 200}, {"coins_bag.png", -200}},
         4.7f},
        {10,
         2000,
         {1, 4},
         {{"game_magnet.png", -200}, {"game_shield.png", 200}, {"coins_bag.png", -200}},
         4.8f},
        {11,
         2500,
         {3, 4},
         {{"game_bullet.png", -200}, {"game_shield.png", 200}, {"coins_bag.png", -200}},
         4.7f},
        {12,
         2800,
         {1, 2},
         {{"game_magnet.png", -200}, {"game_slowmo.png", 200}, {"coins_bag.png", -200}},
         4.7f},
        {13,
         2000,
         {1, 2, 3, 4},
         {{"game_magnet.png", -200},
          {"game_slowmo.png", 200},
          {"game_shield.png", -200},
          {"game_bullet.png", -200},
          {"coins_bag.png", -200}},
         5.9f},
        {14, 5000, {}, {{"coins_bag.png", -200}}, 3.5f},
        {15, 10000, {}, {{"coins_bag.png", -200}}, 3.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pack);
        freshInstallation();
        // The next popup gets a scene of its own, without remains of the previous case.
        screen_ = nullptr;
        reachPack(c.pack);
        completePackInProgress();
        AchivementPopup* popup = openPopup();
        Ref<AchivementPopup> keep(popup);
        EXPECT_EQ(current(), c.pack + 1);
        // rewardIconsEnd computes the same moment from the catalogue; the frame counts below are
        // derived from the table's value.
        EXPECT_NEAR(rewardIconsEnd(*findAchivementPack(c.pack)), c.end, 1e-5);
        stepFrames(1);

        Stock before = stock();
        // Called directly, without the press and its 0.5 s delay, so the sequence starts at this
        // point and the frames can be counted from here.
        popup->OpenNextScreen(AchivementPopup::kCollectTag);
        // Read before any frame is stepped: the payment has to be complete when the call returns.
        Stock after = stock();
        EXPECT_EQ(after.coins - before.coins, c.coins);
        for (int type = 1; type <= 4; ++type) {
            bool paid = std::find(c.boosters.begin(), c.boosters.end(), type) != c.boosters.end();
            EXPECT_EQ(after.boosters[type] - before.boosters[type], paid ? 1 : 0)
                << "type " << type;
        }
        std::vector<Sprite*> icons = rewardIcons(popup);
        ASSERT_EQ(icons.size(), c.icons.size());
        for (size_t i = 0; i < icons.size(); ++i) {
            EXPECT_EQ(icons[i]->pictureFile(), c.icons[i].first);
            // The icons all start at the same point with scale 0 and are told apart later by where
            // they land.
            EXPECT_EQ(icons[i]->position(), Vec2(385, 559));
            EXPECT_EQ(icons[i]->scale(), 0);
        }
        auto* box = dynamic_cast<SkeletonNode*>(popup->getChildByTag(100));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box, popup->boxAnimation);
        EXPECT_EQ(box->localZOrder(), 50);
        EXPECT_FALSE(box->isEmpty());
        EXPECT_EQ(box->currentAnimation(0), "animation");

        // Each icon lands dx to the side and 50 lower, faded out.
        const int endFrame = static_cast<int>(std::lround(c.end * 60));
        stepFrames(endFrame + 1);
        for (size_t i = 0; i < icons.size(); ++i) {
            EXPECT_NEAR(icons[i]->position().x, 385 + c.icons[i].second, 1e-3);
            EXPECT_NEAR(icons[i]->position().y, 559 - 50, 1e-3);
            EXPECT_EQ(icons[i]->opacity(), 0);
            EXPECT_EQ(icons[i]->scale(), 1);
        }
        EXPECT_EQ(box->currentAnimation(0), "animation2");
        // One frame past the end has already run, so 117 more make 118 of the 120 frames of the
        // wait, and the next 3 go past it. For one icon the checks fall on frames 328 and 331,
        // around the removal at 330.
        stepFrames(2 * 60 - 3);
        EXPECT_EQ(popup->parent(), screen_.get()) << "2 s after the last icon it is still there";
        stepFrames(3);
        EXPECT_EQ(popup->parent(), nullptr);
        // Compared again at the very end, so a second payment anywhere in the sequence would show.
        EXPECT_EQ(stock().coins, after.coins) << "paid once";
    }
}

TEST_F(PopupTest, TheLastPackMovesToSixteenAndPackSixteenShowsPlaceholders) {
    reachPack(15);
    completePackInProgress();
    AchivementPopup* popup = openPopup();
    EXPECT_EQ(popup->startButton->tag(), AchivementPopup::kCollectTag);
    // 16 lies past the last catalogue entry and stands for "every pack passed".
    EXPECT_EQ(current(), 16);
    popup->OpenNextScreen(AchivementPopup::kCollectTag);
    EXPECT_FALSE(isAchivementRewardDue());

    // Nothing is owed any more, so this popup shows pack 16, which has no progress, no reward and
    // only the start button.
    Shown placeholders = shown(openPopup());
    EXPECT_EQ(
        placeholders.objectives,
        (std::vector<std::string>{"- RUN 1000 KILOMETERS IN SINGLE RUN WITHOUT COLLECTING COINS",
                                  "COLLECT 50 COINS", "COLLECT 50 COINS"}));
    EXPECT_EQ(placeholders.progress, (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(placeholders.reward, "");
    EXPECT_EQ(placeholders.tag, AchivementPopup::kStartTag);
    // Opening the popup at 16 must not count any further.
    EXPECT_EQ(current(), 16);
}

TEST_F(PopupTest, TicksAnimateWhileHidden) {
    reachPack(2);
    // Id 5 is the second row of pack 2, (2 - 1) * 3 + 2, so only the middle tick is visible.
    complete({5});
    AchivementPopup* popup = openPopup();
    EXPECT_EQ(shown(popup).ticks, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(shown(popup).progress, (std::vector<std::string>{"0/80", "800/800", "0/4"}));
    // Hidden ticks run their animation as well, so the pictures below are checked on row 1, which
    // is hidden, and on row 2, which is visible.
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(popup->rowTick[row]->numberOfRunningActions(), 1u);
    // Three picture changes of 6 frames, with a spare frame on either side so that the check does
    // not fall on a change. Another 18 frames bring the animation back to badge_0.
    stepFrames(1 + 6 * 3 + 1);
    EXPECT_EQ(popup->rowTick[1]->pictureFile(), "badge_3.png");
    EXPECT_EQ(popup->rowTick[2]->pictureFile(), "badge_3.png");
    stepFrames(6 * 3);
    EXPECT_EQ(popup->rowTick[1]->pictureFile(), "badge_0.png") << "and round again";
}

TEST_F(PopupTest, APhoneWindowLiftsThePopup) {
    isIphone = true;
    I5Height = 144;
    // The popup moves as a whole, so its children need no lift of their own.
    EXPECT_EQ(openPopup()->position(), Vec2(0, 144));
}

TEST_F(PopupTest, ARewardPaidOverARunRefreshesItsLabels) {
    reachPack(6);
    completePackInProgress();
    // The popup is placed the way it stands after a run: inside a game-over layer, which is itself
    // a child of the running play area.
    Director::instance().replaceScene(PlayArea::createScene());
    stepFrames(1);
    auto* run = runningScreen<PlayArea>();
    ASSERT_NE(run, nullptr);
    run->pauseRun();
    auto gameOver = Layer::create();
    run->addChild(gameOver, 5000, 5000);
    auto popup = AchivementPopup::create();
    gameOver->addChild(popup, 5000, 5000);
    stepFrames(1);
    // The labels are indexed from 0 and the booster types from 1, so label 0 belongs to type 1,
    // the magnet.
    ASSERT_EQ(run->boosterCountLabel[0]->getString(), "3");
    const int coins = NativeInterface::GetCoin();

    popup->OpenNextScreen(AchivementPopup::kCollectTag);
    EXPECT_EQ(NativeInterface::GetCoin(), coins + 700);
    // No frame is stepped after the call, so the labels have to be updated by the payment itself.
    // Label 1 staying at "3" shows that only the paid booster changed.
    EXPECT_EQ(run->coinLabel->getString(), std::to_string(coins + 700));
    EXPECT_EQ(run->boosterCountLabel[0]->getString(), "4") << "the magnet of pack 6";
    EXPECT_EQ(run->boosterCountLabel[1]->getString(), "3");
}

// The mended fault: the game ends after a popup for a complete pack opened
// the next pack and before its collect paid.
TEST_F(PopupTest, ARewardOwedWhenTheGameEndedIsOfferedFirstNextTime) {
    reachPack(5);
    completePackInProgress();
    endProcessAfter([this] {
        AchivementPopup* popup = openPopup();
        stepFrames(1);
        tap(kButton);  // pressed, but the game ends before the collect starts
        // Well short of the 30 frames between the press and the collect, so the process ends with
        // the reward still owed.
        stepFrames(10);
        (void)popup;
    });
    // The new state was flushed when the popup opened in the child; nothing else could have
    // carried it over to this process.
    EXPECT_EQ(current(), 6) << "the next pack stays open";
    EXPECT_TRUE(NativeInterface::isUnableAchivementPack(6));
    EXPECT_TRUE(isAchivementRewardDue());
    EXPECT_EQ(NativeInterface::GetCoin(), 100) << "nothing was paid";

    screen_ = nullptr;
    AchivementPopup* popup = openPopup();
    // The owed pack 5 is shown again as complete although pack 6 is already current. The debt
    // decides which pack is shown.
    expectShown(shown(popup),
                {"achi_5_f.png",
                 {"- RUN 2500 KMS", "- RUN 1000 KMS IN SINGLE RUN", "- COLLECT 5 SLOWMOS BOOSTERS"},
                 {"2500/2500", "1000/1000", "5/5"},
                 {true, true, true},
                 "REWARDS : 800 COINS",
                 "btn_collect.png",
                 AchivementPopup::kCollectTag});
    EXPECT_EQ(current(), 6) << "no pack is skipped";
    // Showing an owed pack must not pass another one, or each restart would open a further pack.
    EXPECT_FALSE(NativeInterface::isUnableAchivementPack(7));

    endProcessAfter([this] {
        // The child inherits the layer of the popup opened above; clearing it gives this popup a
        // scene of its own.
        screen_ = nullptr;
        AchivementPopup* again = openPopup();
        // The process ends right after this call with no frame stepped, so the payment has to be
        // flushed inside it: 100 + 800 = 900.
        again->OpenNextScreen(AchivementPopup::kCollectTag);
    });
    EXPECT_EQ(NativeInterface::GetCoin(), 900) << "paid, and the payment survives";
    EXPECT_FALSE(isAchivementRewardDue());

    // What the child did to screen_ stayed in the child. Here it still points to a layer from
    // before the director was reset.
    screen_ = nullptr;
    AchivementPopup* next = openPopup();
    EXPECT_EQ(next->shownPack, 6);
    EXPECT_EQ(next->startButton->tag(), AchivementPopup::kStartTag);
    EXPECT_EQ(current(), 6);
}

TEST_F(PopupTest, AnOpeningCutShortIsFinishedWithTheOwedCollect) {
    // The game ended between the next pack's flag and "currentAchivement".
    reachPack(5);
    completePackInProgress();
    UserDefault& store = UserDefault::instance();
    // Built by hand: pack 6 is flagged open and pack 5 is owed, while the current number still
    // says 5. Opening the popup has to move that number to 6 without passing a further pack.
    store.setBoolForKey("achivement_Pack6", true);
    store.setIntegerForKey("achivementRewardDue", 5);
    store.flush();

    AchivementPopup* popup = openPopup();
    EXPECT_EQ(popup->shownPack, 5);
    EXPECT_EQ(popup->startButton->tag(), AchivementPopup::kCollectTag);
    EXPECT_EQ(current(), 6);
    popup->OpenNextScreen(AchivementPopup::kCollectTag);
    EXPECT_EQ(NativeInterface::GetCoin(), 900);
    // The second popup goes on to pack 6, and the unchanged balance shows that opening it pays
    // nothing.
    EXPECT_EQ(openPopup()->shownPack, 6);
    EXPECT_EQ(NativeInterface::GetCoin(), 900) << "paid once";
}

TEST_F(PopupTest, TheLastPacksRewardStaysOwedAfterEveryPackIsDone) {
    reachPack(15);
    completePackInProgress();
    EXPECT_TRUE(isAchivementPopupDue()) << "the last pack is in progress";
    // Only opens the popup, without a press; that alone has to save both the move to 16 and the
    // debt.
    endProcessAfter([this] { openPopup(); });
    EXPECT_EQ(current(), 16);
    EXPECT_TRUE(isAchivementRewardDue()) << "the menus must still show the popup";
    // With every pack done, the owed reward is the one remaining reason to show the popup. Once it
    // is paid below, both questions have to answer no.
    EXPECT_TRUE(isAchivementPopupDue());
    screen_ = nullptr;
    AchivementPopup* popup = openPopup();
    EXPECT_EQ(popup->shownPack, 15);
    popup->OpenNextScreen(AchivementPopup::kCollectTag);
    EXPECT_EQ(NativeInterface::GetCoin(), 100 + 10000);
    EXPECT_FALSE(isAchivementRewardDue());
    EXPECT_FALSE(isAchivementPopupDue()) << "every pack done and paid: play starts a run";
}

TEST_F(PopupTest, RendersOnTabletAndPhone) {
    struct Window {
        const char* name;
        float w, h;
        bool phone;
    } windows[] = {{"768x1024", 768, 1024, false}, {"1080x1920", 1080, 1920, true}};
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        freshInstallation();
        screen_ = nullptr;
        setWindow(w.w, w.h, ResolutionPolicy::FixedWidth);
        isIphone = w.phone;
        I5Height = w.phone ? 144 : 0;
        reachPack(4);
        // Gives pack 4 three different rows: id 10 full, one of two bullets, and a single-run goal
        // at 0.
        complete({10});
        storeInt("achivementBoosters_3", 1);
        openPopup();
        renderToPng(std::string("popup-progress-") + w.name);

        freshInstallation();
        screen_ = nullptr;
        // Pack 13 has the most icons, five, which makes it the fullest collect picture.
        reachPack(13);
        completePackInProgress();
        AchivementPopup* popup = openPopup();
        renderToPng(std::string("popup-complete-") + w.name);
        popup->OpenNextScreen(AchivementPopup::kCollectTag);
        // 216 frames into a sequence that lasts 5.9 s for this pack, so the picture catches icons
        // still on their way.
        stepFrames(static_cast<int>(3.6 * 60));
        renderToPng(std::string("popup-collect-") + w.name);
    }
}

}  // namespace
