// The start state of a run: every field, the playfield, the character and
// its body, the HUD, the segment order and the first segment; and the same
// layout on a tall phone window.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "RunFixture.h"
#include "gameplay/ObjectKind.h"
#include "gameplay/TrackSegments.h"
#include "platform/nodes/Label.h"
#include "platform/nodes/LayerColor.h"
#include "platform/nodes/Menu.h"
#include "platform/nodes/MenuItem.h"
#include "platform/nodes/Sprite.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Director.h"
#include "platform/widgets/ProgressTimer.h"
#include "shell/Globals.h"

using namespace platform;

namespace {

// Gives an empty string for null or for a node that is not a sprite, so a comparison with a file
// name fails as a plain mismatch.
const char* pictureOf(Node* node) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    return sprite ? sprite->pictureFile().c_str() : "";
}

// Indexed by the booster number 1 to 4 that boosterOfPickup gives; slot 0 only fills the place.
const char* kPickupPictures[5] = {"", "game_magnet.png", "game_slowmo.png", "game_bullet.png",
                                  "game_shield.png"};

}  // namespace

// The globals are made dirty before the run is built. The fixture has just reset them, so without
// these values the checks would pass even if building a run reset nothing.
TEST_F(RunTest, ARunStartsFromItsStartValuesWhateverTheLastRunLeft) {
    totalScore = 812;
    totalCoin = 40;
    boosterUsed[2] = 3;
    boosterCollect[4] = 1;
    isCollectBooster = isCollectCoin = isCoinMiss = true;
    pushWiperCount = pullWiperCount = 4;
    // Not zero, so that being left alone can be told from being reset.
    GameContinueCount = 1;

    PlayArea& area = buildRun();
    EXPECT_EQ(totalScore, 0);
    EXPECT_EQ(totalCoin, 0);
    EXPECT_EQ(boosterUsed[2], 0);
    EXPECT_EQ(boosterCollect[4], 0);
    EXPECT_FALSE(isCollectBooster || isCollectCoin || isCoinMiss);
    EXPECT_EQ(pushWiperCount + pullWiperCount, 0);
    EXPECT_EQ(GameContinueCount, 1) << "continues belong to the game-over screen";

    Scene* scene = static_cast<Scene*>(area.parent());
    EXPECT_EQ(area.physicsWorld, scene->physicsWorld());
    EXPECT_FALSE(area.physicsWorld->isAutoStepping());
    EXPECT_EQ(area.physicsWorld->gravity(), Vec2(0, 0));
    EXPECT_FALSE(area.highDistancePlayed);
    EXPECT_FALSE(area.isHit);
    EXPECT_EQ(area.laneIndex, 1);
    EXPECT_EQ(area.stage, 0);
    EXPECT_EQ(area.distanceFrameCount, 0);
    // Seconds for one scroll step; at 120 units a step on an unscaled window the track moves about
    // 571 units a second.
    EXPECT_FLOAT_EQ(area.scrollDuration, 0.21f);
    EXPECT_EQ(area.laneWrapCount, 0);
    EXPECT_EQ(area.trackOffset, 0);
    EXPECT_EQ(area.bulletFrameCount, 10);
    EXPECT_EQ(area.touchLocation, Vec2(0, 0));
    for (int b = 1; b <= 4; ++b) EXPECT_FALSE(area.boosterActive[b]) << b;

    // No frame has been stepped, so the calls logged here come from building the run. effects()
    // reads the same log as audioCalls(), which must hold the two music calls in this order and
    // nothing else.
    EXPECT_EQ(effects(), std::vector<std::string>{});
    std::vector<AudioCall> music = audioCalls();
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music[0].name, "stopBackgroundMusic");
    EXPECT_EQ(music[1], (AudioCall{"playBackgroundMusic", {std::string("bg_game.mp3"), true}}));
    EXPECT_EQ(analyticsScreens(), std::vector<std::string>{"Kelvara ANDROID : PlayArea"});
    EXPECT_TRUE(area.isScheduled("rotateScreen"));
}

