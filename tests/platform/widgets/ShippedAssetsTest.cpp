// The game's own reward box and sparkle emitter load as the widgets read
// them: every part found, both box animations there, nothing broken.

#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "platform/files/FileUtils.h"
#include "platform/widgets/ParticleSystem.h"
#include "platform/widgets/SkeletonNode.h"

namespace widgets_test {
namespace {

using namespace platform;

class ShippedAssetsTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        FileUtils::instance().setSearchPaths({KELVARA_SOURCE_DIR "/assets/res"});
        scene_ = startScene();
    }
    Scene* scene_ = nullptr;
};

TEST_F(ShippedAssetsTest, TheRewardBoxPlaysItsTwoAnimations) {
    LogCapture log;
    auto box = SkeletonNode::createWithFile("box.json", "box.atlas");
    ASSERT_FALSE(box->isEmpty());
    for (const std::string& line : log.lines) {
        // Only the additive glow of the rays is drawn plainly.
        EXPECT_NE(line.find("skipped additive blending"), std::string::npos) << line;
    }
    scene_->addChild(box);
    ASSERT_TRUE(box->setAnimation(0, "animation", false));
    box->setToSetupPose();
    ASSERT_TRUE(box->addAnimation(0, "animation2", true));
    float first = box->data()->findAnimation("animation")->duration;
    stepFrames(static_cast<int>(first * 60) + 30);
    EXPECT_EQ(box->currentAnimation(0), "animation2");
}

TEST_F(ShippedAssetsTest, TheSparkleEmitterFindsItsPicture) {
    LogCapture log;
    auto sparkle = ParticleSystem::create("sparkel.plist");
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(sparkle->isActive());
    EXPECT_FALSE(sparkle->definition().texturePath.empty());
    scene_->addChild(sparkle);
    stepFrames(60);
    EXPECT_GT(sparkle->particleCount(), 0);
}

}  // namespace
}  // namespace widgets_test
