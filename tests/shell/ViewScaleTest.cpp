/*
 * Checks how NativeInterface::ScaleView applies the global scaleRatio to the running scene. The
 * ratio is set first and the call then stores it and starts a half-second action, but without a
 * scene or a change of ratio it does neither.
 */
#include <gtest/gtest.h>

#include "platform/storage/UserDefault.h"
#include "shell/Globals.h"
#include "shell/NativeInterface.h"
#include "support/HeadlessTest.h"
#include "support/TemporaryStore.h"

using namespace platform;
using testing_support::HeadlessTest;

class ViewScaleTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(store_.open());
        resetGlobals();
    }
    void TearDown() override {
        store_.erase();
        resetGlobals();
        HeadlessTest::TearDown();
    }
    testing_support::TemporaryStore store_{"kelvara-scale"};
};

TEST_F(ViewScaleTest, WithoutARunningSceneNothingHappens) {
    scaleRatio = 0.9f;
    NativeInterface::ScaleView();
    // The default of -1 is returned for a missing key, so it proves that nothing was written.
    EXPECT_EQ(UserDefault::instance().getFloatForKey("ScaleRatio", -1), -1);
}

TEST_F(ViewScaleTest, SameRatioChangesNothing) {
    Scene* scene = startScene();
    scaleRatio = 1.0f;
    NativeInterface::ScaleView();
    EXPECT_EQ(scene->numberOfRunningActions(), 0u);
    EXPECT_EQ(UserDefault::instance().getFloatForKey("ScaleRatio", -1), -1) << "not written";
}

TEST_F(ViewScaleTest, SceneShrinksTowardsItsTopEdgeOverHalfASecond) {
    Scene* scene = startScene();
    scaleRatio = 0.9f;
    NativeInterface::ScaleView();
    EXPECT_EQ(UserDefault::instance().getFloatForKey("ScaleRatio"), 0.9f);
    // With the anchor on the top edge, scaling pulls up the bottom and leaves the top in place.
    EXPECT_EQ(scene->anchorPoint(), Vec2(0.5f, 1.0f));
    stepFrames(15);
    EXPECT_GT(scene->scaleY(), 0.9f);
    stepFrames(15);
    EXPECT_FLOAT_EQ(scene->scaleY(), 0.9f);
    EXPECT_EQ(scene->scaleX(), 1.0f);
    // The top edge stays where it was.
    EXPECT_NEAR(scene->convertToWorldSpace({0, 1024}).y, 1024, 1e-3);
    // At 0.9 a height of 1024 loses a tenth, so the bottom rises by 102.4.
    EXPECT_NEAR(scene->convertToWorldSpace({0, 0}).y, 1024 * 0.1f, 1e-2);
}
