// The authored segments against their figures: objects, coins, bricks and
// rows, every wiper with its base, every random pickup, the y extent, the
// authored order; and the style that keeps them playable: bricks on the
// lanes with an open lane in every row, coins in short lines, rows evenly
// spaced, and a way through past every wiper.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gameplay/ObjectKind.h"
#include "gameplay/TrackSegments.h"

namespace {

struct Wiper {
    int kind;
    float y;
    float armX;
};

struct Figures {
    int number;
    int objects;
    int coins;
    int bricks;
    int rows;
    int rowsOfTwo;
    std::vector<Wiper> wipers;
    std::vector<std::pair<float, float>> pickups;
    float yMin;
    float yMax;
    // The spacing of brick rows: every gap in [gapMin, gapMax], except one
    // gap of twice the spacing where `oneDoubleGap` is set.
    float gapMin;
    float gapMax;
    bool oneDoubleGap;
};

const Figures kFigures[] = {
    {1, 70, 52, 15, 14, 1, {{2, 3027.5, -390}}, {{206.5, 3794.5}}, 253.5, 5836.5, 378, 380, true},
    {2, 55, 37, 15, 14, 1, {{3, 1131.5, 1159}}, {{385.5, 3240.5}}, 71.5, 5836.5, 378, 380, true},
    {3, 47, 30, 14, 14, 0, {{2, 5300.5, -390}}, {{559.5, 1949.5}}, 376, 5565, 344, 593, false},
    {4, 48, 32, 13, 13, 0, {{3, 4377.5, 1160}}, {{380.5, 2298.5}}, 143.5, 5674.5, 344, 593, false},
    {5, 55, 34, 18, 14, 4, {{2, 2726.5, -390}}, {{564.5, 4626.5}}, 143.5, 5888.5, 344, 593, false},
    {6, 76, 53, 20, 14, 6, {{2, 4367.5, -390}}, {{204.5, 2995.5}}, 152.5, 5763.5, 399, 400, false},
    {7,
     51,
     33,
     12,
     12,
     0,
     {{16, 2365.5, -390}, {3, 5240.5, 1159}},
     {{385.5, 5502.5}, {392.5, 2807.5}},
     104.5,
     5901.5,
     442,
     443,
     false},
    {8,
     58,
     37,
     15,
     12,
     3,
     {{17, 4220.5, 1159}, {2, 2019.5, -390}},
     {{383.5, 5475.5}, {383.5, 2380.5}},
     104.5,
     5901.5,
     442,
     443,
     false},
    {9,
     53,
     31,
     16,
     13,
     3,
     {{16, 5049.5, -390}, {3, 1923.5, 1159}},
     {{380.5, 5468.5}, {204.5, 3234.5}},
     104.5,
     5964.5,
     442,
     443,
     false},
    {10,
     57,
     30,
     16,
     13,
     3,
     {{17, 5365.5, 1159}, {16, 2461.5, -390}, {3, 943.5, 1159}, {2, 4038.5, -390}},
     {{559.5, 5556.5}, {380.5, 4230.5}, {383.5, 1885.5}},
     104.5,
     5888.5,
     442,
     443,
     false},
    {11,
     53,
     29,
     15,
     12,
     3,
     {{17, 401.5, 1159}, {3, 5018.5, 1159}, {2, 2712.5, -390}},
     {{559.5, 5018.5}, {204.5, 2999.5}, {383.5, 1885.5}},
     104.5,
     5682,
     442,
     443,
     false},
    {12,
     56,
     26,
     18,
     13,
     5,
     {{17, 4038.5, 1159}, {16, 501.5, -390}, {3, 2223.5, 1159}, {2, 5683.5, -390}},
     {{204.5, 5549.5}, {380.5, 4217.5}, {380.5, 2896.5}, {383.5, 1121.5}},
     104.5,
     5931.5,
     442,
     443,
     false},
};

constexpr float kLanes[3] = {204, 384, 564};

int laneOf(float x) {
    int best = 0;
    for (int lane = 1; lane < 3; ++lane) {
        if (std::abs(kLanes[lane] - x) < std::abs(kLanes[best] - x)) best = lane;
    }
    return best;
}

bool isWiper(int kind) {
    return kind == 2 || kind == 3 || kind == 16 || kind == 17;
}

// Place in the authored order: pickups, pull wipers, push wipers (a base
// goes with its wiper), coins, bricks.
int orderRank(const TrackPlacement& p) {
    if (p.isRandomPickup()) return 0;
    if (p.kind == 16 || p.kind == 17) return 1;
    if (p.kind == 2 || p.kind == 3) return 2;
    if (p.kind == ObjectKind::kCoin) return 4;
    if (p.kind == ObjectKind::kBrick) return 5;
    return -1;
}

// Brick rows by y, each with the lanes its bricks block.
std::map<float, std::vector<float>> brickRows(std::span<const TrackPlacement> segment) {
    std::map<float, std::vector<float>> rows;
    for (const TrackPlacement& p : segment) {
        if (p.kind == ObjectKind::kBrick) rows[p.y].push_back(p.x);
    }
    return rows;
}

class SegmentTest : public ::testing::TestWithParam<Figures> {};

}  // namespace

