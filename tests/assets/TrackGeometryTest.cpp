// The track works with the pictures as they are: every physics body of the
// run is a box (the coin a circle) of its picture's size, so the sizes read
// from the files decide whether wipers reach, bricks block and coins are
// taken. The reasoning behind each number is in assets/README.md.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "AssetFiles.h"

using namespace assets_test;

namespace {

constexpr double kLanes[3] = {204, 384, 564};
constexpr double kLaneMove = 180;
constexpr double kCharacterY = 300;  // design y; the character stands at scaled (384, 300)
constexpr double kFrame = 1.0 / 60;
constexpr double kSubStep = 0.00625;
constexpr double kFastestScroll = 120 / 0.11;  // units per second from stage 10 on
constexpr double kImpulse = 200000;
constexpr double kDefaultDensity = 0.1;
constexpr double kTallestVisibleHeight = 1792;  // a 9:21 phone window

struct Box {
    double x, y, width, height;  // centre and size
};

bool overlap(const Box& a, const Box& b) {
    return std::abs(a.x - b.x) < (a.width + b.width) / 2 &&
           std::abs(a.y - b.y) < (a.height + b.height) / 2;
}

bool circleMeetsBox(double cx, double cy, double radius, const Box& box) {
    double nearestX = std::clamp(cx, box.x - box.width / 2, box.x + box.width / 2);
    double nearestY = std::clamp(cy, box.y - box.height / 2, box.y + box.height / 2);
    return std::hypot(cx - nearestX, cy - nearestY) < radius;
}

Box sized(const std::string& picture, double x, double y) {
    PictureSize size = resPictureSize(picture);
    return {x, y, double(size.width), double(size.height)};
}

Box characterIn(int lane) {
    return sized("char_1.png", kLanes[lane], kCharacterY);
}

}  // namespace

TEST(TrackGeometry, CharacterIsNarrowerThanALaneMove) {
    Box character = characterIn(1);
    EXPECT_LT(character.width, kLaneMove);
    // The booster icons at x 14.299 .. 90.701 on it sit symmetric about its middle.
    EXPECT_DOUBLE_EQ(character.width / 2, (14.299 + 90.701) / 2);
}

// A wiper is triggered when its row reaches the character's top edge; the
// arm then moves (a push) or darts out (a pull) while the track keeps
// scrolling, at worst at the fastest speed, plus one frame of lateness.
TEST(TrackGeometry, WiperArmsReachTheLaneTheyAreAimedAtAndNoOther) {
    struct Case {
        const char* arm;
        double armX;
        int lane;
        double move;         // the frame update's move for that lane
        double moveSeconds;  // how long the arm takes to get there
        bool meets;
    };
    const Case cases[] = {
        {"wiper_2.png", -390, 0, +100, 0.05, true},
        {"wiper_2.png", -390, 1, +280, 0.05, true},
        {"wiper_2.png", -390, 2, 0, 0, false},
        {"wiper_2.png", -390, 0, 0, 0, false},  // passing its row untriggered
        {"wiper_3.png", 1159, 2, -100, 0.05, true},
        {"wiper_3.png", 1159, 1, -280, 0.05, true},
        {"wiper_3.png", 1159, 0, 0, 0, false},
        {"wiper_3.png", 1159, 2, 0, 0, false},
        {"wiper_3.png", 1160, 2, -100, 0.05, true},  // segment 4 places it one unit out
        {"wiper_3.png", 1160, 1, -280, 0.05, true},
        {"pull_2.png", -390, 1, +250, 0.1, true},
        {"pull_2.png", -390, 2, +500, 0.1, true},
        {"pull_2.png", -390, 0, 0, 0, false},
        {"pull_3.png", 1159, 0, -500, 0.1, true},
        {"pull_3.png", 1159, 1, -250, 0.1, true},
        {"pull_3.png", 1159, 2, 0, 0, false},
    };
    for (const Case& c : cases) {
        Box character = characterIn(c.lane);
        double top = character.y + character.height / 2;
        double lateness = c.moveSeconds > 0 ? c.moveSeconds + kFrame : 0;
        Box arm = sized(c.arm, c.armX + c.move, top - kFastestScroll * lateness);
        EXPECT_EQ(overlap(arm, character), c.meets) << c.arm << " at x " << c.armX << " moved "
                                                    << c.move << ", character in lane " << c.lane;
    }
}

