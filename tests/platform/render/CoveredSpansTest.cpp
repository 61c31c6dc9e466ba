/*
 * Exercises CoveredSpans, which keeps the covered stretches of each pixel row and cuts them out of
 * the spans passed to subtract. A test gives the target's height with reset, adds covered boxes,
 * then compares what subtract leaves visible. The two helpers turn short lists of x ranges into
 * boxes one row high and back, so the cases can be written as plain numbers.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/render/CoveredSpans.h"

using namespace platform;

namespace {

using Pieces = std::vector<std::pair<int32_t, int32_t>>;

// Ranges are half open, as pixman boxes are: {40, 60} in row 3 becomes the box from (40, 3) to
// (60, 4) and covers pixels 40 to 59.
std::vector<pixman_box32_t> rowOf(int32_t y, const Pieces& pieces) {
    std::vector<pixman_box32_t> rows;
    for (auto [from, to] : pieces) rows.push_back({from, y, to, y + 1});
    return rows;
}

// Drops the row number, so the caller has to check y1 separately.
Pieces piecesOf(const std::vector<pixman_box32_t>& rows) {
    Pieces pieces;
    for (const pixman_box32_t& row : rows) pieces.emplace_back(row.x1, row.x2);
    return pieces;
}

TEST(CoveredSpansTest, ARowLosesWhatLaterCopiesCover) {
    struct Case {
        const char* name;
        Pieces covered;  // added one at a time, in this order
        Pieces row;
        Pieces visible;
    } cases[] = {
        {"nothing covered", {}, {{0, 100}}, {{0, 100}}},
        {"a hole in the middle", {{40, 60}}, {{0, 100}}, {{0, 40}, {60, 100}}},
        {"cut on the left", {{-10, 30}}, {{0, 100}}, {{30, 100}}},
        {"cut on the right", {{70, 200}}, {{0, 100}}, {{0, 70}}},
        {"wholly covered", {{0, 100}}, {{0, 100}}, {}},
        {"elsewhere in the row", {{200, 300}}, {{0, 100}}, {{0, 100}}},
        {"pieces that meet merge", {{0, 50}, {50, 100}}, {{0, 100}}, {}},
        {"pieces added out of order",
         {{60, 80}, {10, 20}, {15, 65}},
         {{0, 100}},
         {{0, 10}, {80, 100}}},
        {"a piece bridging two", {{10, 20}, {30, 40}, {15, 35}}, {{0, 50}}, {{0, 10}, {40, 50}}},
        {"two pieces of a row", {{20, 30}}, {{0, 25}, {50, 60}}, {{0, 20}, {50, 60}}},
        // What does not fit in a row is drawn rather than skipped.
        {"more pieces than a row keeps",
         {{0, 10}, {20, 30}, {40, 50}, {60, 70}, {80, 90}},
         {{0, 100}},
         {{10, 20}, {30, 40}, {50, 60}, {70, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoveredSpans covered;
        covered.reset(10);
        // One call per piece, so merging has to work across calls. For the pieces out of order,
        // {15, 65} overlaps both {10, 20} and {60, 80} and joins them into 10 to 80, leaving 0 to
        // 10 and 80 to 100.
        for (auto piece : c.covered) covered.add(rowOf(3, {piece}));
        std::vector<pixman_box32_t> visible;
        covered.subtract(rowOf(3, c.row), visible);
        // In the case with five separate pieces {80, 90} finds no room, so 70 to 100 comes back in
        // one piece.
        EXPECT_EQ(piecesOf(visible), c.visible);
        for (const pixman_box32_t& box : visible) EXPECT_EQ(box.y1, 3);
    }
}

TEST(CoveredSpansTest, EachRowIsCoveredOnItsOwnAndAResetUncoversAll) {
    CoveredSpans covered;
    covered.reset(4);
    // Rows outside the target are neither kept nor cut.
    covered.add({{0, 1, 50, 2}, {0, 7, 50, 8}, {0, -1, 50, 0}});
    std::vector<pixman_box32_t> visible;
    // Row 1 was covered and vanishes, while row 7 lies beyond the four rows of the target and
    // comes back whole.
    covered.subtract({{0, 0, 50, 1}, {0, 1, 50, 2}, {0, 2, 50, 3}, {0, 7, 50, 8}}, visible);
    ASSERT_EQ(visible.size(), 3u);
    EXPECT_EQ(visible[0].y1, 0);
    EXPECT_EQ(visible[1].y1, 2);
    EXPECT_EQ(visible[2].y1, 7);
    // The same height as before, so the reset must clear the rows even when their number does not
    // change.
    covered.reset(4);
    visible.clear();
    covered.subtract({{0, 1, 50, 2}}, visible);
    EXPECT_EQ(visible.size(), 1u);
}

}  // namespace
