/*
 * Feeds hand-built argument arrays, program name first as in argv, to parseCommandLine and checks
 * both outcomes of its result. A good line must yield options, which are then compared field by
 * field. A bad line must yield no options and an error text that names what was wrong.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/CommandLine.h"

TEST(CommandLineTest, ParsesOptionsAndRejectsBadOnes) {
    const char* good[] = {"kelvara", "--headless", "--window", "1080x1920", "--seed",   "7",
                          "--clock", "1798000000", "--ads",    "unity",     "--script", "s.txt"};
    // The count is written by hand and must follow the array: six options and their values plus
    // the program name make 12 here.
    CommandLineResult result = parseCommandLine(12, good);
    // This has to stop the test on failure, because the lines below dereference the options.
    ASSERT_TRUE(result.options) << result.error;
    EXPECT_TRUE(result.options->headless);
    EXPECT_EQ(result.options->windowWidth, 1080);
    EXPECT_EQ(result.options->windowHeight, 1920);
    EXPECT_EQ(result.options->seed, 7u);
    EXPECT_EQ(result.options->clock, 1798000000.0);
    EXPECT_EQ(result.options->ads, "unity");

    const char* soak[] = {"kelvara",  "--headless", "--monkey",
                          "--frames", "216000",     "--soak-report"};
    CommandLineResult soakOptions = parseCommandLine(6, soak);
    ASSERT_TRUE(soakOptions.options) << soakOptions.error;
    EXPECT_TRUE(soakOptions.options->monkey);
    EXPECT_TRUE(soakOptions.options->soakReport);
    EXPECT_EQ(soakOptions.options->frames, 216000u);

    const char* relative[] = {"kelvara", "--cache-dir", "cache", "--data-dir", "/abs/data"};
    CommandLineResult folders = parseCommandLine(5, relative);
    ASSERT_TRUE(folders.options);
    // A relative folder is joined to the working directory, while the absolute one below comes
    // back unchanged.
    EXPECT_EQ(folders.options->cacheDir, (std::filesystem::current_path() / "cache").string());
    EXPECT_EQ(folders.options->dataDir, "/abs/data");

    struct Case {
        std::vector<const char*> args;
        const char* needle;
    } bad[] = {
        {{"kelvara", "--window", "1080"}, "--window"},
        {{"kelvara", "--window", "0x100"}, "--window"},
        {{"kelvara", "--window", "1920x1080"}, "is not portrait"},
        {{"kelvara", "--window", "1024x1024"}, "is not portrait"},
        {{"kelvara", "--seed", "-1"}, "--seed"},
        {{"kelvara", "--ads", "all"}, "--ads"},
        {{"kelvara", "--script"}, "--script"},
        {{"kelvara", "--zoom", "abc"}, "--zoom"},
        {{"kelvara", "--zoom", "nan"}, "--zoom"},
        {{"kelvara", "--zoom", "inf"}, "--zoom"},
        {{"kelvara", "--zoom", "8.5"}, "--zoom"},
        {{"kelvara", "--clock", "nan"}, "--clock"},
        {{"kelvara", "--clock", "inf"}, "--clock"},
        {{"kelvara", "--clock", "-1"}, "--clock"},
        {{"kelvara", "--clock", "1e300"}, "--clock"},
        {{"kelvara", "--window", "16385x100"}, "--window"},
        {{"kelvara", "--frames", "1099511627777"}, "--frames"},
        {{"kelvara", "--fly"}, "unknown option"},
        {{"kelvara", "--record", "a", "--replay", "b"}, "cannot go together"},
        {{"kelvara", "--frames", "0"}, "--frames"},
        {{"kelvara", "--frames", "10k"}, "--frames"},
        {{"kelvara", "--monkey", "--script", "s.txt"}, "do not go with --script"},
        {{"kelvara", "--monkey", "--replay", "r.txt"}, "cannot go together"},
    };
    // Each row needs its own piece of text in the error, so a refusal for another reason does not
    // pass. Several rows sit on an edge: 1024x1024 shows that a square window is not portrait, and
    // "10k" that a number with trailing text is refused rather than read as 10.
    for (const Case& c : bad) {
        CommandLineResult parsed = parseCommandLine(int(c.args.size()), c.args.data());
        EXPECT_FALSE(parsed.options);
        EXPECT_NE(parsed.error.find(c.needle), std::string::npos) << parsed.error;
    }
}
