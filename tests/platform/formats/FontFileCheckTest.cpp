/*
 * Runs fontProblem on the bundled font, on shortened copies of it and on bytes that start like a
 * PNG, expecting an empty string or a fitting reason.
 */
#include "platform/formats/FontFileCheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

using platform::fontProblem;

TEST(FontFileCheck, AcceptsWholeFontsRefusesCutOffAndForeignFiles) {
    std::ifstream in(std::string(KELVARA_SOURCE_DIR) + "/assets/bundled/Arial.ttf",
                     std::ios::binary);
    const std::string font{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // An unreadable file would give an empty string, and the cuts below would then test nothing.
    ASSERT_GT(font.size(), 1000u);
    struct Case {
        const char* what;
        std::string bytes;
        const char* problem;  // a part of the reason; empty: none
    };
    // A TrueType header takes 12 bytes and each table record 16, so 40 bytes end inside the second
    // record and 8 inside the header.
    const Case cases[] = {
        {"the whole font", font, ""},
        {"cut in half", font.substr(0, font.size() / 2), "truncated"},
        {"cut inside the table directory", font.substr(0, 40), "truncated"},
        {"too short", font.substr(0, 8), "too short"},
        {"a PNG", "\x89PNG\r\n\x1a\n" + std::string(100, '\0'), "not a TrueType"},
    };
    for (const Case& c : cases) {
        std::string problem = fontProblem(c.bytes);
        if (*c.problem == '\0') {
            EXPECT_EQ(problem, "") << c.what;
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
        }
    }
}
