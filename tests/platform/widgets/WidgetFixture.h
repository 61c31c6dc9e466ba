#pragma once
// What the widget tests share: resource files written into the test's own
// search folder, captured log lines, a renderer that records what nodes
// draw, and an offscreen target for the few checks where pixels matter.

#include <memory>
#include <string>
#include <vector>

#include "platform/render/OffscreenRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Log.h"
#include "support/HeadlessTest.h"

namespace widgets_test {

// Every log line written while it exists.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    std::vector<std::string> lines;
};

// Keeps the triangles and clips of the last frame.
class RecordingRenderer : public platform::Renderer {
  public:
    struct Batch {
        const platform::Picture* picture;
        std::vector<platform::Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Batch> batches;
    std::vector<platform::Rect> clips;
    // "draw", "push" and "pop" in the order they happened.
    std::vector<std::string> events;

    void drawTriangles(const platform::Picture* picture,
                       const std::vector<platform::Vertex>& vertices,
                       const std::vector<int>& indices) override;
    void pushClip(platform::Rect worldRect) override;
    void popClip() override;

  protected:
    void beginFrame() override;
    void endFrame() override {}
};

struct Fill {
    int x, y, width, height;  // pixels, y down
    platform::Color4 color;
};

class WidgetTest : public testing_support::HeadlessTest {
  protected:
    void TearDown() override;

    std::string resourceFolder() const;
    // Writes `contents` under the resource folder (folders are made) and
    // returns `name`.
    std::string writeFile(const std::string& name, const std::string& contents);
    // A transparent picture with the given rectangles painted on it.
    std::string makePicture(const std::string& name, int width, int height,
                            const std::vector<Fill>& fills);
    using HeadlessTest::makePicture;

    RecordingRenderer& recordDrawing();
    platform::OffscreenRenderer& drawOffscreen();
    // The offscreen pixel under a design point.
    platform::Color4 pixelAt(platform::Vec2 designPoint) const;

  private:
    std::unique_ptr<platform::Renderer> renderer_;
};

}  // namespace widgets_test
