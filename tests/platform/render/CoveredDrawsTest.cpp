#include <gtest/gtest.h>

#include "platform/render/CoveredDraws.h"
#include "platform/render/QuadSpans.h"
#include "platform/render/SoftwareImage.h"

using namespace platform;

namespace {

std::array<Vec2, 4> rectangle(float x1, float y1, float x2, float y2) {
    return {Vec2{x1, y1}, Vec2{x2, y1}, Vec2{x2, y2}, Vec2{x1, y2}};
}

// A diamond: the square of side 2r about (cx, cy) turned by 45 degrees.
std::array<Vec2, 4> diamond(float cx, float cy, float r) {
    return {Vec2{cx, cy - r}, Vec2{cx + r, cy}, Vec2{cx, cy + r}, Vec2{cx - r, cy}};
}

SoftwareDraw quadDraw(const SoftwareImage& image, std::array<Vec2, 4> corners,
                      pixman_box32_t bounds) {
    SoftwareDraw draw;
    draw.image = &image;
    draw.corners = corners;
    draw.bounds = bounds;
    return draw;
}

TEST(CoveredDrawsTest, ABoxIsInsideAQuadOnlyWithTheMarginToSpare) {
    struct Case {
        std::array<Vec2, 4> quad;
        pixman_box32_t box;
        bool inside;
    } cases[] = {
        {rectangle(0, 0, 100, 100), {10, 10, 90, 90}, true},
        {rectangle(0, 0, 100, 100), {0, 0, 100, 100}, false},  // no margin on the edges
        {rectangle(100, 100, 0, 0), {10, 10, 90, 90}, true},   // the other winding
        {diamond(50, 50, 50), {40, 40, 60, 60}, true},
        {diamond(50, 50, 50), {10, 10, 30, 30}, false},  // a corner the diamond cuts off
        {rectangle(0, 0, 0, 100), {0, 0, 0, 0}, false},  // no area
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quadContainsBox(c.quad, c.box, 1.0f), c.inside)
            << c.box.x1 << "," << c.box.y1 << " " << c.box.x2 << "," << c.box.y2;
    }
}

TEST(CoveredDrawsTest, OnlyLaterOpaqueUnclippedQuadsHideADraw) {
    auto opaque = SoftwareImage::solid({10, 20, 30, 255});
    auto seeThrough = SoftwareImage::solid({10, 20, 30, 128});
    const pixman_box32_t screen{0, 0, 100, 100};
    const auto whole = rectangle(-10, -10, 110, 110);
    struct Case {
        const char* name;
        const SoftwareImage* hider;
        uint8_t alpha;
        bool clipped;
        bool hidden;
    } cases[] = {
        {"opaque", opaque.get(), 255, false, true},
        {"faded", opaque.get(), 200, false, false},
        {"see-through picture", seeThrough.get(), 255, false, false},
        {"clipped", opaque.get(), 255, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SoftwareDraw> draws{quadDraw(*opaque, whole, screen),
                                        quadDraw(*c.hider, whole, screen)};
        draws[1].alpha = c.alpha;
        draws[1].clipped = c.clipped;
        bool covered = markHiddenDraws(draws, screen);
        EXPECT_EQ(draws[0].hidden, c.hidden);
        EXPECT_FALSE(draws[1].hidden);
        // The first one is opaque and unclipped, so the target is covered
        // either way.
        EXPECT_TRUE(covered);
    }
    // A draw is never hidden by one beneath it, and an empty one always is.
    std::vector<SoftwareDraw> draws{
        quadDraw(*opaque, whole, screen),
        quadDraw(*seeThrough, rectangle(10, 10, 20, 20), {10, 10, 20, 20}),
        quadDraw(*opaque, whole, {5, 5, 5, 50})};
    markHiddenDraws(draws, screen);
    EXPECT_FALSE(draws[1].hidden);
    EXPECT_TRUE(draws[2].hidden);
}

TEST(CoveredDrawsTest, ATurnedQuadsSpansHoldThePixelsWhoseCentresItCovers) {
    std::vector<pixman_box32_t> rows;
    quadRowSpans(diamond(10, 10, 4), {0, 0, 20, 20}, rows);
    ASSERT_EQ(rows.size(), 8u);  // rows 6 to 13: centres 6.5 to 13.5
    EXPECT_EQ(rows.front().y1, 6);
    // Row 6 (centre 6.5) is inside for 9.5 <= x < 10.5: the one pixel 9.
    EXPECT_EQ(rows.front().x1, 9);
    EXPECT_EQ(rows.front().x2, 10);
    // Row 9 (centre 9.5) for 6.5 <= x < 13.5: pixels 6 to 12.
    EXPECT_EQ(rows[3].y1, 9);
    EXPECT_EQ(rows[3].x1, 6);
    EXPECT_EQ(rows[3].x2, 13);
    // Limited to the bounds given.
    quadRowSpans(diamond(10, 10, 4), {8, 0, 20, 8}, rows);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].x1, 8);
}

}  // namespace
