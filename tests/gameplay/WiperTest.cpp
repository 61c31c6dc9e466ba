// Wipers: each kind triggered in each lane, its sweep or dart, the shove
// it gives the character, the dodge once it has passed; and a shove that
// comes while the character is still changing lanes.

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "gameplay/ObjectKind.h"
#include "platform/nodes/Sprite.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/runtime/Director.h"

using namespace platform;

namespace {

struct WiperCase {
    int kind;
    int lane;       // where the character stands when the arm is reached
    int triggered;  // the node tag it turns into
    float reach;    // how far the arm moves across
    bool snapsBack;
    int laneAfter;  // after the shove, if any
};

const char* armPicture(int kind) {
    switch (kind) {
        case 2:
            return "wiper_2.png";
        case 3:
            return "wiper_3.png";
        case 16:
            return "pull_2.png";
        default:
            return "pull_3.png";
    }
}

float armX(int kind) {
    return kind == 2 || kind == 16 ? -390 : 1159;
}

// One scroll frame at the first stage's speed.
constexpr float kFrameScroll = 120 / 0.21f / 60;

}  // namespace

class WiperLaneTest : public RunTest, public ::testing::WithParamInterface<WiperCase> {};

TEST_P(WiperLaneTest, SweepsFromTheLaneAndShovesTheCharacterALaneAside) {
    const WiperCase& c = GetParam();
    PlayArea& area = startRun();
    clearTrack();
    goToLane(c.lane);
    WallBall* arm = placeAhead(armPicture(c.kind), c.kind, armX(c.kind), 160);
    ASSERT_NE(arm, nullptr);
    Ref<Node> keep(arm);
    float restX = arm->position().x;

    ASSERT_TRUE(stepUntil([&] { return arm->tag() != c.kind; }, 30));
    EXPECT_LT(aboveCharacter(*arm), area.character->contentSize().height / 2);
    EXPECT_EQ(arm->tag(), c.triggered);
    EXPECT_EQ(arm->physicsBody()->tag(), c.kind) << "the body keeps the kind it was made as";

    float farthest = 0;
    for (int frame = 0; frame < 12; ++frame) {
        stepFrames(1);
        float moved = arm->position().x - restX;
        if (std::abs(moved) > std::abs(farthest)) farthest = moved;
    }
    EXPECT_NEAR(farthest, c.reach, 1e-3);
    EXPECT_NEAR(arm->position().x - restX, c.snapsBack ? 0 : c.reach, 1e-3);

    stepUntil([&] { return area.character->numberOfRunningActions() == 0; }, 10);
    EXPECT_EQ(area.laneIndex, c.laneAfter);
    EXPECT_NEAR(area.character->position().x, kLaneX[c.laneAfter], 1e-3);
    bool shoved = c.laneAfter != c.lane || (c.reach != 0);
    EXPECT_EQ(arm->physicsBody()->categoryBitmask(), shoved ? 2u : 1u)
        << "an arm that touched the character no longer meets it";

    ASSERT_TRUE(stepUntil([&] { return arm->tag() == ObjectKind::kPassedWiper; }, 40));
    EXPECT_LT(aboveCharacter(*arm), -area.character->contentSize().height / 2);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindInEveryLane, WiperLaneTest,
    ::testing::Values(WiperCase{2, 0, 4, 100, false, 1}, WiperCase{2, 1, 4, 280, false, 2},
                      WiperCase{2, 2, 4, 0, false, 2}, WiperCase{3, 2, 6, -100, false, 1},
                      WiperCase{3, 1, 6, -280, false, 0}, WiperCase{3, 0, 6, 0, false, 0},
                      WiperCase{16, 0, 32, 0, true, 0}, WiperCase{16, 1, 32, 250, true, 0},
                      WiperCase{16, 2, 32, 500, true, 1}, WiperCase{17, 0, 36, -500, true, 1},
                      WiperCase{17, 1, 36, -250, true, 2}, WiperCase{17, 2, 36, 0, true, 2}),
    [](const auto& info) {
        return "Kind" + std::to_string(info.param.kind) + "Lane" + std::to_string(info.param.lane);
    });

// The arm is reached in the frame the character sets off for the middle
// lane, and catches it halfway: the shove adds to the lane change, so the
// character ends on the centre of the lane it is now said to be in.
TEST_F(RunTest, AShoveDuringALaneChangeEndsOnTheCentreOfTheNewLane) {
    struct Case {
        int kind;
        int from;
        int direction;
        int laneAfter;
    } cases[] = {{2, 0, +1, 2}, {3, 2, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        PlayArea& area = startRun();
        clearTrack();
        goToLane(c.from);
        WallBall* arm = placeAhead(armPicture(c.kind), c.kind, armX(c.kind), 160);
        ASSERT_NE(arm, nullptr);
        Ref<Node> keep(arm);
        float top = area.character->contentSize().height / 2;
        // Until the next frame's scroll brings the arm into reach.
        ASSERT_TRUE(stepUntil([&] { return aboveCharacter(*arm) - kFrameScroll < top; }, 30));
        tapLane(c.direction);
        EXPECT_EQ(arm->tag(), ObjectKind::kSweptFromLeft + (c.kind == 3 ? 2 : 0))
            << "reached in the frame the lane change began";
        stepFrames(1);
        EXPECT_EQ(area.laneIndex, c.laneAfter);
        EXPECT_EQ(area.character->numberOfRunningActions(), 2u)
            << "shoved while the lane change still runs";
        stepUntil([&] { return area.character->numberOfRunningActions() == 0; }, 20);
        EXPECT_EQ(area.laneIndex, c.laneAfter);
        EXPECT_NEAR(area.character->position().x, kLaneX[c.laneAfter], 1e-3);
    }
}
