#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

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
        BodyPlan plan{1, false, {60, 20}, {200, 700}, {}, c.dynamic};
        Node* node = addBody(*track, plan);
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
    BodyPlan probe{10, true, {20, 20}, {384, 572}, {2, 1, 0}, true};
    addBody(scene(), probe);
    stepWorld(2);
    EXPECT_TRUE(contacts.empty());
    playfield->setRotation(90);
    stepWorld(2);
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0], std::make_pair(2, 10));
}

TEST_F(BodyFollowTest, TurnOfAParentEndsWithItsStep) {
    // Turned by 45 degrees, the wiper stays clear of a coin 60 above its
    // centre; were it still turning after the move, it would reach it.
    listenForContacts([](PhysicsContact&) { return false; });
    addBody(*playfield, at(wiper(), {384, 512}));
    addBody(scene(), {10, true, {20, 20}, {384, 572}, {2, 1, 0}, true});
    stepWorld(2);
    playfield->setRotation(45);
    stepWorld(40);
    EXPECT_TRUE(contacts.empty());
}

TEST_F(BodyFollowTest, VelocityGivenToAKinematicBodyCarriesItUntilItsNodeMoves) {
    Node* node = addBody(*track, at(brick(), {300, 500}));
    PhysicsBody* body = node->physicsBody();
    stepWorld(2);
    body->setVelocity({160, 0});
    stepWorld(10);
    expectNear(body->position(), worldCentre(*node) + Vec2(160 * 10 * kSubStep, 0));
    node->setPosition(node->position() + Vec2(0, 5));
    stepWorld(2);
    expectNear(body->position(), worldCentre(*node));
    EXPECT_EQ(body->velocity(), Vec2(0, 0));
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
    auto dead = [](PhysicsBodyDef& def) { def.material.restitution = 0; };
    BodyPlan pusher{1, false, {40, 200}, {100, 500}, {1, 1, 1}, false};
    Node* wall = addBody(scene(), pusher, dead);
    BodyPlan ball{2, true, {20, 20}, {200, 500}, {1, 1, 1}, true};
    Node* ballNode = addBody(scene(), ball, dead);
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
        BodyPlan target{1, false, {100, 20}, {300, 500}, {1, 1, 1}, true};
        Node* bar = addBody(scene(), target, [&](PhysicsBodyDef& def) {
            if (c.infinite) def.moment = PhysicsBodyDef::kInfiniteMoment;
            def.material.density = 1;
        });
        BodyPlan shot{2, true, {10, 10}, {340, 400}, {1, 1, 1}, true};
        Node* ball = addBody(scene(), shot, [](PhysicsBodyDef& def) { def.material.density = 5; });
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

// The world skips nodes that did not move; these check that whatever moves a
// node, or anything above it, still reaches its body at the next step.
TEST_F(BodyFollowTest, EveryChangeThatPlacesANodeOrItsAncestorsIsFollowed) {
    struct Case {
        const char* name;
        std::function<void(Node& node)> change;
    } cases[] = {
        {"node moved", [](Node& n) { n.setPosition(n.position() + Vec2(7, -3)); }},
        {"node turned", [](Node& n) { n.setRotation(25); }},
        {"node scaled", [](Node& n) { n.setScale(1.5f); }},
        {"node skewed in x", [](Node& n) { n.setSkewX(10); }},
        {"node skewed in y", [](Node& n) { n.setSkewY(10); }},
        {"node re-anchored",
         [](Node& n) {
             n.setAnchorPoint({0.8f, 0.1f});
         }},
        {"node resized",
         [](Node& n) {
             n.setContentSize({80, 30});
         }},
        {"track moved", [this](Node&) { track->setPosition(track->position() + Vec2(0, -9)); }},
        {"track scaled", [this](Node&) { track->setScaleY(track->scaleY() * 0.9f); }},
        {"playfield turned", [this](Node&) { playfield->setRotation(playfield->rotation() + 3); }},
        {"playfield re-anchored",
         [this](Node&) { playfield->setAnchorPoint(playfield->anchorPoint() - Vec2(0.05f, 0)); }},
        {"playfield resized",
         [this](Node&) {
             Size size = playfield->contentSize();
             playfield->setContentSize({size.width - 8, size.height});
         }},
        {"node moved to another parent",
         [this](Node& n) {
             Ref<Node> keep(&n);
             n.removeFromParent(false);
             playfield->addChild(keep);
         }},
    };
    for (bool dynamic : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (dynamic ? ", dynamic" : ", kinematic"));
            Node* node = addBody(*track, {1, false, {60, 20}, {250, 640}, {}, dynamic});
            node->setAnchorPoint({0.2f, 0.3f});
            // Joined, then two steps with nothing moving: the world has settled.
            stepWorld(3);
            Vec2 before = worldCentre(*node);
            c.change(*node);
            ASSERT_GT((worldCentre(*node) - before).length(), 0.1f) << "the case moves nothing";
            stepWorld(1);
            expectNear(node->physicsBody()->position(), worldCentre(*node));
            stepWorld(1);
            expectNear(node->physicsBody()->position(), worldCentre(*node));
            EXPECT_EQ(node->physicsBody()->velocity(), Vec2(0, 0));
            node->removeFromParent();
        }
    }
}

