#pragma once
// A fixture for driving the engine without a window: a fresh director with a
// chosen window size, frame stepping, touches injected at design
// coordinates, and throw-away pictures of any size for sprites.

#include <gtest/gtest.h>

#include <string>

#include "platform/nodes/Scene.h"
#include "platform/runtime/Director.h"

namespace testing_support {

class HeadlessTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Window in pixels and the design rule the game would pick.
    void setWindow(float width, float height,
                   platform::ResolutionPolicy policy = platform::ResolutionPolicy::ExactFit,
                   platform::Size design = {768, 1024});

    // A new empty scene made the running one (one frame is stepped).
    platform::Scene* startScene();
    void stepFrames(int count);

    // Touches are queued and delivered at the start of the next frame.
    void touchDown(platform::Vec2 designPoint, int id = 0);
    void touchMove(platform::Vec2 designPoint, int id = 0);
    void touchUp(platform::Vec2 designPoint, int id = 0);
    void touchCancel(platform::Vec2 designPoint, int id = 0);
    // Down and up, each delivered in a frame of its own.
    void tap(platform::Vec2 designPoint, int id = 0);

    // Writes a plain PNG of that size into a temporary folder on the search
    // path and returns its file name.
    std::string makePicture(const std::string& name, int width, int height);

  private:
    std::string pictureFolder_;
};

}  // namespace testing_support
