// The frame of a run: distance by frames, the HUD, the best-distance
// sound, objects leaving the screen, the scroll guard, lane tiles wrapping
// into stage advances with their segments, speeds and banner.

#include <gtest/gtest.h>

#include <set>

#include "RunFixture.h"
#include "gameplay/ObjectKind.h"
#include "gameplay/TrackSegments.h"
#include "platform/nodes/Label.h"
#include "platform/nodes/Layer.h"
#include "platform/nodes/LayerColor.h"
#include "platform/nodes/Sprite.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Director.h"
#include "platform/storage/UserDefault.h"
#include "shell/AnimatedLabel.h"
#include "shell/DesignSpace.h"
#include "shell/Globals.h"
#include "shell/NativeInterface.h"

using namespace platform;

namespace {

// The segment whose every placement lies on the track at `offset`, or 0.
int segmentLaidAt(PlayArea& area, float offset) {
    std::set<std::pair<float, float>> positions;
    for (const Ref<Node>& child : area.trackLayer->children()) {
        positions.insert({child->position().x, child->position().y});
    }
    for (int n = 1; n <= kTrackSegmentCount; ++n) {
        bool all = true;
        for (const TrackPlacement& p : trackSegment(n)) {
            Vec2 at = scaledDesignPosition(p.x, p.y + offset);
            all = all && positions.count({at.x, at.y});
        }
        if (all) return n;
    }
    return 0;
}

}  // namespace

TEST_F(RunTest, TheDistanceRisesByOneEveryFourthFrame) {
    PlayArea& area = startRun();
    clearTrack();
    for (int updates = 1; updates <= 41; ++updates) {
        SCOPED_TRACE(updates);
        EXPECT_EQ(totalScore, updates / 4);
        EXPECT_EQ(area.distanceFrameCount, updates % 4);
        stepFrames(1);
    }
    EXPECT_EQ(area.distanceLabel->getString(), "10");
}

TEST_F(RunTest, TheBestDistanceSoundPlaysOnceWhenTheBestIsPassed) {
    struct Case {
        int best;
        int firstUpdate;  // the update that plays it: the one after the distance passed the best
    } cases[] = {{0, 5}, {3, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.best);
        UserDefault::instance().setIntegerForKey("BestScore", c.best);
        PlayArea& area = startRun();
        clearTrack();
        clearSounds();
        int updates = 1;
        while (updates < c.firstUpdate - 1) {
            stepFrames(1);
            ++updates;
        }
        EXPECT_EQ(timesPlayed("high_distance.mp3"), 0);
        stepFrames(1);
        EXPECT_EQ(timesPlayed("high_distance.mp3"), 1);
        EXPECT_TRUE(area.highDistancePlayed);
        stepFrames(40);
        EXPECT_EQ(timesPlayed("high_distance.mp3"), 1);
    }
}

TEST_F(RunTest, TheCoinLabelShowsTheStoredBalanceAndShrinksFromOneHundredThousand) {
    PlayArea& area = startRun();
    clearTrack();
    struct Case {
        int balance;
        float scale;
    } cases[] = {{99999, 1.0f}, {100000, 0.8f}, {5, 1.0f}};
    for (const Case& c : cases) {
        NativeInterface::DeductCoin(NativeInterface::GetCoin());
        NativeInterface::AddCoin(c.balance);
        stepFrames(1);
        EXPECT_EQ(area.coinLabel->getString(), std::to_string(c.balance));
        EXPECT_FLOAT_EQ(area.coinLabel->scale(), c.scale);
    }
}