TEST_F(BodyFollowTest, NodesMovedBetweenSubStepsAreFollowedAtTheNext) {
    struct Case {
        const char* name;
        bool byListener;
    } cases[] = {{"moved by a contact listener", true}, {"moved by game code", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The character touches a coin at once; a brick and a pickup wait
        // elsewhere, both still.
        Node* hero = addBody(scene(), at(character(), {300, 300}));
        Node* coinNode = addBody(scene(), at(coin(), {300, 300}));
        Node* gate = addBody(*track, at(brick(), {600, 800}));
        Node* prize = addBody(*track, at(pickup(), {150, 800}));
        auto moveThem = [&] {
            gate->setPosition(gate->position() + Vec2(-40, 0));
            prize->setPosition(prize->position() + Vec2(0, 30));
            coinNode->setPosition(coinNode->position() + Vec2(100, 0));
        };
        listenForContacts([&](PhysicsContact&) {
            if (c.byListener) moveThem();
            return false;
        });
        stepWorld(1);
        if (!c.byListener) moveThem();
        stepWorld(1);
        for (Node* node : {gate, prize, coinNode}) {
            expectNear(node->physicsBody()->position(), worldCentre(*node));
        }
        expectNear(gate->physicsBody()->velocity(), {-40 / kSubStep, 0}, 1e-2f);
        stepWorld(1);
        EXPECT_EQ(gate->physicsBody()->velocity(), Vec2(0, 0));
        expectNear(gate->physicsBody()->position(), worldCentre(*gate));
        for (Node* node : {hero, coinNode, gate, prize}) node->removeFromParent();
    }
}

TEST_F(BodyFollowTest, NodeMovingEveryOtherFrameIsSweptOnlyWhenItMoves) {
    // Beside a coin in flight the world writes a node back at every step, so
    // it cannot tell at a glance that nothing moved.
    struct Case {
        const char* name;
        bool coinInFlight;
    } cases[] = {{"alone", false}, {"beside a coin in flight", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addBody(*track, at(wiper(), {204, 800}));
        PhysicsBody* body = node->physicsBody();
        Node* coinNode = addBody(*track, at(coin(), {560, 300}));
        // Joining puts the bodies in place without a sweep.
        stepWorld(1);
        if (c.coinInFlight) coinNode->physicsBody()->setVelocity({0, 200});
        for (int frame = 0; frame < 8; ++frame) {
            SCOPED_TRACE(frame);
            bool moves = frame % 2 == 0;
            if (moves) node->setPosition(node->position() + Vec2(12, 0));
            stepWorld(1);
            expectNear(body->velocity(), {moves ? 12 / kSubStep : 0, 0}, 1e-2f);
            expectNear(body->position(), worldCentre(*node));
            stepWorld(1);
            EXPECT_EQ(body->velocity(), Vec2(0, 0));
            expectNear(body->position(), worldCentre(*node));
        }
        expectNear(worldCentre(*coinNode), coinNode->physicsBody()->position());
        float flown = c.coinInFlight ? 200 * 16 * kSubStep : 0;
        EXPECT_NEAR(coinNode->position().y, 300 + flown, 1e-3);
        node->removeFromParent();
        coinNode->removeFromParent();
    }
}

TEST_F(BodyFollowTest, BodyJoiningOrTurningKinematicInAStillWorldIsPutOnItsNode) {
    // Nothing moves in these, yet the body must be put in place at the next
    // step: a velocity given to it before then does not carry it away.
    struct Case {
        const char* name;
        std::function<PhysicsBody*(Node& node)> change;
    } cases[] = {
        {"joins on a running node",
         [](Node& n) {
             n.setPhysicsBody(bodyFor(at(brick(), {})));
             return n.physicsBody();
         }},
        {"turns kinematic between steps",
         [](Node& n) {
             n.physicsBody()->setDynamic(false);
             return n.physicsBody();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addBody(*track, at(coin(), {300, 500}));
        stepWorld(3);
        PhysicsBody* body = c.change(*node);
        body->setVelocity({200, 0});
        stepWorld(2);
        EXPECT_FALSE(body->isDynamic());
        expectNear(body->position(), worldCentre(*node));
        EXPECT_EQ(body->velocity(), Vec2(0, 0));
        node->removeFromParent();
    }
}

TEST_F(BodyFollowTest, SweptBodyThatLeavesIsForgotten) {
    Node* leaving = addBody(*track, at(wiper(), {204, 700}));
    Node* staying = addBody(*track, at(wiper(), {564, 700}));
    stepWorld(1);
    track->setPosition(track->position() + Vec2(0, -10));
    stepWorld(1);
    ASSERT_NE(leaving->physicsBody()->velocity(), Vec2(0, 0));
    // The body dies here, while the world still counts it as moving.
    leaving->setPhysicsBody(nullptr);
    stepWorld(1);
    EXPECT_EQ(staying->physicsBody()->velocity(), Vec2(0, 0));
    EXPECT_EQ(world().bodies().size(), 1u);
}
