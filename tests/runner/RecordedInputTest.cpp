// The input lines of a recording: every kind is read back as the recorder
// wrote it, and a line that cannot be one is refused with its number.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "runner/InputRecording.h"

using platform::TouchPhase;
using Kind = RecordedInput::Kind;

namespace {

const char* kHeader = "kelvara-input 1\nseed 7\nclock 5\nwindow 768 1024\nads both\n";

class RecordedInputTest : public ::testing::Test {
  protected:
    std::string path() const {
        // The test's name is part of the path, so tests running side by side don't share a file.
        return (std::filesystem::temp_directory_path() /
                ("kelvara-recorded-input-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                 ".txt"))
            .string();
    }
    void TearDown() override { std::filesystem::remove(path()); }

    std::vector<RecordedInput> everyInput(InputReplay& replay) {
        // Asking for the largest possible frame returns all inputs in one call, whatever frames
        // they were recorded for.
        return replay.takeFrame(std::numeric_limits<uint64_t>::max());
    }
};

// The fields not set here keep their defaults, and the round trip compares those as well.
RecordedInput input(uint64_t frame, Kind kind) {
    RecordedInput made;
    made.frame = frame;
    made.kind = kind;
    return made;
}

}  // namespace

TEST_F(RecordedInputTest, EveryKindOfInputReadsBackAsWritten) {
    std::vector<RecordedInput> written;
    // The scripted networks line has to come before the AdMob, Unity and Ads inputs; a script's
    // answer is refused when the networks aren't scripted.
    written.push_back(input(0, Kind::Networks));
    written.back().text = "scripted";
    written.push_back(input(3, Kind::Touch));
    written.back().phase = TouchPhase::Began;
    written.back().id = 2;
    // 10.5 here and -1.5 below are exact in binary, so the values can be compared for equality
    // after passing through text.
    written.back().point = {10.5f, 20};
    // A second touch in frame 3 checks that inputs of the same frame keep their order.
    written.push_back(input(3, Kind::Touch));
    written.back().phase = TouchPhase::Cancelled;
    written.back().id = 2;
    written.back().point = {11, 21};
    written.push_back(input(4, Kind::Wheel));
    written.back().point = {300, 400};
    written.back().steps = -1.5f;
    written.push_back(input(5, Kind::AdMob));
    written.back().text = "dismiss";
    written.push_back(input(6, Kind::Unity));
    written.back().flag = true;
    // Text with a space must come back whole, and the next entry checks that empty text survives
    // too.
    written.back().text = "rewarded video";
    written.push_back(input(6, Kind::Unity));
    written.back().text = "";
    written.push_back(input(7, Kind::Ads));
    written.back().text = "none";

    InputRecorder recorder;
    ASSERT_TRUE(recorder.open(path(), RecordingHeader{7, 5, 768, 1024, "both"}));
    for (const RecordedInput& one : written) recorder.write(one);
    InputReplay replay;
    std::string error;
    // The recorder is still alive here, so its lines must have reached the file without waiting
    // for its destructor.
    ASSERT_TRUE(replay.load(path(), error)) << error;
    EXPECT_TRUE(replay.scriptedNetworks());
    std::vector<RecordedInput> read = everyInput(replay);
    // Asserted, not expected, because the loop indexes both lists by the same position.
    ASSERT_EQ(read.size(), written.size());
    for (size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i].frame, written[i].frame);
        EXPECT_EQ(read[i].kind, written[i].kind);
        EXPECT_EQ(read[i].phase, written[i].phase);
        EXPECT_EQ(read[i].id, written[i].id);
        EXPECT_EQ(read[i].point, written[i].point);
        EXPECT_EQ(read[i].steps, written[i].steps);
        EXPECT_EQ(read[i].flag, written[i].flag);
        EXPECT_EQ(read[i].text, written[i].text);
    }
}

TEST_F(RecordedInputTest, ARecordingWithoutItsNetworksLineRanOnSimulatedOnes) {
    std::ofstream(path()) << kHeader << "3 touch began 0 1 2\n";
    InputReplay replay;
    std::string error;
    ASSERT_TRUE(replay.load(path(), error)) << error;
    EXPECT_FALSE(replay.scriptedNetworks());
}

TEST_F(RecordedInputTest, ALineThatIsNoInputIsRefusedWithItsNumber) {
    struct Case {
        const char* lines;
        const char* error;
    } cases[] = {
        {"4 wheel 1 2\n", ":6: bad wheel"},
        {"0 networks maybe\n", ":6: bad networks"},
        {"0 networks scripted\n5 admob watch\n", ":7: bad admob"},
        {"0 networks scripted\n5 unity finished rewarded\n", ":7: bad unity"},
        {"0 networks scripted\n5 ads some\n", ":7: bad ads"},
        {"5 admob reward\n",
         ":6: a script's answer for the video networks, but they are not scripted"},
        {"0 networks simulated\n5 unity completed rewarded\n",
         ":7: a script's answer for the video networks, but they are not scripted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // Opening the stream truncates the file, so no case sees the lines of the one before.
        std::ofstream(path()) << kHeader << c.lines;
        InputReplay replay;
        std::string error;
        EXPECT_FALSE(replay.load(path(), error));
        // The whole message is compared, including the path in front, not just a part of it.
        EXPECT_EQ(error, path() + c.error);
    }
}
