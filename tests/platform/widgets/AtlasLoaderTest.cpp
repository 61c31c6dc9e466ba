// Reading text atlases: pages, regions and their packing, where the page
// pictures are found, and broken files that load nothing with one log line.

#include <gtest/gtest.h>

#include "TestSkeleton.h"
#include "WidgetFixture.h"
#include "platform/formats/TextureAtlas.h"
#include "platform/formats/TextureCache.h"

namespace widgets_test {
namespace {

using namespace platform;

class AtlasLoaderTest : public WidgetTest {};

TEST_F(AtlasLoaderTest, ReadsPagesAndTheirRegions) {
    makePicture("parts.png", 64, 64, {});
    makePicture("more.png", 32, 16, {});
    // The added page has no size line. Its one region gives orig and offset values that differ
    // from its size and position, so a property read into the wrong field would show.
    writeFile("two.atlas", kTestAtlas +
                               "\nmore.png\nformat: RGBA8888\nfilter: Linear,Linear\n"
                               "repeat: none\nlid\n  rotate: false\n  xy: 1, 2\n  size: 20, 8\n"
                               "  orig: 24, 10\n  offset: 3, 1\n  index: 4\n");
    std::optional<TextureAtlas> atlas = TextureAtlas::load("two.atlas");
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->pages().size(), 2u);
    EXPECT_EQ(atlas->pages()[0].size, Size(64, 64));
    EXPECT_NE(atlas->pages()[0].picture, nullptr);
    // Without a size line the page takes its picture's size.
    EXPECT_EQ(atlas->pages()[1].size, Size(32, 16));
    // Body and arm come from kTestAtlas, lid from the page added above.
    ASSERT_EQ(atlas->regions().size(), 3u);