TEST_P(SegmentTest, MatchesItsFigures) {
    const Figures& f = GetParam();
    auto segment = trackSegment(f.number);
    ASSERT_EQ(static_cast<int>(segment.size()), f.objects);

    int coins = 0, bricks = 0;
    float yMin = 1e9f, yMax = -1e9f;
    std::vector<std::pair<float, float>> pickups;
    std::vector<Wiper> wipers;
    for (size_t i = 0; i < segment.size(); ++i) {
        const TrackPlacement& p = segment[i];
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
        coins += p.kind == ObjectKind::kCoin;
        bricks += p.kind == ObjectKind::kBrick;
        if (p.isRandomPickup()) pickups.emplace_back(p.x, p.y);
        if (!isWiper(p.kind)) continue;
        wipers.push_back({p.kind, p.y, p.x});
        std::string arm = p.kind == 2    ? "wiper_2.png"
                          : p.kind == 3  ? "wiper_3.png"
                          : p.kind == 16 ? "pull_2.png"
                                         : "pull_3.png";
        EXPECT_EQ(p.picture, arm);
        ASSERT_LT(i + 1, segment.size());
        const TrackPlacement& base = segment[i + 1];
        EXPECT_EQ(base.kind, ObjectKind::kWiperBase);
        EXPECT_EQ(base.picture, std::string(p.kind >= 16 ? "pull_1.png" : "wiper_1.png"));
        EXPECT_EQ(base.y, p.y);
        EXPECT_EQ(base.x, p.x < 0 ? 55.5f : p.x == 1160 ? 714.5f : 709.5f);
    }
    EXPECT_EQ(coins, f.coins);
    EXPECT_EQ(bricks, f.bricks);
    EXPECT_EQ(yMin, f.yMin);
    EXPECT_EQ(yMax, f.yMax);
    EXPECT_EQ(pickups, f.pickups);
    ASSERT_EQ(wipers.size(), f.wipers.size());
    for (size_t i = 0; i < wipers.size(); ++i) {
        EXPECT_EQ(wipers[i].kind, f.wipers[i].kind) << i;
        EXPECT_EQ(wipers[i].y, f.wipers[i].y) << i;
        EXPECT_EQ(wipers[i].armX, f.wipers[i].armX) << i;
    }

    auto rows = brickRows(segment);
    EXPECT_EQ(static_cast<int>(rows.size()), f.rows);
    int twos = 0;
    for (const auto& [y, xs] : rows) twos += xs.size() == 2;
    EXPECT_EQ(twos, f.rowsOfTwo);
}

TEST_P(SegmentTest, ListsItsPlacementsInTheAuthoredOrder) {
    int rank = 0;
    for (const TrackPlacement& p : trackSegment(GetParam().number)) {
        if (p.kind == ObjectKind::kWiperBase) continue;
        int next = orderRank(p);
        ASSERT_GE(next, rank) << p.kind << " at " << p.y;
        rank = next;
    }
}

TEST_P(SegmentTest, LeavesAnOpenLaneInEveryBrickRowWithBricksOnTheLanes) {
    const std::set<float> brickXs = {204, 384, 564, 206, 380, 389, 568};
    for (const auto& [y, xs] : brickRows(trackSegment(GetParam().number))) {
        SCOPED_TRACE(y);
        ASSERT_LE(xs.size(), 2u);
        std::set<int> blocked;
        for (float x : xs) {
            EXPECT_TRUE(brickXs.count(x)) << x;
            blocked.insert(laneOf(x));
        }
        EXPECT_EQ(blocked.size(), xs.size()) << "two bricks in one lane";
    }
}

TEST_P(SegmentTest, SpacesItsBrickRowsEvenly) {
    const Figures& f = GetParam();
    auto rows = brickRows(trackSegment(f.number));
    int doubles = 0;
    float previous = -1;
    for (const auto& [y, xs] : rows) {
        if (previous >= 0) {
            float gap = y - previous;
            bool doubled = f.oneDoubleGap && gap >= 2 * f.gapMin && gap <= 2 * f.gapMax;
            doubles += doubled;
            EXPECT_TRUE(doubled || (gap >= f.gapMin && gap <= f.gapMax)) << previous << " " << y;
        }
        previous = y;
    }
    EXPECT_EQ(doubles, f.oneDoubleGap ? 1 : 0);
}