TEST_F(RunTest, ThePlayfieldHoldsTheTrackTheLaneTilesAndTheCharacter) {
    PlayArea& area = buildRun();
    LayerColor* world = area.worldLayer;
    EXPECT_EQ(world->parent(), &area);
    EXPECT_EQ(world->contentSize(), Size(768, 1024));
    EXPECT_EQ(world->anchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(world->color(), kWhite);
    EXPECT_EQ(area.trackLayer->parent(), world);
    EXPECT_EQ(area.trackLayer->numberOfRunningActions(), 1u);

    // Row 0 is unused because tiles count from 1. The files named Right stand at x -70 and those
    // named Left at x 610, so go by position and child order, not by name.
    const char* sides[3][2] = {{},
                               {"side_line_Right_1.png", "side_line_Left_1.png"},
                               {"side_line_Right_2.png", "side_line_Left_2.png"}};
    for (int tile = 1; tile <= 2; ++tile) {
        Sprite* lane = area.laneBg[tile];
        EXPECT_EQ(lane->parent(), area.trackLayer);
        EXPECT_STREQ(pictureOf(lane), "lane_bg.png");
        EXPECT_EQ(lane->anchorPoint(), Vec2(0.5f, 0));
        EXPECT_EQ(lane->position(), Vec2(384, tile == 1 ? 0 : 1600));
        ASSERT_EQ(lane->childrenCount(), 2u);
        EXPECT_STREQ(pictureOf(lane->children()[0].get()), sides[tile][0]);
        EXPECT_EQ(lane->children()[0]->position(), Vec2(-70, 800));
        EXPECT_STREQ(pictureOf(lane->children()[1].get()), sides[tile][1]);
        EXPECT_EQ(lane->children()[1]->position(), Vec2(610, 800));
    }

    Sprite* hero = area.character;
    EXPECT_EQ(hero->parent(), world);
    EXPECT_EQ(hero->position(), Vec2(384, 300));
    EXPECT_EQ(hero->tag(), ObjectKind::kCharacter);
    EXPECT_EQ(hero->localZOrder(), 100);
    EXPECT_STREQ(pictureOf(hero), "char_1.png");
    PhysicsBody* body = hero->physicsBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->tag(), ObjectKind::kCharacter);
    // The masks are bit sets: 9 is 8 + 1, so the character asks for contact with categories 1 and
    // 8 but not with its own, as 2 & 9 is 0. A pair can be reported only if the other body's mask
    // contains 2 as well.
    EXPECT_EQ(body->categoryBitmask(), 2u);
    EXPECT_EQ(body->contactTestBitmask(), 9u);
    EXPECT_EQ(body->collisionBitmask(), 9u);
    EXPECT_TRUE(body->isMomentInfinite());
    EXPECT_FALSE(body->isGravityEnabled());
    EXPECT_EQ(body->material().density, 1);
    EXPECT_EQ(body->material().restitution, 1);
    EXPECT_EQ(body->material().friction, 0);

    EXPECT_EQ(area.charOverlay->parent(), hero);
    EXPECT_FALSE(area.charOverlay->isVisible());
    EXPECT_STREQ(pictureOf(area.charOverlay), "char_1_1.png");
    const char* icons[5] = {"", "btn_magnet_time.png", "btn_slowmo_time.png", "bullet_time.png",
                            "btn_shield_time.png"};
    const float iconX[5] = {0, 14.299f, 39.766f, 65.234f, 90.701f};
    for (int b = 1; b <= 4; ++b) {
        EXPECT_EQ(area.boosterIcon[b]->parent(), hero);
        EXPECT_FALSE(area.boosterIcon[b]->isVisible());
        EXPECT_STREQ(pictureOf(area.boosterIcon[b]), icons[b]);
        EXPECT_EQ(area.boosterIcon[b]->position(), Vec2(iconX[b], 22.859f));
    }
}

