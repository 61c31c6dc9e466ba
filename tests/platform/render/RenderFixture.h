#pragma once
// Draws the running scene into an offscreen target the size of the window
// and reads its pixels back at design coordinates. Pictures of any colour
// and the test font are written into the test's own resource folder.

#include <memory>
#include <string>

#include "platform/base/Color.h"
#include "platform/nodes/Node.h"
#include "platform/render/OffscreenRenderer.h"
#include "support/HeadlessTest.h"

namespace testing_support {

// The font every text test uses, copied into the resource folder.
inline constexpr const char* kTestFontSource = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class RenderTest : public HeadlessTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A window of this size, an offscreen target to match and a fresh
    // running scene.
    void useWindow(float width, float height,
                   platform::ResolutionPolicy policy = platform::ResolutionPolicy::ExactFit,
                   platform::Size design = {768, 1024});
    platform::Scene* scene() const { return scene_; }
    platform::OffscreenRenderer& renderer() const { return *renderer_; }
    void drawFrame() { stepFrames(1); }

    platform::Color4 pixelAt(platform::Vec2 designPoint) const;
    // Whether the pixel differs from the black the frame is cleared to.
    bool isPainted(platform::Vec2 designPoint) const;

    std::string makeSolidPicture(const std::string& name, int width, int height,
                                 platform::Color4 color);
    // Top-left red, top-right green, bottom-left blue, bottom-right white,
    // so that a flipped or turned picture shows.
    std::string makeQuadrantPicture(const std::string& name, int width, int height);
    // Copies the test font into the resource folder under `name`.
    std::string installFont(const std::string& name);
    std::string resourceFolder() const;

  private:
    std::unique_ptr<platform::OffscreenRenderer> renderer_;
    platform::Scene* scene_ = nullptr;
};

// Where a point given in fractions of a node's content lands in the world.
platform::Vec2 worldAt(const platform::Node& node, platform::Vec2 fraction);

// Channels within `tolerance` of each other (alpha ignored).
::testing::AssertionResult colorNear(platform::Color4 actual, platform::Color4 expected,
                                     int tolerance = 3);

inline constexpr platform::Color4 kRed{255, 0, 0, 255};
inline constexpr platform::Color4 kGreen{0, 255, 0, 255};
inline constexpr platform::Color4 kBlue{0, 0, 255, 255};
inline constexpr platform::Color4 kWhitePixel{255, 255, 255, 255};
inline constexpr platform::Color4 kBlack{0, 0, 0, 255};

}  // namespace testing_support
