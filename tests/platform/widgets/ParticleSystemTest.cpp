// Emitters over frames: how many particles are born and die, when emission
// stops and the emitter leaves, how particles move, grow, fade and spin in
// the emitter's space, replay with the same seed, and what lands on screen.

#include <gtest/gtest.h>

#include <cmath>

#include "ParticlePlist.h"
#include "WidgetFixture.h"
#include "platform/runtime/Random.h"
#include "platform/widgets/ParticleSystem.h"

namespace widgets_test {
namespace {

using namespace platform;

// Each test writes a plist, adds its emitter to a fresh scene and steps whole frames of 1/60
// second, so births, deaths and positions can be worked out by hand. Counts and the active flag
// are read from the emitter itself. Movement and looks are read from the quads a RecordingRenderer
// got in the last frame, or from pixels of an offscreen picture. Recording or offscreen drawing is
// switched on before the frames that are to be looked at.
class ParticleSystemTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        scene_ = startScene();
    }

    // The running number gives every emitter its own plist, so a second one in the same test does
    // not overwrite the first. The returned pointer does not own the emitter; a test that expects
    // it to leave the scene must hold a Ref.
    ParticleSystem* addEmitter(const ParticlePlist& plist, Vec2 position = {100, 200}) {
        std::string name = "emitter" + std::to_string(++emitters_) + ".plist";
        writeFile(name, plist.xml());
        auto emitter = ParticleSystem::create(name);
        emitter->setPosition(position);
        scene_->addChild(emitter);
        return emitter.get();
    }

    // A pool of `count` particles that is filled in the first frame.
    static ParticlePlist burst(int count) {
        // 1000 a second is 16.7 particles a frame, so this holds for counts up to 16.
        return ParticlePlist().set("maxParticles", count).set("emissionRate", 1000);
    }

    // The mean of the quad's four corners is its centre however the quad is turned or scaled.
    static Vec2 centre(const RecordingRenderer::Batch& batch, size_t quad = 0) {
        Vec2 sum;
        for (size_t k = 0; k < 4; ++k) sum += batch.vertices[quad * 4 + k].position;
        return sum / 4;
    }

    Scene* scene_ = nullptr;
    int emitters_ = 0;
};

// After 30 frames 3.5 particles are due and 3 exist; after 50 it is 5.8 and 5. The small pool
// stops at 4. The lifespan of 100 seconds keeps deaths out of the count.
TEST_F(ParticleSystemTest, EmitsAtItsRateUpToItsPool) {
    // 7 a second is one particle every 8.57 frames.
    ParticleSystem* emitter = addEmitter(ParticlePlist()
                                             .set("maxParticles", 100)
                                             .set("emissionRate", 7)
                                             .set("particleLifespan", 100));
    ParticleSystem* small = addEmitter(
        ParticlePlist().set("maxParticles", 4).set("emissionRate", 7).set("particleLifespan", 100));
    stepFrames(30);
    EXPECT_EQ(emitter->particleCount(), 3);
    stepFrames(20);
    EXPECT_EQ(emitter->particleCount(), 5);
    EXPECT_EQ(small->particleCount(), 4);
    // A full pool only pauses emission; it does not finish the emitter.
    EXPECT_TRUE(small->isActive());
}

// 0.91 seconds is 54.6 frames, which lies between the sixth birth and the seventh. After 50 frames
// the emitter must still be active, and after 120 it must not.
TEST_F(ParticleSystemTest, StopsEmittingAfterItsDuration) {
    ParticleSystem* emitter = addEmitter(ParticlePlist()
                                             .set("maxParticles", 100)
                                             .set("emissionRate", 7)
                                             .set("particleLifespan", 100)
                                             .set("duration", 0.91));
    stepFrames(50);
    EXPECT_TRUE(emitter->isActive());
    stepFrames(70);
    EXPECT_FALSE(emitter->isActive());
    // Born in frames 9, 18, 26, 35, 43 and 52; the next would have come in frame 60.
    EXPECT_EQ(emitter->particleCount(), 6);
}

