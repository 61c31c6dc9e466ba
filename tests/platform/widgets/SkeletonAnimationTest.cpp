// Playing the test skeleton: poses at given times, stepped keys, once
// against looping, queued and delayed animations, tracks over tracks, the
// setup pose, slot timelines, and what is drawn where.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "TestSkeleton.h"
#include "WidgetFixture.h"
#include "platform/formats/TextureCache.h"
#include "platform/widgets/SkeletonNode.h"

namespace widgets_test {
namespace {

using namespace platform;

// The fixture writes a small atlas, its picture and a skeleton of three bones, and the tests play
// the skeleton's animations on a node in a running scene. A test sets or queues animations on a
// track, steps frames of 1/60 second, and reads the pose, the current animation's name or the
// completion calls. The drawing tests check the same pose further on, as recorded quads or as
// offscreen pixels. Expected values follow from the setup pose, where the arm sits at (10, 20) and
// the hand 50 units along it.
constexpr int kRoot = 0, kArm = 1, kHand = 2;
// Slots are numbered apart from bones. The body's slot comes first, so the arm is also the second
// batch drawn.
constexpr int kArmSlot = 1;

class SkeletonAnimationTest : public WidgetTest {
  protected:
    // The files must exist before a test calls addSkeleton, which loads them by name.
    void SetUp() override {
        WidgetTest::SetUp();
        // Body blue; the arm, packed turned, green along its upright left
        // half and red along its right half.
        makePicture("parts.png", 64, 64,
                    {{0, 0, 40, 20, {0, 0, 255, 255}},
                     {40, 0, 10, 25, {0, 255, 0, 255}},
                     {40, 25, 10, 25, {255, 0, 0, 255}}});
        writeFile("parts.atlas", kTestAtlas);
        writeFile("parts.json", kTestSkeleton);
        scene_ = startScene();
    }

    SkeletonNode* addSkeleton(float scale = 1) {
        auto node = SkeletonNode::createWithFile("parts.json", "parts.atlas", scale);
        EXPECT_FALSE(node->isEmpty());
        node->setPosition(300, 400);
        scene_->addChild(node);
        return node.get();
    }

    static const BonePose& arm(const SkeletonNode* node) { return node->pose()->bone(kArm); }
    // The result is in the skeleton's own space: the node's position of (300, 400) does not enter
    // it, so the root stays at (0, 0).
    static Vec2 origin(const SkeletonNode* node, int bone) {
        return node->pose()->boneToSkeleton(bone).apply({0, 0});
    }

