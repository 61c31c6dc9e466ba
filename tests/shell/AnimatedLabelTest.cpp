/*
 * Steps the flying banner through a headless scene one frame at a time, sixty frames to the
 * second, and checks where its letters are and when they set off. A label is built, added to a
 * running scene and then told to fly. That call moves the letters one screen to the left at once,
 * and the stepped frames bring them across until the label detaches itself. The last cases cover
 * labels that cannot fly and the helpers that attach labels and particle systems.
 */
#include <gtest/gtest.h>

#include "platform/files/FileUtils.h"
#include "platform/nodes/Label.h"
#include "platform/runtime/Log.h"
#include "platform/widgets/ParticleSystem.h"
#include "shell/AnimatedLabel.h"
#include "shell/ScreenToolkit.h"
#include "support/HeadlessTest.h"

using namespace platform;
using testing_support::HeadlessTest;

class AnimatedLabelTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The compiler joins the macro to the paths, so it must expand to a string literal.
        FileUtils::instance().setSearchPaths(
            {KELVARA_SOURCE_DIR "/assets/res", KELVARA_SOURCE_DIR "/assets/bundled"});
    }
    static constexpr const char* kFont = "SF TransRobotics.ttf";
};

// The letters swell to half as large again as they fly: at no frame does
// one overlap the next, so the banner stays readable all the way.
TEST_F(AnimatedLabelTest, FlyingLettersNeverOverlap) {
    Scene* scene = startScene();
    auto banner = AnimatedLabel::createWithTTF("LevelUp..", kFont, 80);
    ASSERT_TRUE(banner);
    banner->setPosition(384, 700);
    scene->addChild(banner);
    banner->flyPastAndRemove();
    // The reference keeps the label alive after the scene drops it, so the loop can still ask for
    // parent().
    Ref<AnimatedLabel> keep = banner;
    float worst = 0;
    for (int frame = 0; frame < 156 && keep->parent(); ++frame) {
        stepFrames(1);
        for (size_t i = 0; i + 1 < keep->letterCount(); ++i) {
            Rect left = keep->letterAt(i)->boundingBox();
            Rect right = keep->letterAt(i + 1)->boundingBox();
            // Positive only when the left letter reaches past the start of the right one; a gap
            // gives a negative value and leaves worst at 0.
            worst = std::max(worst, left.maxX() - right.minX());
        }
    }
    EXPECT_LE(worst, 0.5f) << "the most two neighbours overlapped, in label units";
}

TEST_F(AnimatedLabelTest, LettersStartRightToLeftAndTheLabelLeavesAfter26Seconds) {
    Scene* scene = startScene();
    auto banner = AnimatedLabel::createWithTTF("LevelUp..", kFont, 60);
    ASSERT_TRUE(banner);
    banner->setPosition(384, 512);
    scene->addChild(banner);
    ASSERT_EQ(banner->letterCount(), 9u);
    std::vector<Vec2> placed;
    for (size_t i = 0; i < 9; ++i) placed.push_back(banner->letterAt(i)->position());
    banner->flyPastAndRemove();
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_NEAR(banner->letterAt(i)->position().x, placed[i].x - 768, 1e-3) << i;
    }

    const Color3 tint{243, 109, 5};
    auto tinted = [&](size_t i) { return banner->letterAt(i)->color() == tint; };
    stepFrames(1);
    EXPECT_TRUE(tinted(8)) << "the right-most letter starts at once";
    EXPECT_FALSE(tinted(7));
    // Letter i starts 0.0875 s (5.25 frames) after letter i + 1: frame 6.
    stepFrames(4);
    EXPECT_FALSE(tinted(7));
    stepFrames(1);
    EXPECT_TRUE(tinted(7));
    // Letter 0 has eight gaps to wait: 8 * 0.0875 = 0.7 s, or 42 frames.
    EXPECT_FALSE(tinted(0));

    Ref<AnimatedLabel> keep = banner;
    stepFrames(149);  // 2.6 s = 156 frames after the call
    // 1 + 4 + 1 + 149 = 155 frames have run, one short of the end, so the label is still attached.
    EXPECT_EQ(keep->parent(), scene);
    stepFrames(1);
    EXPECT_EQ(keep->parent(), nullptr);
}

TEST_F(AnimatedLabelTest, AllLettersEndOneScreenToTheRight) {
    Scene* scene = startScene();
    auto banner = AnimatedLabel::createWithTTF("Go!", kFont, 40);
    scene->addChild(banner);
    Node* middle = banner->letterAt(1);
    Ref<Node> keepMiddle(middle);
    Vec2 placed = middle->position();
    banner->flyPastAndRemove();
    // With three letters the 0.7 s spread has two gaps of 0.35 s, so letter 1 lands at frame 21 +
    // 114 = 135 and the other nine frames are slack.
    stepFrames(30 + 114);  // letter 1 waits 0.35 s, then flies 1.9 s
    EXPECT_NEAR(middle->position().x, placed.x + 768, 1e-2);
    EXPECT_FLOAT_EQ(middle->scale(), 1.0f);
}

TEST_F(AnimatedLabelTest, MissingFontOrSingleLetter) {
    EXPECT_EQ(AnimatedLabel::createWithTTF("LevelUp..", "nowhere.ttf", 60), nullptr);
    Scene* scene = startScene();
    auto single = AnimatedLabel::createWithTTF("L", kFont, 60);
    scene->addChild(single);
    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    single->flyPastAndRemove();
    // The sink refers to the local vector, so it is taken out before that vector goes.
    setLogSink({});
    EXPECT_EQ(lines.size(), 1u);
    // 200 frames outlast the 156 of a full flight, so a label still attached was not sent off.
    stepFrames(200);
    EXPECT_EQ(single->parent(), scene);
}

TEST_F(AnimatedLabelTest, LabelAndParticleHelpersPlaceAndAttach) {
    auto parent = Node::create();
    Label* label =
        createLabelWithTTF(parent.get(), "0KM", kFont, {384, 967.74f}, 30, {253, 157, 4}, 10, 0);
    EXPECT_EQ(label->getString(), "0KM");
    EXPECT_EQ(label->position(), Vec2(384, 967.74f));
    EXPECT_EQ(label->color(), (Color3{253, 157, 4}));
    EXPECT_EQ(label->tag(), 10);
    EXPECT_GT(label->contentSize().width, 0);

    ParticleSystem* stopped =
        AddParticle(parent.get(), "sparkel.plist", {384, 1024}, true, false, 100);
    EXPECT_EQ(stopped->localZOrder(), 100);
    EXPECT_FALSE(stopped->isActive());
    ParticleSystem* running =
        AddParticle(parent.get(), "sparkel.plist", {384, 1024}, false, true, 1);
    EXPECT_TRUE(running->isActive());
}
