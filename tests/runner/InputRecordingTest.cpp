// A recording says nothing the command line would refuse: its header's seed,
// clock and window and its frame numbers are checked like the options, and
// only a regular file of a bounded size is read.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "runner/InputBounds.h"
#include "runner/InputRecording.h"

namespace fs = std::filesystem;

namespace {

class InputRecordingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time from overwriting each
        // other's file.
        path_ = (fs::temp_directory_path() /
                 ("kelvara-recording-" + std::to_string(::getpid()) + ".txt"))
                    .string();
    }
    void TearDown() override { fs::remove(path_); }

    bool load(const std::string& text, std::string& error) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // `load` opens it. Each call starts from a fresh replay.
        std::ofstream(path_, std::ios::trunc) << text;
        InputReplay replay;
        return replay.load(path_, error);
    }

    std::string path_;
};

std::string recording(const std::string& seed, const std::string& clock, const std::string& window,
                      const std::string& inputs = "") {
    return "kelvara-input 1\nseed " + seed + "\nclock " + clock + "\nwindow " + window +
           "\nads both\n" + inputs;
}

}  // namespace

TEST_F(InputRecordingTest, HeaderAndFramesAreCheckedLikeTheCommandLine) {
    std::string error;
    // The accepted case comes first and shows that a fractional clock is allowed, so the refusals
    // below come from the value each one changes.
    ASSERT_TRUE(load(recording("7", "1798000000.5", "768 1024", "3 unzip true\n"), error)) << error;
    struct Case {
        std::string text;
        // The number is the line in the file: 2 for the seed, 3 for the clock, 4 for the window, 6
        // for the first input. The seed 18446744073709551616 is 2^64, one more than 64 bits can
        // hold.
        const char* line;
    } refused[] = {
        {recording("-7", "1798000000", "768 1024"), ":2: bad seed"},
        {recording("7x", "1798000000", "768 1024"), ":2: bad seed"},
        {recording("7 8", "1798000000", "768 1024"), ":2: bad seed"},
        {recording("18446744073709551616", "1798000000", "768 1024"), ":2: bad seed"},
        {recording("7", "nan", "768 1024"), ":3: bad clock"},
        {recording("7", "inf", "768 1024"), ":3: bad clock"},
        {recording("7", "-1", "768 1024"), ":3: bad clock"},
        {recording("7", "1e300", "768 1024"), ":3: bad clock"},
        {recording("7", "1798000000", "0 1024"), ":4: bad window"},
        {recording("7", "1798000000", "768 16385"), ":4: bad window"},
        {recording("7", "1798000000", "768 -1024"), ":4: bad window"},
        {recording("7", "1798000000", "768 1024", "-1 unzip true\n"), ":6: bad frame"},
        {recording("7", "1798000000", "768 1024", "1.5 unzip true\n"), ":6: bad frame"},
        {recording("7", "1798000000", "768 1024",
                   std::to_string(InputBounds::kMaxFrame + 1) + " unzip true\n"),
         ":6: bad frame"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(load(c.text, error));
        EXPECT_NE(error.find(c.line), std::string::npos) << error;
    }
}

TEST_F(InputRecordingTest, OnlyARegularFileOfABoundedSizeIsRead) {
    std::string error;
    InputReplay device;
    // A device that never runs out of bytes, so it must be refused by its kind and not by reading
    // to a limit.
    EXPECT_FALSE(device.load("/dev/zero", error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;

    {
        // The inner scope closes the stream before the file is resized.
        std::ofstream out(path_, std::ios::trunc);
        out << recording("7", "1798000000", "768 1024");
    }
    // Grows a valid recording to one byte over the limit. Its header is still good, so only the
    // size can be the reason for refusal.
    fs::resize_file(path_, InputBounds::kMaxRecordingBytes + 1);
    InputReplay large;
    EXPECT_FALSE(large.load(path_, error));
    EXPECT_NE(error.find("at most 64 MiB"), std::string::npos) << error;
}