    Scene* scene_ = nullptr;
};

TEST_F(SkeletonAnimationTest, TheSetupPoseComposesBonesFromTheRootOut) {
    SkeletonNode* node = addSkeleton();
    EXPECT_EQ(origin(node, kRoot), Vec2(0, 0));
    EXPECT_EQ(origin(node, kArm), Vec2(10, 20));
    EXPECT_EQ(origin(node, kHand), Vec2(60, 20));
}

// The rotation runs at 90 degrees a second, so 15 frames give 22.5. The translation adds to the
// setup position: halfway it has moved the arm by (5, -5), and it ends at (10, -10).
TEST_F(SkeletonAnimationTest, TranslateAndRotateKeysInterpolateInTime) {
    SkeletonNode* node = addSkeleton();
    ASSERT_TRUE(node->setAnimation(0, "wave", false));
    stepFrames(15);  // 0.25 s
    EXPECT_NEAR(arm(node).rotation, 22.5, 1e-3);
    EXPECT_NEAR(arm(node).x, 15, 1e-3);
    EXPECT_NEAR(arm(node).y, 15, 1e-3);

    stepFrames(30);  // 0.75 s: the translation holds its last key
    EXPECT_NEAR(arm(node).rotation, 67.5, 1e-3);
    EXPECT_NEAR(arm(node).x, 20, 1e-3);
    EXPECT_NEAR(arm(node).y, 10, 1e-3);
    // Counter-clockwise: the hand swings up and to the left of the arm's root.
    float angle = 67.5f * std::numbers::pi_v<float> / 180;
    // With the arm at 67.5 degrees the hand comes to about (39.1, 56.2).
    Vec2 hand = origin(node, kHand);
    EXPECT_NEAR(hand.x, 20 + 50 * std::cos(angle), 1e-3);
    EXPECT_NEAR(hand.y, 10 + 50 * std::sin(angle), 1e-3);
}

// Frame 55 is shortly before the jump and frame 65 after it. An interpolated rotation would be
// well above 0 by the first check.
TEST_F(SkeletonAnimationTest, SteppedKeysHoldUntilTheNextKey) {
    SkeletonNode* node = addSkeleton();
    node->setAnimation(0, "step", false);
    stepFrames(55);
    EXPECT_FLOAT_EQ(arm(node).rotation, 0);
    stepFrames(10);
    EXPECT_FLOAT_EQ(arm(node).rotation, 90);
}

TEST_F(SkeletonAnimationTest, ScaleKeysMultiplyTheSetupScale) {
    SkeletonNode* node = addSkeleton();
    node->setAnimation(0, "grow", false);
    stepFrames(15);
    EXPECT_NEAR(arm(node).scaleX, 1.5, 1e-3);
    EXPECT_NEAR(arm(node).scaleY, 2.0, 1e-3);
    // The arm's scale also stretches the offset of its child, so the hand moves out from 60 to 85.
    EXPECT_NEAR(origin(node, kHand).x, 10 + 50 * 1.5, 1e-3);
}

// The wave lasts one second. At 2.5 seconds the looped one has finished two laps and the other one
// run, which makes three calls in all; holding the last pose must not report completion again.
TEST_F(SkeletonAnimationTest, PlayedOnceItHoldsTheEndAndLoopedItStartsOver) {
    SkeletonNode* once = addSkeleton();
    SkeletonNode* looped = addSkeleton();
    std::vector<std::string> completed;
    auto note = [&](const char* who) {
        // The list is captured by reference and who by value, because who is a parameter of the
        // outer lambda and is gone once that returns.
        return [&completed, who](int track, const std::string& name) {
            completed.push_back(std::string(who) + " " + std::to_string(track) + " " + name);
        };
    };
    once->setCompleteListener(note("once"));
    looped->setCompleteListener(note("looped"));
    once->setAnimation(2, "wave", false);
    looped->setAnimation(2, "wave", true);

    stepFrames(75);  // 1.25 s
    EXPECT_FLOAT_EQ(arm(once).rotation, 90);
    EXPECT_NEAR(arm(looped).rotation, 22.5, 1e-3);
    EXPECT_EQ(completed, (std::vector<std::string>{"once 2 wave", "looped 2 wave"}));

    stepFrames(75);  // 2.5 s
    EXPECT_FLOAT_EQ(arm(once).rotation, 90);
    EXPECT_NEAR(arm(looped).rotation, 45, 1e-3);
    EXPECT_EQ(completed.size(), 3u);
    EXPECT_EQ(completed.back(), "looped 2 wave");
    EXPECT_EQ(once->currentAnimation(2), "wave");
}

TEST_F(SkeletonAnimationTest, AQueuedAnimationStartsWhenTheFirstEnds) {
    SkeletonNode* node = addSkeleton();
    int completions = 0;
    // Only the wave is counted, so laps of the looping grow animation cannot disturb the number.
    node->setCompleteListener([&](int, const std::string& name) { completions += name == "wave"; });
    node->setAnimation(0, "wave", false);
    // Resetting the pose between setting and queueing must leave the track alone: the wave plays
    // on and grow still follows it.
    node->setToSetupPose();
    node->addAnimation(0, "grow", true);

    stepFrames(55);
    EXPECT_EQ(node->currentAnimation(0), "wave");
    EXPECT_EQ(completions, 0);
    stepFrames(20);  // 1.25 s: grow has played the time left over, 0.25 s
    EXPECT_EQ(node->currentAnimation(0), "grow");
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(arm(node).scaleX, 1.5, 1e-3);
    // What grow does not key is back in the setup pose.
    EXPECT_FLOAT_EQ(arm(node).rotation, 0);
    EXPECT_FLOAT_EQ(arm(node).x, 10);
}

// Grow is queued half a second into a lap and starts at the full second. At 1.25 seconds it has
// played for 0.25, which gives the scale of 1.5.
TEST_F(SkeletonAnimationTest, AfterALoopTheQueuedAnimationWaitsForTheLapToEnd) {
    SkeletonNode* node = addSkeleton();
    node->setAnimation(0, "wave", true);
    stepFrames(30);
    node->addAnimation(0, "grow", false);
    stepFrames(20);  // 0.83 s into the lap
    EXPECT_EQ(node->currentAnimation(0), "wave");
    stepFrames(25);  // 1.25 s
    EXPECT_EQ(node->currentAnimation(0), "grow");
    EXPECT_NEAR(arm(node).scaleX, 1.5, 1e-3);
}

// On an empty track the delay counts from the call, and the waiting animation is already the
// current one although the pose does not move yet. Behind grow, which takes 0.5 seconds, the wave
// starts at 1.0 and grow stays current until then.
TEST_F(SkeletonAnimationTest, ADelayHoldsAnAnimationBack) {
    SkeletonNode* idle = addSkeleton();
    SkeletonNode* queued = addSkeleton();
    idle->addAnimation(0, "wave", false, 0.5f);
    queued->setAnimation(0, "grow", false);
    queued->addAnimation(0, "wave", false, 0.5f);  // after 0.5 s of grow and 0.5 s of waiting

    stepFrames(15);
    EXPECT_EQ(idle->currentAnimation(0), "wave");
    EXPECT_FLOAT_EQ(arm(idle).rotation, 0);
    stepFrames(30);  // 0.75 s
    EXPECT_NEAR(arm(idle).rotation, 22.5, 1e-3);
    EXPECT_EQ(queued->currentAnimation(0), "grow");
    stepFrames(30);  // 1.25 s
    EXPECT_EQ(queued->currentAnimation(0), "wave");
    EXPECT_NEAR(arm(queued).rotation, 22.5, 1e-3);
}

// Step holds the rotation at 0 where the wave alone would give 22.5, while the arm's x of 15 still
// comes from the wave below.
TEST_F(SkeletonAnimationTest, AHigherTrackOverridesOnlyWhatItKeys) {
    SkeletonNode* node = addSkeleton();
    node->setAnimation(0, "wave", false);
    node->setAnimation(1, "step", false);
    stepFrames(15);
    EXPECT_FLOAT_EQ(arm(node).rotation, 0);
    EXPECT_NEAR(arm(node).x, 15, 1e-3);
}

// At 1.25 seconds the queued wave would long have taken over from grow. A scaleX of 1 also shows
// that nothing of the replaced grow is left in the pose.
TEST_F(SkeletonAnimationTest, SettingAnAnimationDropsWhatWasQueued) {
    SkeletonNode* node = addSkeleton();
    node->setAnimation(0, "grow", false);
    node->addAnimation(0, "wave", false);
    node->setAnimation(0, "step", false);
    stepFrames(75);
    EXPECT_EQ(node->currentAnimation(0), "step");
    EXPECT_FLOAT_EQ(arm(node).scaleX, 1);
}

TEST_F(SkeletonAnimationTest, ClearedTracksKeepThePoseUntilTheSetupPoseIsAskedFor) {
    SkeletonNode* node = addSkeleton();
    node->setAnimation(0, "wave", false);
    stepFrames(70);
    node->clearTracks();
    stepFrames(10);
    EXPECT_EQ(node->currentAnimation(0), "");
    EXPECT_FLOAT_EQ(arm(node).rotation, 90);
    node->setToSetupPose();
    // The setup pose is in place at once; no frame has to pass.
    EXPECT_FLOAT_EQ(arm(node).rotation, 0);
    EXPECT_EQ(origin(node, kHand), Vec2(60, 20));
}

// Valid tracks run from 0 to kTrackCount - 1. Each refused call returns false, logs one line and
// leaves the running wave as it was.
TEST_F(SkeletonAnimationTest, UnknownAnimationsAndTracksAreRefused) {
    SkeletonNode* node = addSkeleton();
    node->setAnimation(0, "wave", false);
    LogCapture log;
    EXPECT_FALSE(node->setAnimation(0, "dance", true));
    EXPECT_FALSE(node->addAnimation(0, "dance", true));
    EXPECT_FALSE(node->setAnimation(-1, "wave", true));
    EXPECT_FALSE(node->setAnimation(SkeletonNode::kTrackCount, "wave", true));
    EXPECT_EQ(log.lines.size(), 4u);
    EXPECT_EQ(node->currentAnimation(0), "wave");
}

TEST_F(SkeletonAnimationTest, SlotTimelinesFadeAndHideAnAttachment) {
    RecordingRenderer& drawn = recordDrawing();
    SkeletonNode* node = addSkeleton();
    node->setAnimation(0, "blink", false);
    stepFrames(15);
    EXPECT_NEAR(node->pose()->color(kArmSlot)[3], 0.75, 1e-3);
    ASSERT_EQ(drawn.batches.size(), 2u);
    // 0.75 * 255 is about 191, and red has faded along with alpha.
    EXPECT_NEAR(drawn.batches[1].vertices[0].color.a, 191, 1);
    EXPECT_NEAR(drawn.batches[1].vertices[0].color.r, 191, 1);
    stepFrames(30);
    EXPECT_EQ(node->pose()->attachment(kArmSlot), "");
    // A slot without an attachment gives no quad, so only the body's batch is left.
    EXPECT_EQ(drawn.batches.size(), 1u);
}

TEST_F(SkeletonAnimationTest, DrawsEachSlotAsAQuadOfItsRegion) {
    RecordingRenderer& drawn = recordDrawing();
    SkeletonNode* node = addSkeleton(1);
    node->setScale(0.5f);
    node->setOpacity(128);
    stepFrames(1);
    ASSERT_EQ(drawn.batches.size(), 2u);
    const Picture* page = TextureCache::instance().load("parts.png");

    const auto& body = drawn.batches[0];
    EXPECT_EQ(body.picture, page);
    // Corners go counter-clockwise from the bottom left. The 40 x 20 body at half scale spans 20 x
    // 10 around (300, 400). Picture rows count downwards, so the bottom corners take the larger v
    // of 20 / 64.
    const Vec2 bodyCorners[4] = {{290, 395}, {310, 395}, {310, 405}, {290, 405}};
    const Vec2 bodyTex[4] = {{0, 20 / 64.0f}, {40 / 64.0f, 20 / 64.0f}, {40 / 64.0f, 0}, {0, 0}};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(body.vertices[k].position, bodyCorners[k]) << k;
        EXPECT_EQ(body.vertices[k].texCoord, bodyTex[k]) << k;
        EXPECT_EQ(body.vertices[k].color, (Color4{255, 255, 255, 128})) << k;
    }

