// Chipmunk writes to the console itself; the game's terminal should show
// its messages only through the log, one line each, repeats seldom.

#include <chipmunk/chipmunk.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Log.h"

using namespace platform;

namespace {

class ChipmunkConsoleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override { setLogSink({}); }

    std::vector<std::string> lines;
};

}  // namespace

TEST_F(ChipmunkConsoleTest, AWarningIsOneLogLineAtItsFirstTenthAndHundredthTime) {
    cpBody* a = cpBodyNew(1, 1);
    cpBody* b = cpBodyNew(1, 1);
    testing::internal::CaptureStderr();
    // Both bodies at the origin: every pin between them has no length.
    for (int i = 0; i < 150; ++i) cpConstraintFree(cpPinJointNew(a, b, cpvzero, cpvzero));
    std::string printed = testing::internal::GetCapturedStderr();
    cpBodyFree(a);
    cpBodyFree(b);

    EXPECT_TRUE(printed.empty()) << printed.substr(0, 300);
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.rfind("physics: Chipmunk warning: You created a 0 length pin joint.", 0), 0u)
            << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
    EXPECT_EQ(lines[0].find("th time"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("(the 10th time)"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("(the 100th time)"), std::string::npos) << lines[2];
}

TEST_F(ChipmunkConsoleTest, TheFirstWorldsBannerGoesIntoTheLogAndNotOnStdout) {
    testing::internal::CaptureStdout();
    { PhysicsWorld first, second; }
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(printed.empty()) << printed.substr(0, 300);
    // A Chipmunk built with its debug checks says so once, in one line.
    for (const std::string& line : lines) {
        EXPECT_EQ(line.rfind("physics: Initializing cpSpace - Chipmunk v", 0), 0u) << line;
    }
    EXPECT_LE(lines.size(), 1u);
}
