/*
 * Holds the placements of the track as compile-time tables and hands one out by number. Small
 * constexpr helpers pair each picture with its object kind, so a table row gives just a position.
 * The tables are collected in kSegments in number order, and trackSegment turns a number counted
 * from 1 into an index there. Callers get a view of constant data, with nothing copied or
 * allocated. Within a table the order of rows is the order of creation and says nothing about
 * height on the track.
 */
#include "gameplay/TrackSegments.h"

#include "gameplay/ObjectKind.h"

namespace {

// The null picture is the mark that isRandomPickup tests; the kind of 0 is just a filler. A reader
// has to ask isRandomPickup before using either field, because WallBall::create takes its picture
// as a std::string, which must not be built from a null pointer.
constexpr TrackPlacement pickup(float x, float y) {
    return {nullptr, 0, x, y};
}
// The kind decides the physics as well as the score: for kCoin, WallBall builds a circle whose
// radius is half the picture's width, so a different picture also changes how close the character
// must come. Coins are placed one by one; a slanted row is just successive calls, such as (260.5,
// 1905.5), (232.5, 1998.5), (204.5, 2091.5) in segment 1, each 93 units higher.
constexpr TrackPlacement coin(float x, float y) {
    return {"coin.png", ObjectKind::kCoin, x, y};
}
// Bricks stand in three columns 180 units apart, at x 204, 384 and 564, a few of them 2 to 4 units
// off. A height with bricks in two columns therefore leaves one column open, and a third brick
// there would close the row.
constexpr TrackPlacement brick(float x, float y) {
    return {"obstacle.png", ObjectKind::kBrick, x, y};
}
// An arm that starts off the left side, at x -390 in every table. It needs a pushBase right after
// it at the same y, since the two are separate objects and nothing here ties them together: moving
// one means moving the other.
constexpr TrackPlacement pushFromLeft(float x, float y) {
    return {"wiper_2.png", ObjectKind::kPushFromLeft, x, y};
}
// The mirror of pushFromLeft, starting beyond the right side at x 1159 or 1160. The side is
// carried by both the picture and the kind, so swapping sides means changing the helper as well as
// x.
constexpr TrackPlacement pushFromRight(float x, float y) {
    return {"wiper_3.png", ObjectKind::kPushFromRight, x, y};
}
// The fixed-looking end of a push wiper, at x 55.5 for an arm from the left and 709.5 or 714.5 for
// one from the right. One helper serves both sides, so x alone places it.
constexpr TrackPlacement pushBase(float x, float y) {
    return {"wiper_1.png", ObjectKind::kWiperBase, x, y};
}
// Uses the same x as pushFromLeft but its own picture and kind, and is paired with pullBase
// instead of pushBase.
constexpr TrackPlacement pullFromLeft(float x, float y) {
    return {"pull_2.png", ObjectKind::kPullFromLeft, x, y};
}
// Starts at x 1159 in every table that has one, with its pullBase at 709.5.
constexpr TrackPlacement pullFromRight(float x, float y) {
    return {"pull_3.png", ObjectKind::kPullFromRight, x, y};
}
// Has the same kind as pushBase, so once created the two bases differ by picture and not by kind.
constexpr TrackPlacement pullBase(float x, float y) {
    return {"pull_1.png", ObjectKind::kWiperBase, x, y};
}

// One table a segment, one kind of placement a line.
// clang-format off
constexpr TrackPlacement kSegment1[] = {
    pickup(206.5, 3794.5),
    pushFromLeft(-390, 3027.5), pushBase(55.5, 3027.5),
    coin(260.5, 1905.5), coin(232.5, 1998.5), coin(204.5, 2091.5), coin(175.5, 2184.5),
    coin(147.5, 2277.5), coin(507.5, 1227.5), coin(536.5, 1320.5), coin(564.5, 1413.5),
    coin(593.5, 1506.5), coin(621.5, 1599.5), coin(327.5, 2962.5), coin(356.5, 3055.5),
    coin(195.5, 5644.5), coin(195.5, 5740.5), coin(195.5, 5836.5), coin(195.5, 5549.5),
    coin(564.5, 5171.5), coin(564.5, 5264.5), coin(564.5, 5357.5), coin(200.5, 253.5),
    coin(200.5, 346.5), coin(200.5, 439.5), coin(564.5, 483.5), coin(564.5, 576.5),
    coin(204.5, 865.5), coin(204.5, 958.5), coin(204.5, 1051.5), coin(381.5, 1719.5),
    coin(381.5, 1812.5), coin(381.5, 1905.5), coin(204.5, 2624.5), coin(204.5, 2717.5),
    coin(204.5, 2810.5), coin(381.5, 3525.5), coin(381.5, 3618.5), coin(381.5, 3711.5),
    coin(381.5, 3900.5), coin(381.5, 3993.5), coin(381.5, 4086.5), coin(204.5, 4503.5),
    coin(204.5, 4596.5), coin(204.5, 4689.5), coin(565.5, 4223.5), coin(565.5, 4316.5),
    coin(326.5, 5015.5), coin(441.5, 4746.5), coin(326.5, 4845.5), coin(441.5, 4922.5),
    coin(565.5, 4409.5), coin(384.5, 3148.5), coin(413.5, 3241.5), coin(441.5, 3334.5),
    brick(564, 1891), brick(564, 5680), brick(384, 5680), brick(204, 5301), brick(564, 3786),
    brick(564, 4922), brick(384, 4543), brick(204, 4165), brick(204, 3407), brick(564, 3028),
    brick(384, 2649), brick(384, 2270), brick(204, 1513), brick(564, 1134), brick(564, 376),
};

// At y 3406 bricks fill the middle and right columns, leaving the left one open. The coin diagonal
// from (147.5, 3141.5) to (260.5, 3513.5) climbs through that gap, so moving either brick into the
// left column would block the coins.
constexpr TrackPlacement kSegment2[] = {
    pickup(385.5, 3240.5),
    pushFromRight(1159, 1131.5), pushBase(709.5, 1131.5),
    coin(147.5, 3799.5), coin(175.5, 3894.5), coin(204.5, 3989.5), coin(204.5, 2825.5),
    coin(204.5, 2918.5), coin(204.5, 3011.5), coin(147.5, 3141.5), coin(175.5, 3234.5),
    coin(204.5, 3327.5), coin(232.5, 3420.5), coin(260.5, 3513.5), coin(195.5, 1599.5),
    coin(195.5, 1692.5), coin(195.5, 1785.5), coin(204.5, 5551.5), coin(204.5, 5646.5),
    coin(204.5, 5741.5), coin(204.5, 5836.5), coin(327.5, 5193.5), coin(356.5, 5289.5),
    coin(384.5, 5385.5), coin(413.5, 5481.5), coin(327.5, 71.5), coin(356.5, 167.5),
    coin(384.5, 263.5), coin(413.5, 359.5), coin(441.5, 455.5), coin(204.5, 5014.5),
    coin(175.5, 5107.5), coin(147.5, 5200.5), coin(559.5, 456.5), coin(559.5, 549.5),
    coin(559.5, 642.5), coin(564.5, 1751.5), coin(564.5, 1844.5), coin(564.5, 1937.5),
    coin(564.5, 2030.5),
    brick(204, 4543), brick(564, 3027), brick(384, 4164), brick(204, 375), brick(564, 5300),
    brick(564, 1512), brick(204, 1891), brick(564, 3785), brick(384, 3406), brick(564, 3406),
    brick(384, 2270), brick(384, 754), brick(204, 2648), brick(384, 4921), brick(384, 5679),
};

// No two bricks share a height, so two columns are open at each of them. From y 2143 to 5183 they
// follow one another every 380 units, and the last one stands at 5565.
constexpr TrackPlacement kSegment3[] = {
    pickup(559.5, 1949.5),
    pushFromLeft(-390, 5300.5), pushBase(55.5, 5300.5),
    coin(260.5, 824.5), coin(232.5, 918.5), coin(204.5, 1012.5), coin(385.5, 2494.5),
    coin(385.5, 2588.5), coin(385.5, 2682.5), coin(147.5, 2782.5), coin(175.5, 2876.5),
    coin(204.5, 2970.5), coin(232.5, 3064.5), coin(559.5, 5026.5), coin(559.5, 5119.5),
    coin(559.5, 5212.5), coin(565.5, 1232.5), coin(565.5, 1325.5), coin(565.5, 1418.5),
    coin(232.5, 4911.5), coin(204.5, 5007.5), coin(175.5, 5103.5), coin(147.5, 5199.5),
    coin(559.5, 4351.5), coin(559.5, 4447.5), coin(559.5, 4543.5), coin(384.5, 4632.5),
    coin(384.5, 4725.5), coin(384.5, 4818.5), coin(356.5, 3102.5), coin(384.5, 3198.5),
    coin(413.5, 3294.5), coin(441.5, 3390.5),
    brick(564, 4803), brick(204, 2143), brick(384, 5183), brick(204, 376), brick(204, 1150),
    brick(564, 2903), brick(204, 3283), brick(384, 5565), brick(384, 720), brick(384, 1550),
    brick(204, 4043), brick(384, 4423), brick(384, 3663), brick(204, 2523),
};

// The wiper sits slightly further right than in the other tables: 1160 less 714.5 puts arm and
// base 445.5 apart, the same as for the left-hand wipers, against 449.5 for the other right-hand
// ones. Two bricks stand at x 380, so a column can't be recognised by comparing x for equality.
constexpr TrackPlacement kSegment4[] = {
    pickup(380.5, 2298.5),
    pushFromRight(1160, 4377.5), pushBase(714.5, 4377.5),
    coin(536.5, 5486.5), coin(564.5, 5580.5), coin(593.5, 5674.5), coin(621.5, 2280.5),
    coin(593.5, 2373.5), coin(564.5, 2466.5), coin(384.5, 2962.5), coin(356.5, 3057.5),
    coin(327.5, 3152.5), coin(384.5, 143.5), coin(384.5, 236.5), coin(384.5, 329.5),
    coin(384.5, 422.5), coin(559.5, 3632.5), coin(559.5, 3725.5), coin(559.5, 3818.5),
    coin(559.5, 3911.5), coin(559.5, 4004.5), coin(564.5, 1140.5), coin(564.5, 1233.5),
    coin(564.5, 1326.5), coin(564.5, 1419.5), coin(195.5, 2920.5), coin(195.5, 3014.5),
    coin(195.5, 3108.5), coin(593.5, 2571.5), coin(564.5, 2667.5), coin(536.5, 2763.5),
    coin(260.5, 1896.5), coin(232.5, 1991.5), coin(204.5, 2086.5), coin(175.5, 2181.5),
    brick(204, 5050), brick(564, 3330), brick(384, 800), brick(204, 420), brick(564, 2980),
    brick(380, 1600), brick(384, 5450), brick(564, 4100), brick(384, 3674), brick(204, 4650),
    brick(564, 2000), brick(204, 1190), brick(380, 2593),
};

// Four heights hold two bricks each. The open column is the middle one at y 1570, the left one at
// 2350 and the right one at 2943 and 5670.
constexpr TrackPlacement kSegment5[] = {
    pickup(564.5, 4626.5),
    pushFromLeft(-390, 2726.5), pushBase(55.5, 2726.5),
    coin(384.5, 3234.5), coin(384.5, 3327.5), coin(384.5, 3420.5), coin(356.5, 4448.5),
    coin(384.5, 4541.5), coin(413.5, 4634.5), coin(441.5, 4727.5), coin(441.5, 1530.5),
    coin(413.5, 1623.5), coin(384.5, 1716.5), coin(356.5, 1809.5), coin(593.5, 1814.5),
    coin(564.5, 1908.5), coin(536.5, 2002.5), coin(564.5, 5036.5), coin(536.5, 5129.5),
    coin(507.5, 5222.5), coin(204.5, 3450.5), coin(204.5, 3544.5), coin(204.5, 3638.5),
    coin(204.5, 3732.5), coin(204.5, 3826.5), coin(507.5, 5516.5), coin(536.5, 5609.5),
    coin(564.5, 5702.5), coin(593.5, 5795.5), coin(621.5, 5888.5), coin(200.5, 3950.5),
    coin(200.5, 4043.5), coin(200.5, 4136.5), coin(195.5, 143.5), coin(195.5, 236.5),
    coin(195.5, 329.5), coin(195.5, 422.5),
    brick(384, 2943), brick(384, 2350), brick(384, 1960), brick(564, 3330), brick(564, 2350),
    brick(564, 1570), brick(384, 5280), brick(384, 3720), brick(204, 4500), brick(204, 5670),
    brick(204, 4890), brick(204, 790), brick(204, 1570), brick(204, 2943), brick(384, 1180),
    brick(384, 5670), brick(564, 400), brick(384, 4110),
};

// The table with the most bricks: 20 on 14 heights, 399 or 400 units apart from y 172 to 5366. Six
// of those heights hold two bricks, and none holds three, so a way through remains at each.
constexpr TrackPlacement kSegment6[] = {
    pickup(204.5, 2995.5),
    pushFromLeft(-390, 4367.5), pushBase(55.5, 4367.5),
    coin(381.5, 5213.5), coin(381.5, 5308.5), coin(381.5, 5403.5), coin(381.5, 5498.5),
    coin(381.5, 5593.5), coin(200.5, 152.5), coin(200.5, 245.5), coin(200.5, 338.5),
    coin(200.5, 431.5), coin(204.5, 886.5), coin(204.5, 979.5), coin(204.5, 1072.5),
    coin(385.5, 2608.5), coin(385.5, 2702.5), coin(385.5, 2796.5), coin(559.5, 1276.5),
    coin(559.5, 1369.5), coin(559.5, 1462.5), coin(536.5, 508.5), coin(564.5, 601.5),
    coin(593.5, 694.5), coin(536.5, 1878.5), coin(564.5, 1972.5), coin(593.5, 2066.5),
    coin(565.5, 3423.5), coin(565.5, 3519.5), coin(565.5, 3615.5), coin(565.5, 3711.5),
    coin(565.5, 3807.5), coin(200.5, 2079.5), coin(200.5, 2175.5), coin(200.5, 2271.5),
    coin(200.5, 2367.5), coin(385.5, 1909.5), coin(385.5, 2002.5), coin(385.5, 2095.5),
    coin(385.5, 2188.5), coin(195.5, 2598.5), coin(195.5, 2694.5), coin(195.5, 2790.5),
    coin(195.5, 2886.5), coin(356.5, 3364.5), coin(384.5, 3457.5), coin(413.5, 3550.5),
    coin(441.5, 3643.5), coin(559.5, 2882.5), coin(559.5, 2977.5), coin(559.5, 3072.5),
    coin(559.5, 3167.5), coin(621.5, 5475.5), coin(593.5, 5571.5), coin(564.5, 5667.5),
    coin(536.5, 5763.5),
    brick(204, 3768), brick(204, 1770), brick(204, 1371), brick(564, 4567), brick(384, 4966),
    brick(564, 1770), brick(564, 172), brick(564, 2569), brick(204, 3368), brick(204, 5366),
    brick(384, 4167), brick(384, 572), brick(564, 5366), brick(384, 1371), brick(204, 4567),
    brick(384, 971), brick(384, 2969), brick(204, 572), brick(564, 2170), brick(384, 3768),
};

// The first table with a pull wiper, and with two pickups. It has the fewest bricks, 12, one to a
// height, at steps of 442 or 443 units from y 484 to 5351.
constexpr TrackPlacement kSegment7[] = {
    pickup(385.5, 5502.5), pickup(392.5, 2807.5),
    pullFromLeft(-390, 2365.5), pullBase(55.5, 2365.5),
    pushFromRight(1159, 5240.5), pushBase(709.5, 5240.5),
    coin(621.5, 451.5), coin(593.5, 547.5), coin(564.5, 643.5), coin(536.5, 739.5),
    coin(564.5, 104.5), coin(564.5, 199.5), coin(564.5, 294.5), coin(232.5, 320.5),
    coin(204.5, 414.5), coin(175.5, 508.5), coin(559.5, 5515.5), coin(559.5, 5608.5),
    coin(559.5, 5701.5), coin(559.5, 5794.5), coin(559.5, 5887.5), coin(621.5, 3103.5),
    coin(593.5, 3197.5), coin(564.5, 3291.5), coin(536.5, 3385.5), coin(385.5, 5715.5),
    coin(385.5, 5808.5), coin(385.5, 5901.5), coin(565.5, 1506.5), coin(565.5, 1599.5),
    coin(565.5, 1692.5), coin(385.5, 3888.5), coin(385.5, 3982.5), coin(385.5, 4076.5),
    coin(385.5, 4170.5), coin(195.5, 2873.5), coin(195.5, 2966.5), coin(195.5, 3059.5),
    coin(195.5, 3152.5),
    brick(564, 2696), brick(204, 1811), brick(568, 1369), brick(384, 484), brick(204, 926),
    brick(204, 4024), brick(384, 3139), brick(564, 4466), brick(568, 3581), brick(384, 2254),
    brick(204, 4909), brick(204, 5351),
};

// Swaps the sides of segment 7: the pull comes from the right and the push from the left. The
// three heights with two bricks, y 1798, 2240 and 3568, all leave the right column open.
constexpr TrackPlacement kSegment8[] = {
    pickup(383.5, 5475.5), pickup(383.5, 2380.5),
    pullFromRight(1159, 4220.5), pullBase(709.5, 4220.5),
    pushFromLeft(-390, 2019.5), pushBase(55.5, 2019.5),
    coin(147.5, 5521.5), coin(175.5, 5616.5), coin(204.5, 5711.5), coin(232.5, 5806.5),
    coin(260.5, 5901.5), coin(327.5, 2559.5), coin(356.5, 2652.5), coin(384.5, 2745.5),
    coin(413.5, 2838.5), coin(441.5, 2931.5), coin(195.5, 3720.5), coin(195.5, 3813.5),
    coin(195.5, 3906.5), coin(232.5, 104.5), coin(204.5, 198.5), coin(175.5, 292.5),
    coin(147.5, 386.5), coin(175.5, 4801.5), coin(204.5, 4895.5), coin(232.5, 4989.5),
    coin(441.5, 619.5), coin(413.5, 713.5), coin(384.5, 807.5), coin(565.5, 527.5),
    coin(565.5, 620.5), coin(565.5, 713.5), coin(356.5, 3126.5), coin(384.5, 3219.5),
    coin(413.5, 3312.5), coin(441.5, 3405.5), coin(564.5, 1633.5), coin(536.5, 1728.5),
    coin(507.5, 1823.5), coin(621.5, 3496.5), coin(593.5, 3589.5), coin(564.5, 3682.5),
    coin(536.5, 3775.5),
    brick(204, 2240), brick(384, 4453), brick(204, 3568), brick(564, 1355), brick(384, 1798),
    brick(564, 4010), brick(204, 913), brick(384, 470), brick(204, 1798), brick(204, 5338),
    brick(384, 2240), brick(384, 3568), brick(384, 4895), brick(564, 3125), brick(564, 2683),
};

// At y 1702 the bricks stand left and right, and the coins at x 384.5 from y 1601.5 to 1787.5 lead
// up between them. At 3472 and 4799 the left column is the open one.
constexpr TrackPlacement kSegment9[] = {
    pickup(380.5, 5468.5), pickup(204.5, 3234.5),
    pullFromLeft(-390, 5049.5), pullBase(55.5, 5049.5),
    pushFromRight(1159, 1923.5), pushBase(709.5, 1923.5),
    coin(204.5, 849.5), coin(204.5, 942.5), coin(204.5, 1035.5), coin(559.5, 5592.5),
    coin(559.5, 5685.5), coin(559.5, 5778.5), coin(559.5, 5871.5), coin(559.5, 5964.5),
    coin(384.5, 1601.5), coin(384.5, 1694.5), coin(384.5, 1787.5), coin(327.5, 2376.5),
    coin(356.5, 2472.5), coin(384.5, 2568.5), coin(413.5, 2664.5), coin(441.5, 2760.5),
    coin(565.5, 1011.5), coin(565.5, 1106.5), coin(565.5, 1201.5), coin(565.5, 1296.5),
    coin(564.5, 104.5), coin(564.5, 197.5), coin(564.5, 290.5), coin(232.5, 3741.5),
    coin(204.5, 3834.5), coin(175.5, 3927.5), coin(147.5, 4020.5), coin(175.5, 2718.5),
    coin(204.5, 2814.5), coin(232.5, 2910.5), coin(260.5, 3006.5),
    brick(384, 3029), brick(384, 817), brick(204, 5684), brick(206, 1702), brick(206, 374),
    brick(564, 3914), brick(384, 1259), brick(204, 2587), brick(384, 4799), brick(564, 2144),
    brick(564, 5242), brick(384, 3472), brick(564, 1702), brick(564, 3472), brick(564, 4799),
    brick(384, 4357),
};

// Has one arm of each kind. Going up they come from alternate sides: push from the right at y
// 943.5, pull from the left at 2461.5, push from the left at 4038.5, pull from the right at
// 5365.5. The rows list them by kind instead.
constexpr TrackPlacement kSegment10[] = {
    pickup(559.5, 5556.5), pickup(380.5, 4230.5), pickup(383.5, 1885.5),
    pullFromRight(1159, 5365.5), pullBase(709.5, 5365.5),
    pullFromLeft(-390, 2461.5), pullBase(55.5, 2461.5),
    pushFromRight(1159, 943.5), pushBase(709.5, 943.5),
    pushFromLeft(-390, 4038.5), pushBase(55.5, 4038.5),
    coin(413.5, 4952.5), coin(384.5, 5048.5), coin(356.5, 5144.5), coin(327.5, 5240.5),
    coin(260.5, 104.5), coin(232.5, 197.5), coin(204.5, 290.5), coin(175.5, 383.5),
    coin(621.5, 2916.5), coin(593.5, 3009.5), coin(564.5, 3102.5), coin(536.5, 3195.5),
    coin(507.5, 3288.5), coin(385.5, 5484.5), coin(385.5, 5577.5), coin(385.5, 5670.5),
    coin(385.5, 5763.5), coin(204.5, 5516.5), coin(204.5, 5609.5), coin(204.5, 5702.5),
    coin(204.5, 5795.5), coin(204.5, 5888.5), coin(565.5, 1666.5), coin(565.5, 1760.5),
    coin(565.5, 1854.5), coin(565.5, 1948.5), coin(565.5, 2042.5), coin(564.5, 3577.5),
    coin(564.5, 3670.5), coin(564.5, 3763.5),
    brick(384, 3030), brick(564, 5685), brick(384, 2145), brick(384, 374), brick(204, 3915),
    brick(204, 3472), brick(384, 817), brick(564, 2145), brick(204, 4800), brick(564, 2587),
    brick(204, 1702), brick(204, 5242), brick(564, 4357), brick(564, 817), brick(204, 1260),
    brick(204, 4357),
};

// Three wipers, with no pull from the left. The first pickup shares y 5018.5 with the push arm
// from the right, so it lies level with that arm; shifting the wiper alone would separate them.
constexpr TrackPlacement kSegment11[] = {
    pickup(559.5, 5018.5), pickup(204.5, 2999.5), pickup(383.5, 1885.5),
    pullFromRight(1159, 401.5), pullBase(709.5, 401.5),
    pushFromRight(1159, 5018.5), pushBase(709.5, 5018.5),
    pushFromLeft(-390, 2712.5), pushBase(55.5, 2712.5),
    coin(559.5, 4474.5), coin(559.5, 4567.5), coin(559.5, 4660.5), coin(413.5, 1071.5),
    coin(384.5, 1164.5), coin(356.5, 1257.5), coin(327.5, 1350.5), coin(356.5, 4551.5),
    coin(384.5, 4647.5), coin(413.5, 4743.5), coin(441.5, 4839.5), coin(384.5, 104.5),
    coin(384.5, 197.5), coin(384.5, 290.5), coin(507.5, 1781.5), coin(536.5, 1876.5),
    coin(564.5, 1971.5), coin(593.5, 2066.5), coin(565.5, 3818.5), coin(565.5, 3914.5),
    coin(565.5, 4010.5), coin(565.5, 4106.5), coin(564.5, 5312.5), coin(564.5, 5407.5),
    coin(564.5, 5502.5), coin(564.5, 5597.5), coin(565.5, 3046.5), coin(565.5, 3139.5),
    coin(565.5, 3232.5),
    brick(384, 3912), brick(204, 5682), brick(564, 815), brick(384, 2142), brick(204, 2142),
    brick(204, 1257), brick(564, 4355), brick(204, 4797), brick(384, 5240), brick(564, 2585),
    brick(384, 3027), brick(204, 3470), brick(564, 1257), brick(204, 4355), brick(204, 1700),
};

// Has four pickups and one arm of each kind. Five heights hold two bricks; at y 2871 the middle
// column is the open one, and the pickup at (380.5, 2896.5) lies in it.
constexpr TrackPlacement kSegment12[] = {
    pickup(204.5, 5549.5), pickup(380.5, 4217.5), pickup(380.5, 2896.5), pickup(383.5, 1121.5),
    pullFromRight(1159, 4038.5), pullBase(709.5, 4038.5),
    pullFromLeft(-390, 501.5), pullBase(55.5, 501.5),
    pushFromRight(1159, 2223.5), pushBase(709.5, 2223.5),
    pushFromLeft(-390, 5683.5), pushBase(55.5, 5683.5),
    coin(260.5, 2458.5), coin(232.5, 2551.5), coin(204.5, 2644.5), coin(565.5, 3258.5),
    coin(565.5, 3351.5), coin(565.5, 3444.5), coin(195.5, 5745.5), coin(195.5, 5838.5),
    coin(195.5, 5931.5), coin(441.5, 4310.5), coin(413.5, 4406.5), coin(384.5, 4502.5),
    coin(232.5, 3441.5), coin(204.5, 3537.5), coin(175.5, 3633.5), coin(147.5, 3729.5),
    coin(384.5, 104.5), coin(384.5, 200.5), coin(384.5, 296.5), coin(384.5, 392.5),
    coin(564.5, 5175.5), coin(564.5, 5269.5), coin(564.5, 5363.5), coin(384.5, 1590.5),
    coin(356.5, 1685.5), coin(327.5, 1780.5),
    brick(204, 5084), brick(384, 5084), brick(564, 216), brick(384, 4641), brick(204, 4199),
    brick(204, 3314), brick(384, 5526), brick(564, 3756), brick(204, 2871), brick(564, 4641),
    brick(204, 1101), brick(384, 659), brick(568, 1544), brick(564, 2871), brick(204, 1986),
    brick(384, 3756), brick(564, 2429), brick(564, 659),
};
// clang-format on

constexpr std::span<const TrackPlacement> kSegments[kTrackSegmentCount] = {
    kSegment1, kSegment2, kSegment3, kSegment4,  kSegment5,  kSegment6,
    kSegment7, kSegment8, kSegment9, kSegment10, kSegment11, kSegment12,
};

}  // namespace

// The span views a constant array with static storage, so it stays valid for the whole run and the
// caller has nothing to free.
std::span<const TrackPlacement> trackSegment(int number) {
    // Keeps the index below in range: 0, a negative number or 13 gives an empty span, over which a
    // loop creates nothing.
    if (number < 1 || number > kTrackSegmentCount) return {};
    // Segment 12 is entry 11, so the order of kSegments decides which number a table answers to.
    return kSegments[number - 1];
}