TEST_F(RunTest, ObjectsThatLeaveTheBottomAreRemovedAndOnlyAMissedCoinCounts) {
    struct Case {
        const char* picture;
        int kind;
        bool missed;
    } cases[] = {
        {"game_magnet.png", 12, false}, {"obstacle.png", 2000, false}, {"coin.png", 10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        PlayArea& area = startRun();
        clearTrack();
        // In the left lane, out of the character's way.
        WallBall* object = placeAhead(c.picture, c.kind, 204, -250);
        ASSERT_NE(object, nullptr);
        Ref<Node> watched(object);
        size_t bodies = area.physicsWorld->bodies().size();
        float half = object->contentSize().height / 2;
        ASSERT_TRUE(stepUntil([&] { return object->parent() == nullptr; }, 60));
        // Taken off in the frame that carried it past its half height below the edge.
        float y = aboveCharacter(*object) + area.character->position().y;
        EXPECT_LT(y, -half);
        EXPECT_GE(y + 120 / 0.21f / 60, -half);
        EXPECT_EQ(area.physicsWorld->bodies().size(), bodies - 1);
        EXPECT_EQ(isCoinMiss, c.missed);
    }
}

// Bases have no body and nothing else takes them off: without this a long
// run kept every base it had passed.
TEST_F(RunTest, WiperBasesThatLeaveTheBottomAreRemovedLikeObjects) {
    PlayArea& area = startRun();
    std::vector<Ref<Node>> bases;
    for (const Ref<Node>& child : area.trackLayer->children()) {
        if (child->tag() == ObjectKind::kWiperBase) bases.push_back(child);
    }
    ASSERT_FALSE(bases.empty()) << "the first segment has wipers";
    auto bottomY = [&](const Node& base) {
        return aboveCharacter(base) + area.character->position().y;
    };
    std::vector<float> lastY(bases.size());
    size_t removed = 0;
    for (int frame = 0; frame < 20000 && removed < bases.size(); ++frame) {
        for (size_t i = 0; i < bases.size(); ++i) {
            if (bases[i]->parent()) lastY[i] = bottomY(*bases[i]);
        }
        stepSafely(1);
        removed = 0;
        for (size_t i = 0; i < bases.size(); ++i) {
            if (bases[i]->parent()) continue;
            ++removed;
            // Taken off in the frame that carried it past its half height
            // below the edge (a frame scrolls less than 20).
            EXPECT_LT(lastY[i], -bases[i]->contentSize().height / 2 + 20);
        }
    }
    EXPECT_EQ(removed, bases.size());
    for (const Ref<Node>& child : area.trackLayer->children()) {
        if (child->tag() != ObjectKind::kWiperBase) continue;
        float y = aboveCharacter(*child) + area.character->position().y;
        EXPECT_GE(y, -child->contentSize().height / 2) << "a passed base is still on the track";
    }
}

// A tablet and a tall phone, with the window scale of each.
struct Window {
    float width, height;
    ResolutionPolicy policy;
    float scale;
};
constexpr Window kWindows[] = {{768, 1024, ResolutionPolicy::ExactFit, 1},
                               {1080, 1920, ResolutionPolicy::FixedWidth, 4.0f / 3}};

// Up the track nothing can touch an object (bullets go at 1100): it joins
// the physics world, with the body of its kind, 1600 above the bottom edge.
TEST_F(RunTest, ObjectsFarUpTheTrackJoinThePhysicsWorldAsTheyComeNear) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.width);
        setWindow(w.width, w.height, w.policy);
        PlayArea& area = startRun();
        clearTrack();
        WallBall* brick = placeAhead("obstacle.png", ObjectKind::kBrick, 384, 3000 * w.scale);
        ASSERT_NE(brick, nullptr);
        EXPECT_EQ(brick->physicsBody(), nullptr);
        size_t bodies = area.physicsWorld->bodies().size();
        float line = 1600 * w.scale;
        auto worldY = [&] { return aboveCharacter(*brick) + area.character->position().y; };
        ASSERT_TRUE(stepUntil([&] { return brick->physicsBody() != nullptr; }, 600));
        EXPECT_LE(worldY(), line);
        EXPECT_GT(worldY(), line - 2 * 120 / 0.21f / 60 * w.scale) << "in the frame it got there";
        EXPECT_EQ(area.physicsWorld->bodies().size(), bodies + 1);
        PhysicsBody* body = brick->physicsBody();
        EXPECT_EQ(body->tag(), ObjectKind::kBrick);
        EXPECT_EQ(body->categoryBitmask(), 1u);
        EXPECT_EQ(body->contactTestBitmask(), 6u);
        EXPECT_FALSE(body->isDynamic());
        ASSERT_TRUE(stepUntil([&] { return area.isHit; }, 600)) << "and it hits as any brick";
    }
}