// The balance of 100 and the stock of 3 of each booster come from the first-run seeding in SetUp.
TEST_F(RunTest, TheHudShowsTheStoredBalanceTheStockAndNoDistance) {
    PlayArea& area = buildRun();
    EXPECT_EQ(area.coinLabel->getString(), "100");
    EXPECT_NEAR(area.coinLabel->position().x, 127.403f, 1e-3);
    EXPECT_NEAR(area.coinLabel->position().y, 973.119f, 1e-3);
    EXPECT_EQ(area.distanceLabel->getString(), "0KM");
    // Places, tags and boosterTimer count boosters from 1, while boosterButton and
    // boosterCountLabel count from 0, hence b - 1 below. Each timer shares its button's place,
    // with z order 1010 against the menu's 1000.
    const Vec2 places[5] = {{}, {50, 230}, {50, 140}, {718, 229.42f}, {718, 140}};
    for (int b = 1; b <= 4; ++b) {
        MenuItem* button = area.boosterButton[b - 1];
        EXPECT_EQ(button->tag(), b);
        EXPECT_EQ(button->position(), places[b]);
        EXPECT_EQ(button->parent(), area.buttonMenu);
        EXPECT_EQ(area.boosterCountLabel[b - 1]->getString(), "3");
        EXPECT_EQ(area.boosterCountLabel[b - 1]->parent(), button);
        ProgressTimer* timer = area.boosterTimer[b];
        EXPECT_EQ(timer->percentage(), 0);
        EXPECT_EQ(timer->position(), places[b]);
        EXPECT_EQ(timer->localZOrder(), 1010);
        EXPECT_TRUE(timer->isReverseDirection());
    }
    EXPECT_EQ(area.pauseButton->tag(), 5);
    EXPECT_EQ(area.pauseButton->position(), Vec2(718, 974));
    EXPECT_EQ(area.buttonMenu->localZOrder(), 1000);
    EXPECT_EQ(area.leftButton->position(), Vec2(192, 512));
    EXPECT_EQ(area.rightButton->position(), Vec2(576, 512));
    EXPECT_EQ(area.leftButton->localZOrder(), -1);

    stepFrames(1);
    EXPECT_EQ(area.distanceLabel->getString(), "0") << "the frame writes the plain number";
}

// Segments 1 to 6 are tier one, 7 to 9 tier two and 10 to 12 tier three, which allows 30 * 6 * 6 =
// 1080 orders.
TEST_F(RunTest, TheSegmentOrderTakesTwoOfTierOneTwoOfTierTwoAndAllOfTierThree) {
    std::set<std::vector<int>> seen;
    for (int second = 0; second < 40; ++second) {
        // The order depends on the clock, so each round moves it on. `second` counts rounds: the
        // last one is 39 * 7 = 273 s after kClockStart.
        Clock::fix(kClockStart + second * 7);
        PlayArea& first = buildRun();
        // Copied, because the next buildRun replaces the scene that holds `first`.
        std::vector<int> order(first.segmentOrder, first.segmentOrder + 7);
        SCOPED_TRACE(testing::PrintToString(order));
        EXPECT_NE(order[0], order[1]);
        EXPECT_NE(order[2], order[3]);
        for (int i = 0; i < 2; ++i) EXPECT_TRUE(order[i] >= 1 && order[i] <= 6);
        for (int i = 2; i < 4; ++i) EXPECT_TRUE(order[i] >= 7 && order[i] <= 9);
        // Sorted because the order within tier three is free; each of its segments must appear
        // exactly once.
        std::vector<int> tier3(order.begin() + 4, order.end());
        std::sort(tier3.begin(), tier3.end());
        EXPECT_EQ(tier3, (std::vector<int>{10, 11, 12}));
        PlayArea& again = buildRun();
        EXPECT_TRUE(std::equal(order.begin(), order.end(), again.segmentOrder))
            << "two runs in one second share the order";
        seen.insert(order);
    }
    // An order that ignored the clock would leave a single entry here, while the low bound leaves
    // wide room for chance repeats in 40 rounds.
    EXPECT_GT(seen.size(), 10u);
}