// Emission ends after 3 frames and the particles live for 30. At frame 25 the emitters are
// inactive but still full, so even the leaving one must stay in the scene; by frame 35 the
// particles are gone and it may go.
TEST_F(ParticleSystemTest, ParticlesDieAfterTheirLifespanAndAFinishedEmitterMayLeave) {
    ParticlePlist plist = burst(10).set("duration", 0.05).set("particleLifespan", 0.5);
    ParticleSystem* staying = addEmitter(plist);
    ParticleSystem* leaving = addEmitter(plist);
    leaving->setAutoRemoveOnFinish(true);
    // Without this reference the emitter could be destroyed when the scene lets go of it, and the
    // parent() check below would read freed memory.
    Ref<ParticleSystem> watch(leaving);

    stepFrames(25);
    EXPECT_FALSE(staying->isActive());
    EXPECT_EQ(staying->particleCount(), 10);
    EXPECT_EQ(leaving->parent(), scene_);
    stepFrames(10);
    EXPECT_EQ(staying->particleCount(), 0);
    EXPECT_EQ(staying->parent(), scene_);
    EXPECT_EQ(leaving->parent(), nullptr);
}

// Both emitters are stopped before their first frame. With no particles to wait for, the one set
// to remove itself is gone after a single frame.
TEST_F(ParticleSystemTest, AnEmitterStoppedAtOnceNeverEmits) {
    ParticleSystem* kept = addEmitter(burst(10));
    ParticleSystem* removed = addEmitter(burst(10));
    kept->stopSystem();
    removed->stopSystem();
    removed->setAutoRemoveOnFinish(true);
    Ref<ParticleSystem> watch(removed);
    stepFrames(1);
    EXPECT_EQ(removed->parent(), nullptr);
    stepFrames(30);
    EXPECT_EQ(kept->particleCount(), 0);
    EXPECT_EQ(kept->parent(), scene_);
}

// 0.56 seconds is 33.6 frames, enough for the births in frames 9, 18 and 26 but not the one in 35.
// The second run reaches 3 again only if the reset also rewinds the elapsed time, which is already
// past the duration.
TEST_F(ParticleSystemTest, ResetClearsTheParticlesAndStartsOver) {
    ParticleSystem* emitter = addEmitter(ParticlePlist()
                                             .set("maxParticles", 100)
                                             .set("emissionRate", 7)
                                             .set("particleLifespan", 100)
                                             .set("duration", 0.56));
    stepFrames(50);
    ASSERT_FALSE(emitter->isActive());
    ASSERT_EQ(emitter->particleCount(), 3);
    emitter->resetSystem();
    EXPECT_TRUE(emitter->isActive());
    EXPECT_EQ(emitter->particleCount(), 0);
    stepFrames(30);
    EXPECT_EQ(emitter->particleCount(), 3);
}

TEST_F(ParticleSystemTest, ParticlesFollowSpeedAndGravityInTheEmittersSpace) {
    RecordingRenderer& drawn = recordDrawing();
    ParticleSystem* emitter = addEmitter(
        burst(1).set("particleLifespan", 10).set("speed", 60).set("angle", 0).set("gravityy", -120),
        {100, 200});
    stepFrames(30);
    // One unit a frame along x; y falls by 120 dt^2 n (n + 1) / 2.
    ASSERT_EQ(drawn.batches.size(), 1u);
    // The sum 1 + 2 + ... + 30 is 465, and 465 * 120 / 3600 gives a fall of 15.5. That fixes the
    // order within a frame: gravity changes the speed first, then the particle moves. The other
    // way round the fall would be 14.5.
    Vec2 at = centre(drawn.batches[0]);
    EXPECT_NEAR(at.x, 130, 0.01);
    EXPECT_NEAR(at.y, 200 - 15.5, 0.01);

    // The living particle moves along with the emitter: its own 31 units are now added to 300
    // instead of 100.
    emitter->setPosition(300, 200);
    stepFrames(1);
    at = centre(drawn.batches[0]);
    EXPECT_NEAR(at.x, 331, 0.01);
    EXPECT_NEAR(at.y, 200 - 120.0 / 3600 * 31 * 32 / 2, 0.01);
}