    // The arm's quad spans (10, 15)..(60, 25) in the skeleton, halved.
    const auto& arm = drawn.batches[1];
    const Vec2 armCorners[4] = {{305, 407.5f}, {330, 407.5f}, {330, 412.5f}, {305, 412.5f}};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(arm.vertices[k].position.x, armCorners[k].x, 1e-3) << k;
        EXPECT_NEAR(arm.vertices[k].position.y, armCorners[k].y, 1e-3) << k;
    }
    // The arm is packed turned, 10 wide and 50 high, so its bottom-left corner takes the texture
    // from the top left of the packed area at (40, 0).
    EXPECT_EQ(arm.vertices[0].texCoord, Vec2(40 / 64.0f, 0));
}

// Horizontally one original pixel covers 48 / 24 = 2 units, vertically 1. The left edge is -24 + 3
// * 2 = -18 and the right one -18 + 20 * 2 = 22; the bottom is -5 + 1 = -4 and the top -4 + 8 = 4.
// The node stays at the origin, so these are the drawn positions too.
TEST_F(SkeletonAnimationTest, AStrippedRegionSitsWhereItsOriginalWould) {
    // 20 x 8 packed pixels 3 right and 1 up inside a 24 x 10 original,
    // shown stretched to 48 x 10.
    writeFile("lid.atlas",
              "parts.png\nsize: 64,64\nlid\n  rotate: false\n  xy: 0, 0\n  size: 20, 8\n"
              "  orig: 24, 10\n  offset: 3, 1\n  index: -1\n");
    writeFile("lid.json", R"({"bones": [{"name": "root"}],
        "slots": [{"name": "lid", "bone": "root", "attachment": "lid"}],
        "skins": {"default": {"lid": {"lid": {"width": 48, "height": 10}}}}})");
    RecordingRenderer& drawn = recordDrawing();
    auto node = SkeletonNode::createWithFile("lid.json", "lid.atlas");
    scene_->addChild(node);
    stepFrames(1);
    ASSERT_EQ(drawn.batches.size(), 1u);
    const auto& v = drawn.batches[0].vertices;
    EXPECT_EQ(v[0].position, Vec2(-18, -4));
    EXPECT_EQ(v[2].position, Vec2(22, 4));
}

// The arm covers (310, 415) to (360, 425) on screen, green up to x = 335 and red beyond. A region
// turned the wrong way would swap or mix the two colours, and the last point lies above both
// parts.
TEST_F(SkeletonAnimationTest, ShowsItsRegionsUprightOnScreen) {
    drawOffscreen();
    addSkeleton();
    stepFrames(1);
    EXPECT_EQ(pixelAt({300, 400}), (Color4{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt({320, 420}), (Color4{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt({350, 420}), (Color4{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt({300, 450}), (Color4{0, 0, 0, 255}));
}

}  // namespace
}  // namespace widgets_test
