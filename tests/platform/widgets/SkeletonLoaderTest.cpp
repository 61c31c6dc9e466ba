// Reading skeleton JSON: bones, slots, the default skin and the keyed
// timelines in both the older and the newer layout, the parts that are
// skipped, and broken files that leave an empty node with one log line.

#include <gtest/gtest.h>

#include "TestSkeleton.h"
#include "WidgetFixture.h"
#include "platform/formats/SkeletonData.h"
#include "platform/widgets/SkeletonNode.h"

namespace widgets_test {
namespace {

using namespace platform;

// A parse failure is reported here with its error, but the empty optional is still returned.
// Callers therefore need their own ASSERT_TRUE before they dereference it.
std::optional<SkeletonData> parse(const std::string& json, float scale = 1) {
    std::string error;
    std::optional<SkeletonData> data = SkeletonData::parse(json, scale, "test.json", error);
    EXPECT_TRUE(data) << error;
    return data;
}

TEST(SkeletonLoaderTest, ReadsBonesSlotsSkinAndAnimationsScaled) {
    // Scale 2 doubles positions and sizes alike: the arm bone at (10, 20) with length 50 must read
    // as (20, 40) and 100, and the hand's x of 50 as 100.
    std::optional<SkeletonData> data = parse(kTestSkeleton, 2);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->bones.size(), 3u);
    const BoneData& hand = data->bones[2];
    EXPECT_EQ(hand.name, "hand");
    // Parents are stored as indexes into `bones`, not as names. The hand hangs on the arm at index
    // 1, and the root, which has no parent, gets -1.
    EXPECT_EQ(hand.parent, 1);
    EXPECT_EQ(data->bones[0].parent, -1);
    EXPECT_FLOAT_EQ(data->bones[1].x, 20);
    EXPECT_FLOAT_EQ(data->bones[1].y, 40);
    EXPECT_FLOAT_EQ(data->bones[1].length, 100);
    EXPECT_FLOAT_EQ(hand.x, 100);

    ASSERT_EQ(data->slots.size(), 2u);
    EXPECT_EQ(data->slots[1].bone, 1);
    EXPECT_EQ(data->slots[1].attachment, "arm");
    // The skin is indexed by slot first and then by attachment name. This attachment gives no
    // "path", so its own name "arm" serves as the path.
    const RegionAttachmentData& arm = data->skin[1].at("arm");
    EXPECT_EQ(arm.path, "arm");
    EXPECT_FLOAT_EQ(arm.x, 50);
    EXPECT_FLOAT_EQ(arm.width, 100);
    EXPECT_FLOAT_EQ(arm.height, 20);

    const AnimationData* wave = data->findAnimation("wave");
    ASSERT_NE(wave, nullptr);
    // The duration is the time of the last key over all timelines: rotate ends at 1 and translate
    // at 0.5, which gives 1.
    EXPECT_FLOAT_EQ(wave->duration, 1);
    // Timelines are counted per keyed property, not per bone. "wave" keys rotate and translate on
    // the arm alone and still yields two entries.
    ASSERT_EQ(wave->bones.size(), 2u);
    const AnimationData* blink = data->findAnimation("blink");
    ASSERT_NE(blink, nullptr);
    ASSERT_EQ(blink->attachments.size(), 1u);
    // A null name in the JSON, which hides the slot's attachment, is read as an empty string.
    EXPECT_EQ(blink->attachments[0].keys[0].name, "");
    ASSERT_EQ(blink->colors.size(), 1u);
    // Index 3 is alpha, the last pair of hex digits; the second key's colour "00000000" makes it
    // 0.
    EXPECT_FLOAT_EQ(blink->colors[0].keys[1].values[3], 0);
    EXPECT_FLOAT_EQ(data->findAnimation("grow")->duration, 0.5f);
    EXPECT_TRUE(data->findAnimation("step")->bones[0].keys[0].stepped);
}

TEST(SkeletonLoaderTest, ReadsTheNewerLayoutOfSkinsAndKeys) {
    // Here skins are an array of named objects instead of an object keyed by name, and rotate keys
    // carry "value" where the older layout has "angle". The first key leaves out its time, and the
    // second skin is empty.
    std::optional<SkeletonData> data = parse(R"({
      "bones": [{"name": "root"}, {"name": "lid", "parent": "root", "rotation": 10}],
      "slots": [{"name": "lid", "bone": "lid", "attachment": "top", "color": "ff000080"}],
      "skins": [
        {"name": "default", "attachments": {"lid": {"top": {"path": "lid_top", "width": 8, "height": 4}}}},
        {"name": "gold", "attachments": {}}
      ],
      "animations": {"open": {"bones": {"lid": {"rotate": [{"value": 0}, {"time": 0.4, "value": -30}]}}}}
    })");
    ASSERT_TRUE(data);
    // An explicit "path" wins over the attachment's name "top".
    EXPECT_EQ(data->skin[0].at("top").path, "lid_top");
    EXPECT_FLOAT_EQ(data->slots[0].color[0], 1);
    // The alpha digits 80 are hexadecimal, so 128 of 255, about 0.502.
    EXPECT_NEAR(data->slots[0].color[3], 128 / 255.0f, 1e-6);
    const BoneTimeline& open = data->findAnimation("open")->bones.at(0);
    // A key without a "time" counts as time 0.
    EXPECT_FLOAT_EQ(open.keys[0].time, 0);
    EXPECT_FLOAT_EQ(open.keys[1].values[0], -30);
}