    const AtlasRegion* arm = atlas->findRegion("arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->page, 0);
    EXPECT_TRUE(arm->rotated);
    EXPECT_EQ(arm->position, Vec2(40, 0));
    // This is the size of the upright region; turned in the page, the arm takes up 10 by 50
    // pixels.
    EXPECT_EQ(arm->size, Size(50, 10));

    const AtlasRegion* lid = atlas->findRegion("lid");
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(lid->page, 1);
    EXPECT_FALSE(lid->rotated);
    EXPECT_EQ(lid->position, Vec2(1, 2));
    EXPECT_EQ(lid->size, Size(20, 8));
    EXPECT_EQ(lid->originalSize, Size(24, 10));
    EXPECT_EQ(lid->offset, Vec2(3, 1));
    EXPECT_EQ(lid->index, 4);
    EXPECT_EQ(atlas->findRegion("nothing"), nullptr);
}

TEST_F(AtlasLoaderTest, MapsUprightAndTurnedRegionsOntoTheirPage) {
    std::string error;
    // No picture is made for this test, so the 64 that the coordinates are divided by has to come
    // from the atlas's size line.
    std::optional<TextureAtlas> atlas = TextureAtlas::parse(kTestAtlas, resourceFolder(), error);
    ASSERT_TRUE(atlas) << error;
    const AtlasPage& page = atlas->pages()[0];
    Vec2 corners[4];

    atlas->findRegion("body")->cornerTexCoords(page, corners);
    // The corners run from bottom left over bottom right and top right to top left of the upright
    // region, with v growing downwards. Body lies at (0, 0) and is 40 x 20, so its bottom edge is
    // at v = 20 / 64.
    EXPECT_EQ(corners[0], Vec2(0, 20 / 64.0f));
    EXPECT_EQ(corners[1], Vec2(40 / 64.0f, 20 / 64.0f));
    EXPECT_EQ(corners[2], Vec2(40 / 64.0f, 0));
    EXPECT_EQ(corners[3], Vec2(0, 0));

    // Packed a quarter turn clockwise: the upright left edge lies along
    // the top of its place in the page, the bottom edge down its left side.
    atlas->findRegion("arm")->cornerTexCoords(page, corners);
    // The arm fills x 40..50 and y 0..50 of the page. Its bottom left corner lands at (40, 0) and
    // its bottom right at (40, 50).
    EXPECT_EQ(corners[0], Vec2(40 / 64.0f, 0));
    EXPECT_EQ(corners[1], Vec2(40 / 64.0f, 50 / 64.0f));
    EXPECT_EQ(corners[2], Vec2(50 / 64.0f, 50 / 64.0f));
    EXPECT_EQ(corners[3], Vec2(50 / 64.0f, 0));
}

TEST_F(AtlasLoaderTest, FindsThePagePictureBesideTheAtlas) {
    // Both pictures have the same name but not the same size, so a width of 64 proves that the one
    // in the atlas's own folder was taken.
    makePicture("parts.png", 8, 8, {});
    makePicture("skeletons/parts.png", 64, 64, {});
    writeFile("skeletons/parts.atlas", kTestAtlas);
    std::optional<TextureAtlas> atlas = TextureAtlas::load("skeletons/parts.atlas");
    ASSERT_TRUE(atlas);
    ASSERT_NE(atlas->pages()[0].picture, nullptr);
    EXPECT_EQ(atlas->pages()[0].picture->width, 64);
}

TEST_F(AtlasLoaderTest, AMissingPagePictureStillLoadsTheRegionsAndSaysSo) {
    writeFile("parts.atlas", kTestAtlas);
    LogCapture log;
    std::optional<TextureAtlas> atlas = TextureAtlas::load("parts.atlas");
    ASSERT_TRUE(atlas);
    // A loaded atlas may therefore have pages whose picture is null, and whoever uses a page has
    // to allow for that.
    EXPECT_EQ(atlas->pages()[0].picture, nullptr);
    EXPECT_NE(atlas->findRegion("arm"), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("parts.png"), std::string::npos);
}

// One input of the parameterised test. The name becomes part of the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct BrokenAtlas {
    const char* name;
    std::string contents;  // not written at all when "-"
};

class BrokenAtlasTest : public WidgetTest, public ::testing::WithParamInterface<BrokenAtlas> {};

TEST_P(BrokenAtlasTest, LoadsNothingAndLogsOneLine) {
    // The page's picture is there, so the one log line cannot be about a missing picture.
    makePicture("parts.png", 64, 64, {});
    // An empty string is a case of its own, a file without contents, which is why a missing file
    // needs the "-" mark.
    if (GetParam().contents != "-") writeFile("broken.atlas", GetParam().contents);
    LogCapture log;
    EXPECT_FALSE(TextureAtlas::load("broken.atlas"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("broken.atlas"), std::string::npos) << log.lines[0];
}

// Changes the first match only. `from` must occur in the text, because std::string::replace throws
// std::out_of_range when find returned npos.
std::string replaced(const std::string& text, const std::string& from, const std::string& to) {
    std::string result = text;
    result.replace(result.find(from), from.size(), to);
    return result;
}

// Each `replaced` case spoils one property of an atlas that otherwise loads, so the refusal can be
// traced to that property. The garbage case passes its length, 12, because its nul bytes would
// otherwise cut the string short.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BrokenAtlasTest,
    ::testing::Values(
        BrokenAtlas{"Missing", "-"}, BrokenAtlas{"Empty", ""},
        BrokenAtlas{"OnlyBlankLines", "\n\n \n"},
        BrokenAtlas{"Garbage", std::string("\x89PNG\r\n\x1a\n\0\0\xff\xfe", 12)},
        BrokenAtlas{"TruncatedToThePage", "parts.png\nsize: 64,64\n"},
        BrokenAtlas{"TruncatedInARegion", kTestAtlas.substr(0, kTestAtlas.find("  size: 40"))},
        BrokenAtlas{"PropertyBeforeAnyPage", "size: 64,64\n" + kTestAtlas},
        BrokenAtlas{"BadPageSize", replaced(kTestAtlas, "size: 64,64", "size: big")},
        BrokenAtlas{"BadPosition", replaced(kTestAtlas, "xy: 0, 0", "xy: a, b")},
        BrokenAtlas{"PositionWithOneNumber", replaced(kTestAtlas, "xy: 0, 0", "xy: 12")},
        BrokenAtlas{"NegativeSize", replaced(kTestAtlas, "size: 40, 20", "size: -40, 20")},
        BrokenAtlas{"BadRotate", replaced(kTestAtlas, "rotate: true", "rotate: maybe")},
        BrokenAtlas{"BadIndex", replaced(kTestAtlas, "index: -1", "index: first")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace widgets_test