// Halfway through, size is midway between 10 and 30, rotation midway between 0 and 90. Red falls
// from 1 to 0 while blue rises from 0 to the builder's finish value of 1, so both are near 128.
TEST_F(ParticleSystemTest, SizeColourAndSpinChangeOverALife) {
    RecordingRenderer& drawn = recordDrawing();
    addEmitter(burst(1)
                   .set("startParticleSize", 10)
                   .set("finishParticleSize", 30)
                   .set("startColorGreen", 0)
                   .set("startColorBlue", 0)
                   .set("finishColorRed", 0)
                   .set("finishColorGreen", 0)
                   .set("finishColorAlpha", 0)
                   .set("rotationStart", 0)
                   .set("rotationEnd", 90),
               {100, 200});
    addEmitter(burst(1).set("startParticleSize", 10).set("finishParticleSize", -1), {400, 200});
    stepFrames(30);  // half of the one-second life
    ASSERT_EQ(drawn.batches.size(), 2u);

    const auto& changing = drawn.batches[0].vertices;
    EXPECT_NEAR(changing[0].position.distance(changing[1].position), 20, 0.01);
    // Turned 45 degrees clockwise, the bottom-left corner points left.
    Vec2 corner = changing[0].position - centre(drawn.batches[0]);
    EXPECT_NEAR(corner.x, -10 * std::sqrt(2.0f), 0.01);
    EXPECT_NEAR(corner.y, 0, 0.01);
    Color4 color = changing[0].color;
    EXPECT_NEAR(color.r, 128, 1);
    EXPECT_EQ(color.g, 0);
    EXPECT_NEAR(color.b, 128, 1);
    EXPECT_NEAR(color.a, 128, 1);

    const auto& steady = drawn.batches[1].vertices;
    EXPECT_NEAR(steady[0].position.distance(steady[1].position), 10, 0.01);
}

// Many settings vary at random, so a draw that is added, dropped or reordered between two runs
// would shift the positions.
TEST_F(ParticleSystemTest, TheSameSeedEmitsTheSameParticles) {
    RecordingRenderer& drawn = recordDrawing();
    ParticlePlist plist = ParticlePlist()
                              .set("maxParticles", 40)
                              .set("particleLifespan", 1)
                              .set("particleLifespanVariance", 0.5)
                              .set("angleVariance", 180)
                              .set("speed", 80)
                              .set("speedVariance", 40)
                              .set("startParticleSizeVariance", 5)
                              .set("sourcePositionVariancex", 20)
                              .set("startColorVarianceRed", 0.5);
    auto run = [&](uint64_t seed) {
        // Seeding comes before the emitter is created, so any random draw from creation on is
        // repeated too.
        Random::seed(seed);
        ParticleSystem* emitter = addEmitter(plist);
        stepFrames(40);
        std::vector<Vec2> positions;
        for (const auto& batch : drawn.batches) {
            for (const Vertex& v : batch.vertices) positions.push_back(v.position);
        }
        // Were the emitter left in the scene, its quads would be mixed into the next run's and it
        // could use up random numbers meant for the new one.
        emitter->removeFromParent();
        return positions;
    };
    std::vector<Vec2> first = run(7);
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}

// The particles stand still and keep their size of 40, so the red one covers x from 180 to 220 and
// the last pixel, at 230, must be background. The green one has red and blue at 0 at both ends of
// its life, so its tint does not depend on its age.
TEST_F(ParticleSystemTest, DrawsTheParticlePictureTintedByItsColour) {
    drawOffscreen();
    makePicture("white.png", 8, 8, {{0, 0, 8, 8, {255, 255, 255, 255}}});
    makePicture("red.png", 8, 8, {{0, 0, 8, 8, {255, 0, 0, 255}}});
    addEmitter(burst(1).set("startParticleSize", 40).text("textureFileName", "red.png"),
               {200, 300});
    addEmitter(burst(1)
                   .set("startParticleSize", 40)
                   .set("startColorRed", 0)
                   .set("startColorBlue", 0)
                   .set("finishColorRed", 0)
                   .set("finishColorBlue", 0)
                   .text("textureFileName", "white.png"),
               {500, 300});
    stepFrames(2);
    EXPECT_EQ(pixelAt({200, 300}), (Color4{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt({500, 300}), (Color4{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt({230, 300}), (Color4{0, 0, 0, 255}));
}

}  // namespace
}  // namespace widgets_test
