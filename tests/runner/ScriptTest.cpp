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
    ASSERT_EQ(result.commands.size(), 21u);
    const auto& c = result.commands;
    EXPECT_EQ(c[0].kind, Kind::Journal);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[2].kind, Kind::Seconds);
    EXPECT_EQ(c[2].frames, 90);
    EXPECT_FLOAT_EQ(c[3].y, 512.5f);
    EXPECT_EQ(c[7].text, "shots/run one.png");
    EXPECT_TRUE(c[10].flag);
    EXPECT_FLOAT_EQ(c[11].x, 0.9f);
    EXPECT_EQ(c[14].kind, Kind::UnityFinish);
    EXPECT_EQ(c[14].text, "");
    EXPECT_EQ(c[14].state, "skipped");
    EXPECT_EQ(c[16].frames, 3600);
    EXPECT_EQ(c[17].frames, 120);
    EXPECT_EQ(c[20].kind, Kind::Quit);
}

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
        {"tap 1 2 3", "tap needs X Y"},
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptParseResult result = parseScript(std::string("frames 1\n\n") + c.line + "\n");
        EXPECT_EQ(result.errorLine, 3);
        EXPECT_NE(result.error.find(c.needle), std::string::npos) << result.error;
        EXPECT_TRUE(result.commands.empty());
    }
}