TEST_F(RunTest, TheScrollGuardRestartsAStoppedTrackOneStepAtATime) {
    PlayArea& area = startRun();
    clearTrack();
    area.trackLayer->stopAllActions();
    float from = area.trackLayer->position().y;
    // A step of 0.21 s takes 13 frames from the one after its start; the
    // next is started in the update of the frame that ends it.
    stepFrames(1);
    for (int step = 1; step <= 4; ++step) {
        stepFrames(13);
        EXPECT_EQ(area.trackLayer->numberOfRunningActions(), 1u);
        EXPECT_FLOAT_EQ(area.trackLayer->position().y, from - step * 120) << step;
    }
}

// Three lane-tile wraps make a stage: the next segment 6000 further up, a
// faster scroll in plain design units, and the banner.
TEST_F(RunTest, ThreeTileWrapsAdvanceTheStage) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.width);
        setWindow(w.width, w.height, w.policy);
        PlayArea& area = startRun();
        int wraps = 0;
        float tileY[3] = {0, area.laneBg[1]->position().y, area.laneBg[2]->position().y};
        while (area.stage == 0) {
            int before = area.laneWrapCount;
            stepSafely(1);
            if (area.stage == 0 && area.laneWrapCount == before + 1) {
                ++wraps;
                int tile = area.laneBg[1]->position().y != tileY[1] ? 1 : 2;
                EXPECT_EQ(area.laneBg[tile]->position().y,
                          area.laneBg[3 - tile]->position().y + 1600);
                tileY[tile] = area.laneBg[tile]->position().y;
                for (const Ref<Node>& side : area.laneBg[tile]->children()) {
                    std::string picture = static_cast<Sprite*>(side.get())->pictureFile();
                    EXPECT_TRUE(picture.find("_1.png") != std::string::npos ||
                                picture.find("_2.png") != std::string::npos);
                }
            }
        }
        EXPECT_EQ(wraps, 2) << "the third wrap is the advance";
        EXPECT_EQ(area.laneWrapCount, 0);
        EXPECT_EQ(area.trackOffset, 6000);
        EXPECT_FLOAT_EQ(area.scrollDuration, 0.20f);
        EXPECT_EQ(segmentLaidAt(area, 6000), area.segmentOrder[1]);

        auto* banner = dynamic_cast<AnimatedLabel*>(area.getChildByTag(1000));
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->getString(), "LevelUp..");
        EXPECT_EQ(banner->localZOrder(), 1000);
        EXPECT_EQ(banner->position(), Vec2(384, 700));
        EXPECT_EQ(banner->color(), (Color3{253, 157, 4}));

        // From now on a step is 120 plain units, on any window.
        float from = area.trackLayer->position().y;
        stepSafely(60);
        EXPECT_NEAR(area.trackLayer->position().y, from - 120 * (1.0f / 0.20f), 1.0);
        stepSafely(100);
        EXPECT_EQ(area.getChildByTag(1000), nullptr) << "the banner is gone after 2.6 s";
    }
}

TEST_F(RunTest, StagesUpToSixFollowTheOrderAndLaterOnesDrawFromTierThree) {
    PlayArea& area = startRun();
    const float durations[] = {0.21f, 0.20f, 0.19f, 0.18f, 0.17f, 0.16f, 0.15f,
                               0.14f, 0.13f, 0.12f, 0.11f, 0.11f, 0.11f};
    for (int stage = 1; stage <= 12; ++stage) {
        SCOPED_TRACE(stage);
        if (stage == 3) {
            // Skip ahead: the order is what counts, not the road to it.
            area.stage = 5;
            area.trackOffset = 5 * 6000;
            stage = 6;
        }
        stepToNextStage();
        ASSERT_EQ(area.stage, stage);
        EXPECT_FLOAT_EQ(area.scrollDuration, durations[stage]);
        int laid = segmentLaidAt(area, area.trackOffset);
        if (stage <= 6) {
            EXPECT_EQ(laid, area.segmentOrder[stage]);
        } else {
            EXPECT_TRUE(laid >= 10 && laid <= 12) << laid;
        }
    }
}