TEST(SkeletonLoaderTest, SkipsWhatItDoesNotPlayWithOneLogLine) {
    // The capture has to exist before the parse, since it only collects lines written during its
    // lifetime.
    LogCapture log;
    std::optional<SkeletonData> data = parse(R"({
      "bones": [{"name": "root", "shearX": 5}],
      "slots": [{"name": "s", "bone": "root", "attachment": "m"}],
      "skins": {"default": {"s": {"m": {"type": "mesh", "uvs": []}, "r": {"width": 2, "height": 2}}}},
      "ik": [],
      "animations": {"a": {"bones": {"root": {"shear": [{"time": 0}]}}, "events": []}}
    })");
    ASSERT_TRUE(data);
    // The slot's setup attachment "m" is the mesh being dropped, yet the parse succeeds and the
    // region "r" beside it is kept.
    EXPECT_EQ(data->skin[0].count("m"), 0u);
    EXPECT_EQ(data->skin[0].count("r"), 1u);
    // Everything skipped is gathered into a single line, so a skeleton with many unsupported parts
    // doesn't flood the log. The loop below checks that this one line names the parts.
    ASSERT_EQ(log.lines.size(), 1u);
    for (const char* part : {"mesh", "shear", "\"ik\"", "events"}) {
        EXPECT_NE(log.lines[0].find(part), std::string::npos) << part << " in " << log.lines[0];
    }
}

// One broken input pair. An empty string differs from "-": it writes a file with no contents.
// `name` becomes the test's suffix, so it must be unique and made of characters GoogleTest accepts
// in test names.
struct BrokenSkeleton {
    const char* name;
    std::string json;   // "-" leaves the file out
    std::string atlas;  // "-" leaves the file out
};

class BrokenSkeletonTest : public WidgetTest,
                           public ::testing::WithParamInterface<BrokenSkeleton> {};

TEST_P(BrokenSkeletonTest, GivesAnEmptyNodeAndOneLogLine) {
    const BrokenSkeleton& broken = GetParam();
    // The atlas page exists in every case, so a missing picture can't be what makes the node
    // empty.
    makePicture("parts.png", 64, 64, {});
    if (broken.json != "-") writeFile("broken.json", broken.json);
    if (broken.atlas != "-") writeFile("broken.atlas", broken.atlas);
    RecordingRenderer& drawn = recordDrawing();
    Scene* scene = startScene();
    // Capturing starts after the scene is up, so the count below covers only what creating and
    // adding the node logs.
    LogCapture log;
    auto node = SkeletonNode::createWithFile("broken.json", "broken.atlas");
    scene->addChild(node);
    EXPECT_TRUE(node->isEmpty());
    ASSERT_EQ(log.lines.size(), 1u);
    // The prefix "broken." matches both broken.json and broken.atlas, whichever file the line
    // blames.
    EXPECT_NE(log.lines[0].find("broken."), std::string::npos) << log.lines[0];

    // An empty node must still take every call: animations are refused with false, and resetting
    // the pose and stepping frames draw nothing.
    EXPECT_FALSE(node->setAnimation(0, "wave", true));
    EXPECT_FALSE(node->addAnimation(0, "wave", true));
    node->setToSetupPose();
    stepFrames(10);
    EXPECT_TRUE(drawn.batches.empty());
    EXPECT_EQ(node->currentAnimation(0), "");
}

