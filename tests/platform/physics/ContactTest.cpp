/*
 * Drives scenes through a physics world and checks which touching pairs its contact listeners hear
 * of and what their answers do to the motion. A test places bodies by plan, registers a recording
 * listener, steps the world by hand and compares the recorded tag pairs. Several tests change the
 * world inside a callback; such removals, additions and mask changes wait until the step ends. A
 * pair is recorded when it begins to touch, so hearing of it again needs the bodies to part.
 * Others cover listeners whose node is paused or out of the scene.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/PhysicsMasks.h"

using namespace physics_testing;

class ContactTest : public PhysicsTest {};

// The masks read as category, contact test, collision. A pair is reported when a category shares a
// bit with the other body's contact mask: the coin's 8 against the character's 9 gives 8, while
// the bullet's 4 against that 9 and the character's 2 against the bullet's 1 both give 0.
TEST_F(ContactTest, TrackObjectMasksDecideWhichPairsAreReported) {
    struct Case {
        const char* name;
        BodyPlan a, b;
        bool reported;
    } cases[] = {
        {"character and coin", character(), coin(), true},
        {"character and pickup", character(), pickup(), true},
        {"character and wiper", character(), wiper(), true},
        {"character and brick", character(), brick(), true},
        {"bullet and wiper", bullet(), wiper(), true},
        {"bullet and brick", bullet(), brick(), true},
        {"character and switched-off wiper", character(), switchedOffWiper(), false},
        {"coin and switched-off wiper", coin(), switchedOffWiper(), true},
        {"pickup and switched-off wiper", pickup(), switchedOffWiper(), true},
        {"bullet and character", bullet(), character(), false},
        {"bullet and coin", bullet(), coin(), false},
        {"bullet and pickup", bullet(), pickup(), false},
        {"coin and coin", coin(), coin(), false},
        {"coin and pickup", coin(), pickup(), false},
        {"coin and wiper", coin(), wiper(), false},
        {"coin and brick", coin(), brick(), false},
        // Masks that ask for it are not enough without a dynamic body.
        {"two kinematic bodies",
         {1, false, {40, 40}, {}, {1, 1, 1}, false},
         {2, false, {40, 40}, {}, {1, 1, 1}, false},
         false},
        {"the same masks, one dynamic",
         {1, false, {40, 40}, {}, {1, 1, 1}, true},
         {2, false, {40, 40}, {}, {1, 1, 1}, false},
         true},
    };
    listenForContacts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        contacts.clear();
        Node* a = addBody(scene(), at(c.a, {300, 300}));
        Node* b = addBody(scene(), at(c.b, {310, 305}));
        stepWorld(2);
        EXPECT_EQ(contacts.size(), c.reported ? 1u : 0u);
        // Bodies left behind would overlap those of the next case and add contacts to its count.
        a->removeFromParent();
        b->removeFromParent();
    }
}

// The ball of radius 10 starts at x = 100 and the wall's near face is at 130, so they meet when
// the ball reaches 120. A step moves it 3.75 units, so 40 steps carry it to 250 if nothing stops
// it. A bounce needs each body's collision mask to hold the other's category.
TEST_F(ContactTest, ListenerAndCollisionMasksDecideWhetherBodiesBounce) {
    struct Case {
        const char* name;
        PhysicsMasks ball, wall;
        bool listenerResult;
        bool reported, bounces;
    } cases[] = {
        {"reported, accepted, colliding", {1, 1, 1}, {1, 1, 1}, true, true, true},
        {"reported, refused", {1, 1, 1}, {1, 1, 1}, false, true, false},
        {"reported, accepted, collision masks one way only",
         {1, 1, 1},
         {1, 1, 2},
         true,
         true,
         false},
        {"not reported, colliding", {1, 0, 1}, {1, 0, 1}, false, false, true},
        {"neither", {1, 0, 0}, {1, 0, 0}, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        contacts.clear();
        // The answer counts only for a reported pair: the fourth case answers false and still
        // bounces, as its contact masks are 0 and nobody is asked.
        bool result = c.listenerResult;
        listenForContacts([&](PhysicsContact&) { return result; });
        auto bouncy = [](PhysicsBodyDef& def) { def.material.restitution = 1; };
        Node* ball = addBody(scene(), {1, true, {20, 20}, {100, 300}, c.ball, true}, bouncy);
        Node* wall = addBody(scene(), {2, false, {20, 200}, {140, 300}, c.wall, false}, bouncy);
        ball->physicsBody()->setVelocity({600, 0});
        stepWorld(40);
        EXPECT_EQ(contacts.size(), c.reported ? 1u : 0u);
        if (c.bounces) {
            EXPECT_NEAR(ball->physicsBody()->velocity().x, -600, 1);
            EXPECT_LT(ball->position().x, 130);
        } else {
            EXPECT_FLOAT_EQ(ball->physicsBody()->velocity().x, 600);
            EXPECT_GT(ball->position().x, 150);
        }
        ball->removeFromParent();
        wall->removeFromParent();
    }
}

// In each frame the bullet climbs 25 units and the brick comes down 5. The gap from the bullet's
// tip at 315 to the brick's lower edge at 550 is 235, so they meet in the eighth frame.
TEST_F(ContactTest, BulletPushedByImpulseCrossesKinematicBricksInAScrollingTrack) {
    auto track = Node::create();
    scene().addChild(track);
    addBody(*track, at(brick(), {384, 600}));
    Node* shot = addBody(scene(), at(bullet(), {384, 300}));
    PhysicsBody* body = shot->physicsBody();
    // Ten by thirty units of the default density: a mass of 30.
    ASSERT_FLOAT_EQ(body->mass(), 30);
    // An impulse changes the velocity by impulse over mass: 60000 / 30 = 2000.
    body->applyImpulse({0, 60000});
    EXPECT_FLOAT_EQ(body->velocity().y, 2000);

    // The listener breaks the brick and lets the bullet fly on.
    listenForContacts([&](PhysicsContact& contact) {
        otherBody(contact, 11)->node()->removeFromParent();
        return false;
    });
    for (int frame = 0; frame < 30; ++frame) {
        track->setPosition(track->position() + Vec2(0, -5));
        stepWorld(2);
    }
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0], std::make_pair(11, 2000));
    EXPECT_EQ(track->childrenCount(), 0u);
    EXPECT_EQ(world().bodies().size(), 1u);
    EXPECT_FLOAT_EQ(body->velocity().y, 2000);
    // Sixty steps of 0.00625 s at 2000 units per second are 750 units, so the bullet ends at 1050
    // as if there had been no brick.
    EXPECT_NEAR(shot->position().y, 300 + 2000 * 60 * kSubStep, 1e-2);
}

// The brick's centre is at (384, 824) at first, at (384, 724) once the track is down by 100, and
// at (384, 300), on the character, after the half turn about the playfield's middle at (384, 512).
// The brick's own node is not moved in between, so the body must follow its parents' changes.
TEST_F(ContactTest, ContactIsFoundInsideAMovingAndTurningParent) {
    // Refused, as a hit is, so that the character stays where it is.
    listenForContacts([](PhysicsContact&) { return false; });
    addBody(scene(), at(character(), {384, 300}));
    auto playfield = Node::create();
    playfield->setContentSize({768, 1024});
    playfield->setAnchorPoint({0.5f, 0.5f});
    playfield->setPosition(384, 512);
    scene().addChild(playfield);
    auto track = Node::create();
    playfield->addChild(track);
    // Upright, the brick is far above the character; with the track moved
    // down by 100 and the playfield half turned, it lands on it.
    BodyPlan plan = at(brick(), {334, 774});
    Node* brickNode = addBody(*track, plan);
    // With the anchor at its corner the node covers 334 to 434 by 774 to 874, and the body has to
    // sit at the middle of that, not at the node's position.
    brickNode->setAnchorPoint({0, 0});

    stepWorld(2);
    EXPECT_TRUE(contacts.empty());

    track->setPosition(0, -100);
    stepWorld(2);
    EXPECT_TRUE(contacts.empty());

    playfield->setRotation(180);
    stepWorld(2);
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0], std::make_pair(1000, 2000));
    Vec2 centre = brickNode->convertToWorldSpace({50, 50});
    EXPECT_NEAR(centre.x, 384, 1e-3);
    EXPECT_NEAR(centre.y, 300, 1e-3);
    EXPECT_NEAR(brickNode->physicsBody()->position().x, centre.x, 1e-3);
    EXPECT_NEAR(brickNode->physicsBody()->position().y, centre.y, 1e-3);

    // Turning on takes it away, turning back brings a new contact.
    playfield->setRotation(90);
    // At a quarter turn the brick's centre is 212 units to the side of the playfield's middle,
    // clear of the character, so the pair parts.
    stepWorld(2);
    playfield->setRotation(180);
    stepWorld(2);
    EXPECT_EQ(contacts.size(), 2u);
}

namespace {

// Tells whether the node is still alive.
class WatchedNode : public Node {
  public:
    explicit WatchedNode(bool* destroyed) : destroyed_(destroyed) {}
    ~WatchedNode() override { *destroyed_ = true; }

  private:
    // Points to a flag of the test, which has to outlive the node since the destructor writes to
    // it.
    bool* destroyed_;
};

}  // namespace

TEST_F(ContactTest, BodiesRemovedInsideACallbackLeaveAtTheEndOfTheStep) {
    // A coin under the character and under a second collector: the first
    // contact takes it, the second must never be reported.
    addBody(scene(), at(character(), {300, 300}));
    addBody(scene(), {1001, false, {60, 80}, {310, 300}, {2, 9, 9}, true});
    bool destroyed = false;
    auto coinNode = make<WatchedNode>(&destroyed);
    coinNode->setContentSize({40, 40});
    coinNode->setAnchorPoint({0.5f, 0.5f});
    coinNode->setPosition(305, 300);
    coinNode->setTag(10);
    coinNode->setPhysicsBody(bodyFor(coin()));
    coinNode->physicsBody()->setVelocity({0, 500});
    PhysicsBody* coinBody = coinNode->physicsBody();
    scene().addChild(coinNode);
    // From here the scene holds the node. Unless the world keeps it until the step ends, the
    // removal in the callback would destroy it while the callback still reads it.
    coinNode.reset();

    int tagSeenAfterRemoval = 0;
    listenForContacts([&](PhysicsContact& contact) {
        PhysicsBody* taken = contact.bodyA()->tag() == 10 ? contact.bodyA() : contact.bodyB();
        Node* node = taken->node();
        node->removeFromParent();
        // Removing again, as a shielded character and a bullet on one brick
        // would, changes nothing.
        world().removeBody(taken);
        node->removeFromParent();
        world().removeBody(taken);
        EXPECT_FALSE(destroyed);
        EXPECT_TRUE(taken->isLeavingWorld());
        tagSeenAfterRemoval = node->tag();
        return true;
    });
    stepWorld(1);

    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(tagSeenAfterRemoval, 10);
    EXPECT_TRUE(destroyed);
    auto bodies = world().bodies();
    EXPECT_EQ(bodies.size(), 2u);
    // The body may be gone by now, so its old address is compared and never followed.
    for (const auto& body : bodies) EXPECT_NE(body.get(), coinBody);
}

// The character, the coin and body 7 join first, in that order. Taken out and put back, the coin
// loses its place and lines up behind 7, with the newcomer 8 last, which gives 1000, 7, 10, 8.
TEST_F(ContactTest, BodiesAddedInsideACallbackJoinAtTheEndOfTheStep) {
    addBody(scene(), at(character(), {300, 300}));
    Ref<Node> coinNode(addBody(scene(), at(coin(), {300, 300})));
    addBody(scene(), plainBody(7, {600, 600}));
    int sizeDuringStep = 0;
    listenForContacts([&](PhysicsContact&) {
        // Taken out and put back at once, and a newcomer on top.
        coinNode->removeFromParent(false);
        scene().addChild(coinNode);
        addBody(scene(), plainBody(8, {100, 100}));
        sizeDuringStep = static_cast<int>(world().bodies().size());
        return false;
    });
    stepWorld(1);
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(sizeDuringStep, 3);
    std::vector<int> tags;
    for (const auto& body : world().bodies()) tags.push_back(body->tag());
    EXPECT_EQ(tags, (std::vector<int>{1000, 7, 10, 8}));
    EXPECT_FALSE(coinNode->physicsBody()->isLeavingWorld());
    // Back in, it meets the character again once they part and touch anew.
    coinNode->setPosition(600, 300);
    stepWorld(1);
    coinNode->setPosition(300, 300);
    stepWorld(1);
    EXPECT_EQ(contacts.size(), 2u);
}

// At 800 units per second one step moves the body 5 units, so a write-back would leave the node at
// y = 315. It must stay at 310, where it was when the callback removed it.
TEST_F(ContactTest, RemovedBodyIsNotWrittenBackToItsNode) {
    addBody(scene(), at(character(), {300, 300}));
    Ref<Node> coinNode(addBody(scene(), at(coin(), {300, 310})));
    coinNode->physicsBody()->setVelocity({0, 800});
    listenForContacts([&](PhysicsContact&) {
        coinNode->removeFromParent();
        return false;
    });
    stepWorld(1);
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(coinNode->position(), Vec2(300, 310));
    EXPECT_EQ(coinNode->physicsBody()->world(), nullptr);
}

TEST_F(ContactTest, MaskChangesInsideACallbackTakeEffectAtTheEndOfTheStep) {
    // The character touches two wipers in one step; switching it off on the
    // first contact must not hide the second one of the same step.
    Node* player = addBody(scene(), at(character(), {300, 300}));
    // The character reaches from y = 260 to 340 and the wipers sit 10 above and 10 below its
    // middle, so a single step finds both.
    addBody(scene(), at(wiper(), {300, 310}));
    addBody(scene(), at(wiper(), {300, 290}));
    PhysicsBody* body = player->physicsBody();
    listenForContacts([&](PhysicsContact&) {
        body->setContactTestBitmask(0);
        body->setCategoryBitmask(16);
        body->setDynamic(false);
        // Inside the step the getters still give the old values; the new ones show after it.
        EXPECT_EQ(body->contactTestBitmask(), 9u);
        EXPECT_TRUE(body->isDynamic());
        return false;
    });
    stepWorld(1);
    EXPECT_EQ(contacts.size(), 2u);
    EXPECT_EQ(body->contactTestBitmask(), 0u);
    EXPECT_EQ(body->categoryBitmask(), 16u);
    EXPECT_EQ(body->collisionBitmask(), 9u);
    EXPECT_FALSE(body->isDynamic());

    // From now on it meets no wiper.
    addBody(scene(), at(wiper(), {300, 300}));
    // The category 16 is not in the wiper's mask of 6 and the character's own contact mask is 0.
    // Both bodies are also kinematic by now.
    stepWorld(2);
    EXPECT_EQ(contacts.size(), 2u);
}

TEST_F(ContactTest, MaskChangedOutsideAStepAppliesAtOnce) {
    listenForContacts();
    addBody(scene(), at(character(), {300, 300}));
    Node* gate = addBody(scene(), at(wiper(), {300, 300}));
    // The switched-off masks of a wiper.
    gate->physicsBody()->setCategoryBitmask(2);
    gate->physicsBody()->setContactTestBitmask(9);
    gate->physicsBody()->setCollisionBitmask(9);
    EXPECT_EQ(gate->physicsBody()->categoryBitmask(), 2u);
    stepWorld(2);
    EXPECT_TRUE(contacts.empty());
    // A coin under the switched-off wiper (away from the character) is reported.
    addBody(scene(), at(coin(), {380, 300}));
    // The gate spans x = 200 to 400 and the character ends at 330, so the coin, from 360 to 400,
    // touches the gate alone.
    stepWorld(1);
    EXPECT_EQ(contacts.size(), 1u);
}

TEST_F(ContactTest, ListenersOfPausedNodesAreStillAsked) {
    auto layer = Node::create();
    scene().addChild(layer);
    int asked = 0;
    auto listener = ContactListener::create();
    listener->onContactBegin = [&](PhysicsContact&) {
        ++asked;
        return true;
    };
    world().addContactListener(listener, layer.get());
    layer->pause();
    addBody(*layer, at(character(), {300, 300}));
    addBody(*layer, at(brick(), {300, 300}));
    stepWorld(1);
    EXPECT_EQ(asked, 1);
}

TEST_F(ContactTest, StepFromInsideACallbackIsIgnored) {
    addBody(scene(), at(character(), {300, 300}));
    Node* coinNode = addBody(scene(), at(coin(), {300, 300}));
    coinNode->physicsBody()->setVelocity({0, 100});
    listenForContacts([&](PhysicsContact&) {
        // If this nested call advanced the world, the coin would travel two steps and end at
        // 301.25 and not at 300.625.
        world().step(kSubStep);
        return false;
    });
    stepWorld(1);
    EXPECT_EQ(contacts.size(), 1u);
    EXPECT_NEAR(coinNode->position().y, 300 + 100 * kSubStep, 1e-4);
}

TEST_F(ContactTest, TwoWorldsSteppingSideBySideReportOnlyToTheirOwnListeners) {
    // A second physics scene running beside this one, as a second run
    // would; each has a character touching a coin, told apart by their tags.
    auto other = Scene::createWithPhysics();
    PhysicsWorld& otherWorld = *other->physicsWorld();
    otherWorld.setGravity({0, 0});
    // No director runs this second scene, so it is started by hand here and ended by hand below.
    // Its bodies can join its world only while the scene is running.
    other->onEnter();
    std::vector<std::pair<int, int>> heardByOther;
    otherWorld.addContactListener(recorder(heardByOther), other.get());
    listenForContacts();

    addBody(scene(), at(character(), {300, 300}));
    addBody(scene(), at(coin(), {300, 300}));
    BodyPlan otherCharacter = at(character(), {300, 300});
    otherCharacter.tag = 1001;
    BodyPlan otherCoin = at(coin(), {300, 300});
    otherCoin.tag = 20;
    addBody(*other, otherCharacter);
    addBody(*other, otherCoin);
    ASSERT_EQ(otherWorld.bodies().size(), 2u);

    for (int i = 0; i < 2; ++i) {
        stepWorld(1);
        otherWorld.step(kSubStep);
    }
    EXPECT_EQ(contacts, (std::vector<std::pair<int, int>>{{10, 1000}}));
    EXPECT_EQ(heardByOther, (std::vector<std::pair<int, int>>{{20, 1001}}));

    other->onExit();
    other->cleanup();
}

// Clean-up decides whether a listener outlasts its node's absence: with it the registration is
// gone for good, without it the listener falls silent and is heard again once the node returns.
TEST_F(ContactTest, ListenerOfANodeThatLeftTheSceneIsNotAsked) {
    struct Case {
        const char* name;
        bool cleanup;
        bool askedWhenBack;
    } cases[] = {
        {"removed and kept for later", false, true},
        {"removed and cleaned up", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto layer = Node::create();
        scene().addChild(layer);
        std::vector<std::pair<int, int>> heard;
        world().addContactListener(recorder(heard), layer.get());
        // A body the character meets anew at each step: it is moved away
        // and back in between.
        addBody(scene(), at(character(), {300, 300}));
        Node* gate = addBody(scene(), at(brick(), {300, 300}));
        // Two steps are needed, one that sees the bodies apart and one that sees them touch;
        // moving the brick away and back before a single step would leave no trace.
        auto touchAgain = [&] {
            gate->setPosition(600, 600);
            stepWorld(1);
            gate->setPosition(300, 300);
            stepWorld(1);
        };
        stepWorld(1);
        ASSERT_EQ(heard.size(), 1u);

        layer->removeFromParent(c.cleanup);
        touchAgain();
        EXPECT_EQ(heard.size(), 1u) << "its node is not in the scene";

        scene().addChild(layer);
        touchAgain();
        EXPECT_EQ(heard.size(), c.askedWhenBack ? 2u : 1u);
        layer->removeFromParent();
        // Walks over the returned copy of the list, so that taking bodies out does not upset the
        // loop. The next case needs an empty world.
        for (const Ref<PhysicsBody>& body : world().bodies()) body->node()->removeFromParent();
    }
}
