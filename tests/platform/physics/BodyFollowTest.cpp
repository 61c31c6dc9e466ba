#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "platform/action/Move.h"

using namespace physics_testing;

namespace {

void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
}

Vec2 worldCentre(const Node& node) {
    Size size = node.contentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

}  // namespace

class BodyFollowTest : public PhysicsTest {
  protected:
    // A playfield like the game's: a full-screen node turning about its
    // centre, holding a track that scrolls.
    void SetUp() override {
        PhysicsTest::SetUp();
        auto field = Node::create();
        field->setContentSize({768, 1024});
        field->setAnchorPoint({0.5f, 0.5f});
        field->setPosition(384, 512);
        scene().addChild(field);
        auto trackNode = Node::create();
        field->addChild(trackNode);
        playfield = field.get();
        track = trackNode.get();
    }

    Node* playfield = nullptr;
    Node* track = nullptr;
};

TEST_F(BodyFollowTest, BodiesSitOnTheContentCentreOfTheirNodeWhateverTheAnchor) {
    struct Case {
        const char* name;
        Vec2 anchor;
        bool dynamic;
    } cases[] = {
        {"centre anchor, kinematic", {0.5f, 0.5f}, false},
        {"corner anchor, kinematic", {0, 0}, false},
        {"off-centre anchor, dynamic", {0.2f, 0.9f}, true},
    };
    track->setPosition(15, -40);
    playfield->setRotation(30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BodySpec spec{1, false, {60, 20}, {200, 700}, {}, c.dynamic};
        Node* node = addBody(*track, spec);
        node->setAnchorPoint(c.anchor);
        stepWorld(1);
        expectNear(node->physicsBody()->position(), worldCentre(*node));
        node->removeFromParent();
    }
}

TEST_F(BodyFollowTest, KinematicBodiesFollowScrollingAndTurningAncestors) {
    Node* node = addBody(*track, at(wiper(), {204, 800}));
    PhysicsBody* body = node->physicsBody();
    for (int frame = 0; frame < 20; ++frame) {
        track->setPosition(track->position() + Vec2(0, -9.5f));
        playfield->setRotation(playfield->rotation() + 4.5f);
        stepWorld(2);
        expectNear(body->position(), worldCentre(*node));
        // The node is not moved by its kinematic body.
        EXPECT_EQ(node->position(), Vec2(204, 800));
    }
}

TEST_F(BodyFollowTest, TurningParentTurnsTheShapeToo) {
    // A wiper 200 wide and 40 high; a coin 60 above its centre touches it
    // only once the playfield has turned it upright.
    listenForContacts([](PhysicsContact&) { return false; });
    addBody(*playfield, at(wiper(), {384, 512}));
    BodySpec probe{10, true, {20, 20}, {384, 572}, {2, 1, 0}, true};
    addBody(scene(), probe);
    stepWorld(2);
    EXPECT_TRUE(contacts.empty());
    playfield->setRotation(90);
    stepWorld(2);
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0], std::make_pair(2, 10));
}

TEST_F(BodyFollowTest, DynamicBodiesMoveTheirNodeInsideATurnedParent) {
    track->setPosition(30, -200);
    playfield->setRotation(90);
    Node* node = addBody(*track, at(coin(), {300, 600}));
    node->setAnchorPoint({0, 0});
    PhysicsBody* body = node->physicsBody();
    stepWorld(1);
    Vec2 start = body->position();
    body->setVelocity({160, -80});
    stepWorld(16);
    Vec2 expected = start + Vec2(160, -80) * (16 * kSubStep);
    expectNear(body->position(), expected);
    expectNear(worldCentre(*node), expected);
    // A quarter turn clockwise maps the track's (x, y) to the world's (y, -x).
    expectNear(node->position(), Vec2(300 + 8, 600 + 16));
}

TEST_F(BodyFollowTest, DynamicBodiesCarriedByAScrollingTrackKeepTheirOwnMotion) {
    Node* node = addBody(*track, at(coin(), {384, 700}));
    PhysicsBody* body = node->physicsBody();
    body->setVelocity({0, 320});
    for (int frame = 0; frame < 10; ++frame) {
        track->setPosition(track->position() + Vec2(0, -10));
        stepWorld(2);
    }
    // 20 sub-steps at 320 up, 100 down with the track.
    expectNear(body->position(), {384, 700 + 320 * 20 * kSubStep - 100});
    expectNear(node->position(), {384, 700 + 320 * 20 * kSubStep});
}

TEST_F(BodyFollowTest, BodiesThatDidNotMoveLeaveTheirNodeExactlyAlone) {
    playfield->setRotation(33);
    track->setPosition(0.1f, 0.7f);
    Node* still = addBody(*track, at(coin(), {123.456f, 789.012f}));
    Node* gate = addBody(*track, at(brick(), {300.3f, 200.7f}));
    stepWorld(100);
    EXPECT_EQ(still->position(), Vec2(123.456f, 789.012f));
    EXPECT_EQ(still->rotation(), 0);
    EXPECT_EQ(gate->position(), Vec2(300.3f, 200.7f));
    EXPECT_EQ(still->physicsBody()->velocity(), Vec2(0, 0));
}

TEST_F(BodyFollowTest, KinematicBodyMovedByAnActionPushesWhatItMeets) {
    listenForContacts();
    BodySpec pusher{1, false, {40, 200}, {100, 500}, {1, 1, 1}, false};
    Node* wall = addBody(scene(), pusher);
    BodySpec ball{2, true, {20, 20}, {200, 500}, {1, 1, 1}, true};
    Node* ballNode = addBody(scene(), ball);
    ballNode->physicsBody()->setRestitution(0);
    wall->physicsBody()->setRestitution(0);
    wall->runAction(MoveBy::create(0.5f, {300, 0}));
    for (int frame = 0; frame < 20; ++frame) {
        stepFrames(1);
        stepWorld(2);
        // Only the frame's first sub-step sees the move; the wall stands
        // still in the second.
        EXPECT_EQ(wall->physicsBody()->velocity(), Vec2(0, 0));
    }
    EXPECT_EQ(contacts.size(), 1u);
    // The move reached the ball as a velocity: it was pushed ahead of the
    // wall, not left inside it.
    EXPECT_GT(ballNode->physicsBody()->velocity().x, 100);
    EXPECT_GT(ballNode->position().x, wall->position().x + 20);
}

TEST_F(BodyFollowTest, InfiniteMomentKeepsAStruckBodyUpright) {
    struct Case {
        const char* name;
        bool infinite;
    } cases[] = {{"finite moment", false}, {"infinite moment", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BodySpec target{1, false, {100, 20}, {300, 500}, {1, 1, 1}, true};
        Node* bar = addBody(scene(), target);
        bar->physicsBody()->setMomentInfinite(c.infinite);
        // A density change keeps the moment infinite.
        bar->physicsBody()->setDensity(1);
        BodySpec shot{2, true, {10, 10}, {340, 400}, {1, 1, 1}, true};
        Node* ball = addBody(scene(), shot);
        ball->physicsBody()->setDensity(5);
        ball->physicsBody()->setVelocity({0, 800});
        stepWorld(40);
        if (c.infinite) {
            EXPECT_EQ(bar->rotation(), 0);
        } else {
            EXPECT_GT(std::abs(bar->rotation()), 1);
        }
        bar->removeFromParent();
        ball->removeFromParent();
    }
}