// Replaces the first occurrence only. A missing `from` is reported, because the text would
// otherwise come back intact and the case would test a valid skeleton.
std::string replaced(const std::string& text, const std::string& from, const std::string& to) {
    std::string result = text;
    size_t at = result.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) result.replace(at, from.size(), to);
    return result;
}

const std::string& S = kTestSkeleton;
const std::string& A = kTestAtlas;

// Cases built with `replaced` spoil one spot and keep the rest valid. SkinNotAnObject and
// KeysNotAnArray move the old contents under a spare key, so the JSON still parses and only the
// type is wrong. ParentAfterChild hangs the arm on the hand, which is listed later: parents must
// come first. Garbage passes its length of 10 explicitly, since the string would otherwise end at
// the embedded zero byte.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BrokenSkeletonTest,
    ::testing::Values(
        BrokenSkeleton{"MissingJson", "-", A}, BrokenSkeleton{"EmptyJson", "", A},
        BrokenSkeleton{"Garbage", std::string("\x89PNG\r\n\x1a\n\0\xff", 10), A},
        BrokenSkeleton{"Truncated", S.substr(0, S.size() / 2), A},
        BrokenSkeleton{"NotAnObject", "[1, 2, 3]", A},
        BrokenSkeleton{"BonesNotAnArray", R"({"bones": {"name": "root"}})", A},
        BrokenSkeleton{"NoBones", R"({"bones": []})", A},
        BrokenSkeleton{"BoneWithoutName", replaced(S, R"({"name": "root"})", "{}"), A},
        BrokenSkeleton{"NumberAsText", replaced(S, R"("x": 10)", R"("x": "10")"), A},
        BrokenSkeleton{"UnknownParent", replaced(S, R"("parent": "arm")", R"("parent": "leg")"), A},
        BrokenSkeleton{"ParentAfterChild",
                       replaced(S, R"("parent": "root", "x": 10)", R"("parent": "hand", "x": 10)"),
                       A},
        BrokenSkeleton{"SlotOnUnknownBone", replaced(S, R"("bone": "root")", R"("bone": "hip")"),
                       A},
        BrokenSkeleton{"BadSlotColour", replaced(S, "ffffffff\"}", "zzffffff\"}"), A},
        BrokenSkeleton{"SkinForUnknownSlot", replaced(S, R"("body": {"body")", R"("leg": {"body")"),
                       A},
        BrokenSkeleton{"SkinNotAnObject",
                       replaced(S, R"("skins": {"default")", R"("skins": 5, "x": {"default")"), A},
        BrokenSkeleton{
            "KeysOutOfOrder",
            replaced(S, R"("rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}])",
                     R"("rotate": [{"time": 1, "angle": 90}, {"time": 0.5, "angle": 0}])"),
            A},
        BrokenSkeleton{"NegativeTime",
                       replaced(S, R"({"time": 1, "angle": 90}])", R"({"time": -1, "angle": 90}])"),
                       A},
        BrokenSkeleton{"TimeAsText",
                       replaced(S, R"("time": 0.5, "x": 2)", R"("time": "0.5", "x": 2)"), A},
        BrokenSkeleton{"KeysNotAnArray", replaced(S, R"("scale": [)", R"("scale": 3, "old": [)"),
                       A},
        BrokenSkeleton{"AnimationOfUnknownBone",
                       replaced(S, R"("grow": {"bones": {"arm")", R"("grow": {"bones": {"leg")"),
                       A},
        BrokenSkeleton{"MissingAtlas", S, "-"}, BrokenSkeleton{"EmptyAtlas", S, ""},
        BrokenSkeleton{"BrokenAtlas", S, replaced(A, "xy: 40, 0", "xy: forty")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace widgets_test