TEST(TrackGeometry, BrickFillsItsLaneAndLeavesTheNeighboursFree) {
    struct Case {
        double brickX;
        int lane;
        bool blocks;
    };
    const Case cases[] = {
        {204, 0, true},  {204, 1, false}, {206, 0, true},  {206, 1, false}, {380, 1, true},
        {380, 0, false}, {380, 2, false}, {384, 1, true},  {384, 0, false}, {384, 2, false},
        {389, 1, true},  {389, 0, false}, {389, 2, false}, {564, 2, true},  {564, 1, false},
        {568, 2, true},  {568, 1, false},
    };
    for (const Case& c : cases) {
        Box character = characterIn(c.lane);
        Box brick = sized("obstacle.png", c.brickX, character.y);
        EXPECT_EQ(overlap(brick, character), c.blocks)
            << "brick at x " << c.brickX << ", character in lane " << c.lane;
    }
}

TEST(TrackGeometry, CoinsAndPickupsAreTakenInTheirOwnLaneOnly) {
    struct Case {
        const char* picture;
        double x;
        int lane;
        bool taken;
    };
    // Coin lines run up to 57.5 off a lane centre (147.5 .. 260.5 around 204);
    // pickups lie within 5 of one.
    const Case cases[] = {
        {"coin.png", 204.5, 0, true},        {"coin.png", 147.5, 0, true},
        {"coin.png", 260.5, 0, true},        {"coin.png", 260.5, 1, false},
        {"coin.png", 327.5, 1, true},        {"coin.png", 327.5, 0, false},
        {"coin.png", 441.5, 1, true},        {"coin.png", 441.5, 2, false},
        {"coin.png", 507.5, 2, true},        {"coin.png", 507.5, 1, false},
        {"coin.png", 621.5, 2, true},        {"coin.png", 564.5, 1, false},
        {"game_magnet.png", 206.5, 0, true}, {"game_magnet.png", 206.5, 1, false},
        {"game_slowmo.png", 385.5, 1, true}, {"game_slowmo.png", 385.5, 0, false},
        {"game_bullet.png", 559.5, 2, true}, {"game_bullet.png", 559.5, 1, false},
        {"game_shield.png", 380.5, 1, true}, {"game_shield.png", 380.5, 2, false},
    };
    for (const Case& c : cases) {
        Box character = characterIn(c.lane);
        Box object = sized(c.picture, c.x, character.y);
        bool meets = std::string(c.picture) == "coin.png"
                         ? circleMeetsBox(object.x, object.y, object.width / 2, character)
                         : overlap(object, character);
        EXPECT_EQ(meets, c.taken) << c.picture << " at x " << c.x << ", lane " << c.lane;
    }
}

// Mass is the default density times the box's area; the impulse is fixed.
TEST(TrackGeometry, BulletIsFastYetCannotTunnelThroughABrickOrAnArm) {
    Box bullet = sized("bullet.png", 0, 0);
    double speed = kImpulse / (kDefaultDensity * bullet.width * bullet.height);
    EXPECT_GE(speed, 2000);
    EXPECT_LE(speed, 3000);
    // Within one sub-step the bullet flies on and the track may jump down by a
    // whole frame's scroll (bodies follow their nodes once per frame).
    double closing = speed * kSubStep + kFastestScroll * kFrame;
    for (const char* target : {"obstacle.png", "wiper_2.png", "pull_2.png"}) {
        EXPECT_LT(closing, sized(target, 0, 0).height + bullet.height) << target;
    }
}

TEST(TrackGeometry, LaneTileAndSideLinesSpanTheTrackAndTheMargins) {
    PictureSize tile = resPictureSize("lane_bg.png");
    EXPECT_EQ(tile.width, 3 * kLaneMove);
    double tileLeft = 384 - tile.width / 2.0;
    for (int variant : {1, 2}) {
        PictureSize right = resPictureSize("side_line_Right_" + std::to_string(variant) + ".png");
        PictureSize left = resPictureSize("side_line_Left_" + std::to_string(variant) + ".png");
        EXPECT_EQ(right.height, tile.height) << variant;
        EXPECT_EQ(left.height, tile.height) << variant;
        // Children of the tile at tile x -70 and 610: from the screen edge to the track.
        double rightCentre = tileLeft - 70;
        double leftCentre = tileLeft + 610;
        EXPECT_LE(rightCentre - right.width / 2.0, 0) << variant;
        EXPECT_GE(rightCentre + right.width / 2.0, tileLeft) << variant;
        EXPECT_LE(leftCentre - left.width / 2.0, tileLeft + tile.width) << variant;
        EXPECT_GE(leftCentre + left.width / 2.0, 768) << variant;
    }
}

