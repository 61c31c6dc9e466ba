/*
 * Checks a physics world's bookkeeping and motion: when bodies join and leave along with their
 * nodes and scenes, in what order they are listed, and how speed, gravity, mass and bad input
 * affect a step. Many checks use the fixture's running scene and step its world by hand; those
 * about scene changes go through the director, whose frames start and stop a scene and its bodies.
 * The final test runs one moving scene twice and expects identical numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "PhysicsFixture.h"

using namespace physics_testing;

namespace {

std::vector<int> bodyTags(const PhysicsWorld& world) {
    std::vector<int> tags;
    for (const auto& body : world.bodies()) tags.push_back(body->tag());
    return tags;
}

}  // namespace

class WorldTest : public PhysicsTest {};

TEST_F(WorldTest, BodyListKeepsJoiningOrderAndItsCopySurvivesRemovals) {
    for (int tag = 1; tag <= 5; ++tag) addBody(scene(), plainBody(tag, {tag * 50.0f, 100}));
    EXPECT_EQ(bodyTags(world()), (std::vector<int>{1, 2, 3, 4, 5}));

    // The game's walk: remove node and body while going through the list.
    for (const Ref<PhysicsBody>& body : world().bodies()) {
        if (body->tag() % 2 == 0) continue;
        body->node()->removeFromParent();
        // The removal above already took the body out, so this second call has nothing left to do.
        // The list's own reference keeps the body alive for the checks that follow, after the node
        // is gone.
        world().removeBody(body.get());
        EXPECT_EQ(body->world(), nullptr);
        EXPECT_EQ(body->node(), nullptr) << "the node is gone with its last reference";
    }
    EXPECT_EQ(bodyTags(world()), (std::vector<int>{2, 4}));
}

TEST_F(WorldTest, BodiesFollowTheirNodeInAndOutOfTheScene) {
    auto holder = Node::create();
    scene().addChild(holder);
    Node* first = addBody(*holder, plainBody(1));
    Node* second = addBody(*first, plainBody(2));
    addBody(scene(), plainBody(3));
    EXPECT_EQ(bodyTags(world()), (std::vector<int>{1, 2, 3}));

    // Leaving without clean-up and coming back: the bodies join again, last.
    Ref<Node> keep(first);
    first->removeFromParent(false);
    EXPECT_EQ(bodyTags(world()), (std::vector<int>{3}));
    EXPECT_EQ(second->physicsBody()->world(), nullptr);
    holder->addChild(first);
    EXPECT_EQ(bodyTags(world()), (std::vector<int>{3, 1, 2}));

    // A new body on a running node joins at once; the one it replaces leaves.
    second->setPhysicsBody(bodyFor(plainBody(4)));
    EXPECT_EQ(bodyTags(world()), (std::vector<int>{3, 1, 4}));

    // A body belongs to one node.
    auto stranger = Node::create();
    // The body already has a node, so this one is refused and stays without a body, and the first
    // node keeps its own.
    stranger->setPhysicsBody(Ref<PhysicsBody>(first->physicsBody()));
    EXPECT_EQ(stranger->physicsBody(), nullptr);
    EXPECT_EQ(first->physicsBody()->node(), first);

    second->setPhysicsBody(nullptr);
    EXPECT_EQ(bodyTags(world()), (std::vector<int>{3, 1}));
}

TEST_F(WorldTest, BodiesJoinWhenTheirSceneStartsAndLeaveWhenItIsReplaced) {
    auto next = Scene::createWithPhysics();
    auto layer = Node::create();
    next->addChild(layer);
    addBody(*layer, plainBody(1));
    addBody(*next, plainBody(2));
    // The nodes have a scene but it is not running yet, so its world is still empty.
    EXPECT_TRUE(next->physicsWorld()->bodies().empty());

    addBody(scene(), plainBody(9));
    Director::instance().replaceScene(next);
    stepFrames(1);
    EXPECT_EQ(bodyTags(*next->physicsWorld()), (std::vector<int>{1, 2}));

    // A scene without physics has no world for its bodies.
    auto plain = Scene::create();
    Director::instance().replaceScene(plain);
    stepFrames(1);
    EXPECT_TRUE(next->physicsWorld()->bodies().empty());
    Node* loose = addBody(*plain, plainBody(3));
    EXPECT_EQ(loose->physicsBody()->world(), nullptr);
}

TEST_F(WorldTest, ANewWorldStepsOnlyByHandUnlessMadeAutomatic) {
    struct Case {
        const char* name;
        std::optional<bool> autoStep;
        float expectedX;
    } cases[] = {{"by default", std::nullopt, 100},
                 {"automatic", true, 100 + 60 * 10 / 60.0f},
                 {"by hand only", false, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto next = Scene::createWithPhysics();
        next->physicsWorld()->setGravity({0, 0});
        if (c.autoStep) next->physicsWorld()->setAutoStep(*c.autoStep);
        Director::instance().replaceScene(next);
        stepFrames(1);
        // The body is added after the frame that starts the scene, so exactly ten frames can move
        // it: 60 units per second for 10/60 s make 10 units, from 100 to 110.
        Node* node = addBody(*next, plainBody(1, {100, 100}));
        node->physicsBody()->setVelocity({60, 0});
        stepFrames(10);
        EXPECT_NEAR(node->position().x, c.expectedX, 1e-3);
    }
}

TEST_F(WorldTest, SpeedAndGravityShapeTheMotion) {
    world().setGravity({0, -100});
    Node* falling = addBody(scene(), plainBody(1, {100, 500}),
                            [](PhysicsBodyDef& def) { def.gravityEnabled = true; });
    Node* floating = addBody(scene(), plainBody(2, {200, 500}));
    Node* drifting = addBody(scene(), plainBody(3, {300, 500}));
    drifting->physicsBody()->setVelocity({80, 0});

    // Twice the speed: two steps of 0.05 s are 0.2 s of motion.
    world().setSpeed(2);
    // Each step counts as 0.1 s at this speed. The place moves with the velocity from before the
    // step: the first step leaves the falling body at 500 with velocity -10, the second moves it
    // by -10 * 0.1 to 499 and brings the velocity to -20.
    world().step(0.05f);
    world().step(0.05f);
    EXPECT_FLOAT_EQ(falling->physicsBody()->velocity().y, -20);
    EXPECT_NEAR(falling->position().y, 500 - 10 * 0.1f, 1e-4);
    EXPECT_EQ(floating->position(), Vec2(200, 500));
    EXPECT_NEAR(drifting->position().x, 300 + 80 * 0.2f, 1e-4);

    // A world at speed zero stands still.
    world().setSpeed(0);
    world().step(0.05f);
    EXPECT_NEAR(drifting->position().x, 316, 1e-4);
}

TEST_F(WorldTest, MassComesFromDensityAndShape) {
    auto box = PhysicsBody::create(PhysicsBodyDef::box({20, 40}));
    EXPECT_FLOAT_EQ(box->material().density, 0.1f);
    EXPECT_FLOAT_EQ(box->material().restitution, 0.5f);
    EXPECT_FLOAT_EQ(box->material().friction, 0.5f);
    EXPECT_FLOAT_EQ(box->mass(), 80);
    // The mass of 80 is 20 * 40 * 0.1, so the impulse gives 400 / 80 = 5 across and -80 / 80 = -1
    // down.
    box->applyImpulse({400, -80});
    EXPECT_EQ(box->velocity(), Vec2(5, -1));

    PhysicsBodyDef round = PhysicsBodyDef::circle(10);
    // The density is the first value: 2 times the area of pi * 10 * 10 makes the expected mass.
    round.material = {2, 1, 0};
    auto circle = PhysicsBody::create(round);
    EXPECT_FLOAT_EQ(circle->mass(), 2 * std::numbers::pi_v<float> * 100);

    // A kinematic body is moved by its node alone.
    box->setDynamic(false);
    box->applyImpulse({400, 0});
    EXPECT_EQ(box->velocity(), Vec2(0, 0));
}

TEST_F(WorldTest, BadSizesAndValuesAreRefusedSafely) {
    // A sprite whose picture is missing has size zero; its body still works.
    listenForContacts();
    Node* empty = addBody(scene(), {1, false, {0, 0}, {300, 300}, {1, 1, 1}, true});
    Node* ball = addBody(scene(), {2, true, {20, 20}, {300, 250}, {1, 1, 1}, true});
    ball->physicsBody()->setVelocity({0, 400});
    // The ball climbs 2.5 units a step and its edge starts 40 below the empty body, so it gets
    // there by about step 16, well within the 40.
    stepWorld(40);
    EXPECT_EQ(contacts.size(), 1u);
    EXPECT_TRUE(std::isfinite(empty->position().x) && std::isfinite(empty->position().y));
    EXPECT_TRUE(std::isfinite(ball->position().y));

    PhysicsBodyDef bad = PhysicsBodyDef::box({20, 20});
    // Each bad value falls back on its own default, and the negative moment gives way to the one
    // an untouched definition gets.
    bad.material = {-1, NAN, -0.5f};
    bad.moment = -3;
    auto refused = PhysicsBody::create(bad);
    EXPECT_FLOAT_EQ(refused->material().density, 0.1f);
    EXPECT_FLOAT_EQ(refused->material().restitution, 0.5f);
    EXPECT_FLOAT_EQ(refused->material().friction, 0.5f);
    EXPECT_DOUBLE_EQ(refused->moment(),
                     PhysicsBody::create(PhysicsBodyDef::box({20, 20}))->moment());

    Vec2 before = ball->position();
    // A NaN that reached the motion would spoil the places for good, so refused steps must leave
    // the ball exactly where it was.
    world().step(-1);
    world().step(NAN);
    world().setSpeed(-2);
    EXPECT_FLOAT_EQ(world().speed(), 1);
    EXPECT_EQ(ball->position(), before);
}

namespace {

// A little track: dynamic balls bouncing between kinematic boxes while the
// track scrolls and the playfield turns. Returns every body's final place.
std::vector<float> runTrack() {
    auto scene = Scene::createWithPhysics();
    PhysicsWorld& world = *scene->physicsWorld();
    world.setGravity({0, 0});
    Director::instance().replaceScene(scene);
    // The scene takes over in this frame. Nodes added afterwards join the world at once, so the
    // bodies are listed in the order they are made below.
    Director::instance().stepFrame();
    auto field = Node::create();
    field->setContentSize({768, 1024});
    field->setAnchorPoint({0.5f, 0.5f});
    field->setPosition(384, 512);
    scene->addChild(field);
    auto track = Node::create();
    field->addChild(track);
    // Three columns at x = 204, 384 and 564, each box 90 higher than the one before, from 200 to
    // 1190.
    for (int i = 0; i < 12; ++i) {
        auto node = Node::create();
        node->setContentSize({90, 30});
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(204 + 180 * (i % 3), 200 + 90 * i);
        PhysicsBodyDef box = PhysicsBodyDef::box({90, 30});
        box.dynamic = false;
        node->setPhysicsBody(PhysicsBody::create(box));
        track->addChild(node);
    }
    for (int i = 0; i < 8; ++i) {
        auto node = Node::create();
        node->setContentSize({24, 24});
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(150 + 60 * i, 150 + 100 * i);
        PhysicsBodyDef ball = PhysicsBodyDef::circle(12);
        ball.gravityEnabled = false;
        auto body = PhysicsBody::create(ball);
        body->setVelocity({40.0f * (i % 3) - 40, 300});
        node->setPhysicsBody(body);
        track->addChild(node);
    }
    // Over 120 frames the track drops 480 units and the field turns 60 degrees, with two steps
    // after each move.
    for (int frame = 0; frame < 120; ++frame) {
        track->setPosition(track->position() + Vec2(0, -4));
        field->setRotation(field->rotation() + 0.5f);
        world.step(kSubStep);
        world.step(kSubStep);
    }
    std::vector<float> places;
    for (const auto& body : world.bodies()) {
        places.push_back(body->position().x);
        places.push_back(body->position().y);
        places.push_back(body->node()->rotation());
    }
    return places;
}

}  // namespace

TEST_F(WorldTest, SameInputsGiveTheSameRun) {
    std::vector<float> first = runTrack();
    Director::reset();
    std::vector<float> second = runTrack();
    // Twelve boxes and eight balls with three numbers each make 60; without this check two empty
    // results would pass as equal.
    ASSERT_EQ(first.size(), 60u);
    EXPECT_EQ(first, second);
}
