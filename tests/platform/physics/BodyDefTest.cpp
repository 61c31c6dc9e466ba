#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "PhysicsFixture.h"
#include "platform/physics/PhysicsBodyDef.h"

using namespace physics_testing;

class BodyDefTest : public PhysicsTest {
  protected:
    // How far a bar of density 1 turns when a heavy ball strikes it off its
    // centre; `define` completes the bar's definition.
    float turnOfStruckBar(const DefinitionChange& define) {
        BodyPlan target{1, false, {100, 20}, {300, 500}, {1, 1, 1}, true};
        Node* bar = addBody(scene(), target, define);
        BodyPlan shot{2, true, {10, 10}, {340, 400}, {1, 1, 1}, true};
        Node* ball = addBody(scene(), shot, [](PhysicsBodyDef& def) { def.material.density = 5; });
        ball->physicsBody()->setVelocity({0, 800});
        stepWorld(40);
        float turn = std::abs(bar->rotation());
        bar->removeFromParent();
        ball->removeFromParent();
        return turn;
    }
};

TEST_F(BodyDefTest, DefaultDefinitionGivesTheDefaultMaterialMasksAndMotion) {
    struct Case {
        const char* name;
        PhysicsBodyDef def;
        float mass;
        double moment;
    } cases[] = {
        // A box's own moment is mass · (width² + height²) / 12, a disc's mass · radius² / 2.
        {"box", PhysicsBodyDef::box({10, 20}), 20, 20 * (100 + 400) / 12.0},
        {"circle", PhysicsBodyDef::circle(10), 0.1f * std::numbers::pi_v<float> * 100,
         0.1 * std::numbers::pi * 100 * 100 / 2},
    };
    world().setGravity({0, -100});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The plan only places the node; its body is the definition as it comes.
        Node* node =
            addBody(scene(), plainBody(1, {100, 500}), [&](PhysicsBodyDef& def) { def = c.def; });
        PhysicsBody* body = node->physicsBody();
        EXPECT_FLOAT_EQ(body->material().density, 0.1f);
        EXPECT_FLOAT_EQ(body->material().restitution, 0.5f);
        EXPECT_FLOAT_EQ(body->material().friction, 0.5f);
        // Every category, colliding with everything, reporting nothing.
        EXPECT_EQ(body->categoryBitmask(), 0xFFFFFFFFu);
        EXPECT_EQ(body->contactTestBitmask(), 0u);
        EXPECT_EQ(body->collisionBitmask(), 0xFFFFFFFFu);
        EXPECT_EQ(body->tag(), 0);
        EXPECT_TRUE(body->isDynamic());
        EXPECT_TRUE(body->isGravityEnabled());
        EXPECT_FLOAT_EQ(body->mass(), c.mass);
        EXPECT_NEAR(body->moment(), c.moment, 1e-6 * c.moment);
        EXPECT_FALSE(body->isMomentInfinite());

        // Dynamic and under gravity, it falls.
        stepWorld(8);
        EXPECT_NEAR(body->velocity().y, -100 * 8 * kSubStep, 1e-4);
        EXPECT_LT(node->position().y, 500);
        node->removeFromParent();
    }

    // Two of them on top of each other are pushed apart, unreported.
    listenForContacts();
    auto asDefined = [](PhysicsBodyDef& def) { def = PhysicsBodyDef::box({10, 10}); };
    Node* first = addBody(scene(), plainBody(1, {300, 300}), asDefined);
    Node* second = addBody(scene(), plainBody(2, {303, 302}), asDefined);
    stepWorld(4);
    EXPECT_TRUE(contacts.empty());
    EXPECT_GT((second->position() - first->position()).length(), 4);
}

TEST_F(BodyDefTest, DensityAndMomentGiveTheMomentAskedForWhateverTheOrderTheyAreSet) {
    // With a density, the moment of this bar is 2000 · (100² + 20²) / 12.
    const double ownMoment = 2000 * (100 * 100 + 20 * 20) / 12.0;
    struct Case {
        const char* name;
        double moment;
        bool densityFirst;
    } cases[] = {
        {"four times its own moment, density first", 4 * ownMoment, true},
        {"four times its own moment, moment first", 4 * ownMoment, false},
        {"infinite moment, density first", PhysicsBodyDef::kInfiniteMoment, true},
        {"infinite moment, moment first", PhysicsBodyDef::kInfiniteMoment, false},
    };
    float ownTurn = turnOfStruckBar([](PhysicsBodyDef& def) { def.material.density = 1; });
    ASSERT_GT(ownTurn, 1) << "the strike turns a bar of its own moment";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto define = [&](PhysicsBodyDef& def) {
            if (c.densityFirst) def.material.density = 1;
            def.moment = c.moment;
            if (!c.densityFirst) def.material.density = 1;
        };
        PhysicsBodyDef def = definitionOf({1, false, {100, 20}, {}, {}, true});
        define(def);
        auto body = PhysicsBody::create(def);
        EXPECT_FLOAT_EQ(body->mass(), 2000);
        EXPECT_EQ(body->moment(), c.moment);
        EXPECT_EQ(body->isMomentInfinite(), std::isinf(c.moment));

        // The simulation turns the bar by the moment asked for too.
        float turn = turnOfStruckBar(define);
        if (std::isinf(c.moment)) {
            EXPECT_EQ(turn, 0);
        } else {
            EXPECT_LT(turn, ownTurn / 2);
            EXPECT_GT(turn, 0);
        }
    }
}

TEST_F(BodyDefTest, KinematicDefinitionIsMovedByItsNodeAlone) {
    Node* node = addBody(scene(), plainBody(1, {200, 200}), [](PhysicsBodyDef& def) {
        def.dynamic = false;
        def.gravityEnabled = true;
    });
    world().setGravity({0, -100});
    PhysicsBody* body = node->physicsBody();
    EXPECT_FALSE(body->isDynamic());
    body->applyImpulse({400, 0});
    stepWorld(4);
    EXPECT_EQ(body->velocity(), Vec2(0, 0));
    EXPECT_EQ(node->position(), Vec2(200, 200));
}