// Three tile wraps advance a stage and lay the next segment 6000 (times the
// window scale) further up. It must appear above the visible top, never in
// view: the lowest placement of any segment is at local y 71.5, an object
// reaches half its height below that, and the wrap may be noticed up to one
// frame late.
TEST(TrackGeometry, EveryNewSegmentIsCreatedAboveTheVisibleTop) {
    double tileHeight = resPictureSize("lane_bg.png").height;
    double tallestHalf = 0;
    for (const char* object : {"obstacle.png", "coin.png", "game_magnet.png", "wiper_2.png",
                               "pull_2.png", "wiper_1.png", "pull_1.png"}) {
        tallestHalf = std::max(tallestHalf, resPictureSize(object).height / 2.0);
    }
    struct Window {
        const char* name;
        double visibleHeight;
        double neverSeenAbove;  // y above which nothing shows, at any rotation on 768 x 1024
    };
    const Window windows[] = {
        {"768 x 1024", 1024, 512 + std::hypot(384.0, 512.0)},
        {"1080 x 1920", 768.0 * 1920 / 1080, 768.0 * 1920 / 1080},
    };
    for (const Window& w : windows) {
        double scale = w.visibleHeight / 1024;
        for (int stage = 1; stage <= 60; ++stage) {
            double scrolled = 3 * tileHeight * stage + kFastestScroll * kFrame;
            double lowestEdge = (6000.0 * stage + 71.5) * scale - tallestHalf - scrolled;
            EXPECT_GT(lowestEdge, w.visibleHeight) << w.name << ", stage " << stage;
            EXPECT_GT(lowestEdge, w.neverSeenAbove) << w.name << ", stage " << stage;
        }
        // Two stacked tiles leave no gap: one tile alone covers the window
        // while the other wraps.
        EXPECT_GE(tileHeight, w.visibleHeight) << w.name;
    }
}

TEST(TrackGeometry, LaneZonesAreTransparentHalvesTallEnoughForTheTallestWindow) {
    for (const char* name : {"btn_left.png", "btn_right.png"}) {
        SDL_Surface* loaded = IMG_Load((resFolder() / name).c_str());
        ASSERT_NE(loaded, nullptr) << name;
        SDL_Surface* zone = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(zone->w, 384) << name;
        // Centred at raw y 512: from the bottom edge to the top of the tallest window.
        EXPECT_LE(512 - zone->h / 2.0, 0) << name;
        EXPECT_GE(512 + zone->h / 2.0, kTallestVisibleHeight) << name;
        int opaque = 0;
        const auto* pixels = static_cast<const Uint8*>(zone->pixels);
        for (int y = 0; y < zone->h; ++y) {
            for (int x = 0; x < zone->w; ++x) opaque += pixels[y * zone->pitch + x * 4 + 3] != 0;
        }
        EXPECT_EQ(opaque, 0) << name;
        SDL_FreeSurface(zone);
    }
}

// The background stands at scaled (384, 512), the middle of the visible area,
// and turns with the playfield about the playfield's centre, raw (384, 512):
// on a phone the two are apart. Every corner of the visible area must lie on
// the picture at every angle (the area and the picture are both rectangles,
// so then all of the area does).
TEST(TrackGeometry, PlayBackgroundCoversEveryWindowAtEveryAngle) {
    PictureSize background = resPictureSize("bg1.png");
    struct Window {
        const char* shape;
        double visibleHeight;  // design units; 768 wide
    };
    const Window windows[] = {
        {"3:4 tablet", 1024},
        {"9:16 phone", 768.0 * 1920 / 1080},
        {"9:19.5 phone", 768.0 * 2340 / 1080},
        {"9:21 phone", kTallestVisibleHeight},
    };
    constexpr double kPi = 3.14159265358979323846;
    for (const Window& window : windows) {
        const double centreAbovePivot = window.visibleHeight / 2 - 512;
        double worstOverhang = -1e9;
        for (int tenths = 0; tenths < 3600; ++tenths) {
            const double angle = tenths * kPi / 1800;
            for (double x : {0.0, 768.0}) {
                for (double y : {0.0, window.visibleHeight}) {
                    // The corner in the turned playfield's own axes, from the picture's centre.
                    const double dx = x - 384, dy = y - 512;
                    const double u = dx * std::cos(angle) - dy * std::sin(angle);
                    const double v = dx * std::sin(angle) + dy * std::cos(angle) - centreAbovePivot;
                    worstOverhang = std::max({worstOverhang, std::abs(u) - background.width / 2.0,
                                              std::abs(v) - background.height / 2.0});
                }
            }
        }
        EXPECT_LE(worstOverhang, 0) << window.shape << ": a corner beside the background";
    }
}