TEST_P(SegmentTest, LaysAuthoredCoinsInLinesOfThreeToFiveNearOneLane) {
    const Figures& f = GetParam();
    std::vector<const TrackPlacement*> coins;
    for (const TrackPlacement& p : trackSegment(f.number)) {
        if (p.kind != ObjectKind::kCoin) continue;
        coins.push_back(&p);
        // Taken from its own lane only.
        EXPECT_LE(std::abs(p.x - kLanes[laneOf(p.x)]), 57.5f) << p.x << ", " << p.y;
    }
    if (f.number == 1) return;  // the given segment has a pair and a zigzag of its own
    size_t start = 0;
    for (size_t i = 1; i <= coins.size(); ++i) {
        bool continues = i < coins.size() && coins[i]->y - coins[i - 1]->y >= 93 &&
                         coins[i]->y - coins[i - 1]->y <= 96 &&
                         std::abs(coins[i]->x - coins[i - 1]->x) <= 30;
        if (continues) continue;
        size_t length = i - start;
        EXPECT_TRUE(length >= 3 && length <= 5)
            << "a line of " << length << " from " << coins[start]->y;
        start = i;
    }
}

// From any lane at the segment's start there is a way through: between two
// events there is room for as many lane changes as the distance allows at the
// tier's top speed, a brick row stops its lanes, and a wiper shoves the
// character from the lanes it reaches into a lane that must be free of
// bricks nearby.
TEST_P(SegmentTest, CanBeRunThroughFromAnyLane) {
    const Figures& f = GetParam();
    auto segment = trackSegment(f.number);
    auto rows = brickRows(segment);
    const float changeCost = f.number <= 6 ? 60 : f.number <= 9 ? 65 : 100;
    struct Event {
        float y;
        int wiper;  // 0 for a brick row
        std::set<int> blocked;
    };
    std::vector<Event> events;
    for (const auto& [y, xs] : rows) {
        std::set<int> blocked;
        for (float x : xs) blocked.insert(laneOf(x));
        events.push_back({y, 0, blocked});
    }
    for (const TrackPlacement& p : segment) {
        if (isWiper(p.kind)) events.push_back({p.y, p.kind, {}});
    }
    std::sort(events.begin(), events.end(),
              [](const Event& a, const Event& b) { return a.y < b.y; });
    auto brickNear = [&](int lane, float y, float reach) {
        for (const auto& [rowY, xs] : rows) {
            for (float x : xs) {
                if (std::abs(rowY - y) < reach && laneOf(x) == lane) return true;
            }
        }
        return false;
    };
    // Wipers 2 and 17 reach lanes 0 and 1 and shove right; 3 and 16 reach
    // lanes 1 and 2 and shove left.
    auto shoveFrom = [](int kind, int lane) {
        bool right = kind == 2 || kind == 17;
        if (right && lane < 2) return lane + 1;
        if (!right && lane > 0) return lane - 1;
        return lane;
    };
    for (int start = 0; start < 3; ++start) {
        std::set<int> reach = {start};
        float previousY = -400, previousZone = 0;
        for (const Event& e : events) {
            float zone = e.wiper ? 90 : 100;
            int steps =
                std::max(0, static_cast<int>((e.y - previousY - previousZone - zone) / changeCost));
            std::set<int> next;
            for (int lane = 0; lane < 3; ++lane) {
                for (int from : reach) {
                    if (std::abs(lane - from) <= steps) next.insert(lane);
                }
            }
            reach.clear();
            for (int lane : next) {
                if (!e.wiper) {
                    if (!e.blocked.count(lane)) reach.insert(lane);
                    continue;
                }
                int to = shoveFrom(e.wiper, lane);
                if (!brickNear(to, e.y, 200) && !brickNear(lane, e.y, 100)) reach.insert(to);
            }
            ASSERT_FALSE(reach.empty()) << "stuck at " << e.y << " starting in lane " << start;
            previousY = e.y;
            previousZone = zone;
        }
    }
}

// A run starts in the first segment with the character in the middle lane
// at y 300: no brick so close there that it could not get away.
TEST_P(SegmentTest, LetsARunStartInTheMiddleLane) {
    if (GetParam().number > 6) return;  // never the first segment
    for (const auto& [y, xs] : brickRows(trackSegment(GetParam().number))) {
        for (float x : xs) EXPECT_FALSE(y < 500 && laneOf(x) == 1) << x << ", " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(All, SegmentTest, ::testing::ValuesIn(kFigures), [](const auto& info) {
    return "Segment" + std::to_string(info.param.number);
});

TEST(TrackSegments, OnlyNumbersOneToTwelveHoldASegment) {
    EXPECT_TRUE(trackSegment(0).empty());
    EXPECT_TRUE(trackSegment(13).empty());
    EXPECT_TRUE(trackSegment(-1).empty());
    for (int n = 1; n <= kTrackSegmentCount; ++n) EXPECT_FALSE(trackSegment(n).empty()) << n;
}