TEST_F(RunTest, TheFirstSegmentLiesOnTheTrackAsAuthored) {
    PlayArea& area = buildRun();
    auto placements = trackSegment(area.segmentOrder[0]);
    std::vector<Node*> objects;
    for (const Ref<Node>& child : area.trackLayer->children()) {
        if (child.get() != area.laneBg[1] && child.get() != area.laneBg[2]) {
            objects.push_back(child.get());
        }
    }
    ASSERT_EQ(objects.size(), placements.size());
    for (const TrackPlacement& placement : placements) {
        SCOPED_TRACE(testing::Message() << placement.x << ", " << placement.y);
        auto found = std::find_if(objects.begin(), objects.end(), [&](Node* node) {
            // A random pickup has no fixed kind, so any pickup tag will do at its position.
            // Authored coordinates match as they stand only because the window scale is 1 and
            // trackOffset is 0 here.
            return node->position() == Vec2(placement.x, placement.y) &&
                   (placement.isRandomPickup() ? ObjectKind::isPickup(node->tag())
                                               : node->tag() == placement.kind);
        });
        ASSERT_NE(found, objects.end());
        Node* node = *found;
        // A base has no body at any height on the track, so the distance rule below does not apply
        // to it.
        if (placement.kind == ObjectKind::kWiperBase) {
            EXPECT_EQ(node->physicsBody(), nullptr);
            EXPECT_EQ(node->localZOrder(), 100);
            continue;
        }
        // Far up the track an object waits for its body until it comes near.
        if (placement.y > 1600) {
            EXPECT_EQ(node->physicsBody(), nullptr);
        } else {
            ASSERT_NE(node->physicsBody(), nullptr);
            EXPECT_EQ(node->physicsBody()->tag(), node->tag());
        }
        if (placement.isRandomPickup()) {
            EXPECT_STREQ(pictureOf(node),
                         kPickupPictures[ObjectKind::boosterOfPickup(node->tag())]);
        } else {
            EXPECT_STREQ(pictureOf(node), placement.picture);
        }
    }
}

TEST_F(RunTest, OnATallPhoneWindowTheLayoutIsScaledWhereItSaysAndRawElsewhere) {
    setWindow(1080, 1920, ResolutionPolicy::FixedWidth);
    // Fixed width keeps 768 units across, so 1080 by 1920 pixels give 1365.33 units of height, 4/3
    // of the design height 1024. The character's 300 becomes 400.
    const float scale = (768.0f * 1920 / 1080) / 1024;  // 4/3
    PlayArea& area = buildRun();
    EXPECT_FLOAT_EQ(area.character->position().y, 400);
    EXPECT_EQ(area.character->position().x, 384);
    EXPECT_EQ(area.leftButton->position(), Vec2(192, 512));
    EXPECT_EQ(area.rightButton->position(), Vec2(576, 512));
    EXPECT_FLOAT_EQ(area.boosterTimer[1]->position().y, 230 * scale);
    EXPECT_FLOAT_EQ(area.pauseButton->position().y, 974 * scale);
    EXPECT_FLOAT_EQ(area.distanceLabel->position().y, 967.74f * scale);
    EXPECT_EQ(area.laneBg[2]->position(), Vec2(384, 1600));
    EXPECT_EQ(area.worldLayer->contentSize(), Size(768, 1024));

    auto placements = trackSegment(area.segmentOrder[0]);
    const TrackPlacement& some = placements[placements.size() - 1];
    bool found = false;
    for (const Ref<Node>& child : area.trackLayer->children()) {
        Vec2 at = child->position();
        // Scaled y values of a first segment stay under 8192 (5888.5 * 4/3 is about 7851), where
        // neighbouring floats can lie 0.00049 apart, so the tolerance covers a rounding difference
        // of two such steps.
        found |= at.x == some.x && std::abs(at.y - some.y * scale) < 1e-3f;
    }
    EXPECT_TRUE(found) << "a placement's y is scaled, its x is not";

    // Five steps of 0.21 s, each 120 units times the window scale.
    clearTrack();
    // At sixty frames a second a step of 0.21 s lasts 12.6 frames, and 63 is the smallest whole
    // number of frames that ends exactly on a step. Each step moves 120 * 4/3 = 160 units, so the
    // track ends at -800.
    stepFrames(63);
    EXPECT_NEAR(area.trackLayer->position().y, -5 * 160, 1e-2);
}
