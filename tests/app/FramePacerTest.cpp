// The frame loop's pace: on time it waits for each frame's deadline without
// drifting; a little late it makes up the difference within the next frame;
// a long stall is lost, not made up by frames run back to back.

#include "app/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// 6000 ticks a second: a frame is 100 ticks.
constexpr uint64_t kTicksPerSecond = 6000;

struct Case {
    const char* what;
    std::vector<uint64_t> frameEnds;  // when each frame ended
    std::vector<uint64_t> waits;      // what the pacer asks to wait after each
};

}  // namespace

TEST(FramePacerTest, WaitsForEachDeadlineAndNeverCatchesUpAStall) {
    const Case cases[] = {
        {"frames that take no time wait a whole frame each, from the base",
         {1000, 1100, 1200},
         {100, 100, 100}},
        {"a frame's rounding does not add up", {1033, 1166, 1299}, {67, 34, 1}},
        {"a frame less than one late is made up by the next", {1000, 1250, 1260}, {100, 0, 40}},
        {"a stall of five frames is lost: the next frames keep their pace",
         {1000, 1600, 1610, 1710},
         {100, 0, 90, 90}},
        {"frames that are always slow are never hurried", {1120, 1240, 1360}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        FramePacer pacer(1000, kTicksPerSecond);
        std::vector<uint64_t> waits;
        for (uint64_t end : c.frameEnds) waits.push_back(pacer.waitAfterFrame(end));
        EXPECT_EQ(waits, c.waits) << c.what;
    }
}
