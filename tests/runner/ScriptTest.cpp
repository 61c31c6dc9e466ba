/*
 * Feeds script text to parseScript and checks the commands or the error that come back. One test
 * parses a session that uses the whole command set and looks at selected fields by command index.
 * The other puts a single bad line after good ones and expects its line number, a telling part of
 * the message and no commands at all.
 */
#include <gtest/gtest.h>

#include "runner/Script.h"

using Kind = ScriptCommand::Kind;

TEST(ScriptTest, ParsesEveryCommand) {
    const char* source = R"(# a whole session
journal out/journal.jsonl
frames 10
seconds 1.5
tap 384 512.5   # the middle
down 1 2
move 3 4
up 5 6
down 7 8 2      # a second finger
tap 9 10 3
wheel 100 200 -1.5
screenshot "shots/run one.png"
dump-scene scene.json
dump-store store.json
unzip-callback true
scale-callback 0.9
image-callback false
ad admob reward
ad unity finish "" skipped
ads none
until PlayArea
until MainScreen 120
background
foreground
quit
)";
    ScriptParseResult result = parseScript(source);
    ASSERT_EQ(result.errorLine, 0) << result.error;
    // The comment line yields no command, so indexes start at the journal line: c[0] is journal,
    // c[3] the first tap and c[23] quit.
    ASSERT_EQ(result.commands.size(), 24u);
    const auto& c = result.commands;
    EXPECT_EQ(c[0].kind, Kind::Journal);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[2].kind, Kind::Seconds);
    // Seconds are turned into frames at 60 a second: 1.5 * 60 = 90.
    EXPECT_EQ(c[2].frames, 90);
    EXPECT_FLOAT_EQ(c[3].y, 512.5f);
    EXPECT_EQ(c[3].finger, 0) << "a touch without a finger is finger 0";
    EXPECT_EQ(c[7].kind, Kind::Down);
    EXPECT_EQ(c[7].finger, 2);
    EXPECT_EQ(c[8].kind, Kind::Tap);
    EXPECT_EQ(c[8].finger, 3);
    EXPECT_EQ(c[9].kind, Kind::Wheel);
    EXPECT_FLOAT_EQ(c[9].y, 200);
    EXPECT_FLOAT_EQ(c[9].steps, -1.5f);
    EXPECT_EQ(c[10].text, "shots/run one.png");
    EXPECT_TRUE(c[13].flag);
    EXPECT_FLOAT_EQ(c[14].x, 0.9f);
    EXPECT_EQ(c[17].kind, Kind::UnityFinish);
    // A quoted empty argument still counts as an argument, so "skipped" lands in state and not in
    // text.
    EXPECT_EQ(c[17].text, "");
    EXPECT_EQ(c[17].state, "skipped");
    // An until without a limit waits 3600 frames, one minute at 60 a second. The next one gives
    // its own limit of 120.
    EXPECT_EQ(c[19].frames, 3600);
    EXPECT_EQ(c[20].frames, 120);
    EXPECT_EQ(c[23].kind, Kind::Quit);
}

// The needles are fragments of the message, so the rest of its wording may change. For
// scale-callback, zero, negative values, 8.01, nan and inf are all refused.
TEST(ScriptTest, BadLinesReportTheirNumber) {
    struct Case {
        const char* line;
        const char* needle;
    } cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"frames", "frames needs"},
        {"frames -3", "frames needs"},
        {"frames 2.5", "frames needs"},
        {"tap 3", "tap needs X Y"},
        {"tap x 4", "tap needs X Y"},
        {"tap 1 2 x", "tap needs X Y as numbers and an optional whole FINGER"},
        {"down 1 2 -1", "down needs X Y"},
        {"up 1 2 3 4", "up needs X Y"},
        {"wheel 1 2", "wheel needs X Y STEPS"},
        {"wheel 1 2 up", "wheel needs X Y STEPS"},
        {"screenshot", "needs one FILE"},
        {"unzip-callback yes", "true or false"},
        {"ad admob watch", "ad needs"},
        {"ad unity finish rewarded", "ad needs"},
        {"ads some", "ads needs"},
        {"until", "until needs"},
        {"until PlayArea soon", "until needs"},
        {"quit now", "takes no arguments"},
        {"screenshot \"open", "quote is not closed"},
        {"seconds nan", "seconds needs"},
        {"scale-callback 0", "scale-callback needs"},
        {"scale-callback -0.5", "scale-callback needs"},
        {"scale-callback 8.01", "scale-callback needs"},
        {"scale-callback nan", "scale-callback needs"},
        {"scale-callback inf", "scale-callback needs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The bad line comes third, after a good command and a blank line, so the expected 3 also
        // shows that blank lines are counted.
        ScriptParseResult result = parseScript(std::string("frames 1\n\n") + c.line + "\n");
        EXPECT_EQ(result.errorLine, 3);
        EXPECT_NE(result.error.find(c.needle), std::string::npos) << result.error;
        // The good "frames 1" is dropped too: a script with an error yields nothing to run.
        EXPECT_TRUE(result.commands.empty());
    }
}
