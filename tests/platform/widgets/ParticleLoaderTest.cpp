// Reading emitters from particle plists: the keys that matter, where the
// particle picture is found, and broken files that must leave an empty
// emitter behind with one log line.

#include <gtest/gtest.h>

#include "ParticlePlist.h"
#include "WidgetFixture.h"
#include "platform/widgets/ParticleSystem.h"

namespace widgets_test {
namespace {

using namespace platform;

// Each test writes a plist into the resource folder, loads it through ParticleSystem::create and
// then compares the emitter's definition or its log lines with what was written. The plists come
// from ParticlePlist, which fills in working defaults, so a test names only the keys it is about.
// The parameterised suite below feeds one bad input per case through the same call and adds the
// result to a running scene. LogCapture is set up just before the load, so the line counts cover
// the load and what follows it, not the preparation.
class ParticleLoaderTest : public WidgetTest {};

// The values differ from the builder's defaults, so a key that was skipped or read into the wrong
// field shows up as a wrong number.
TEST_F(ParticleLoaderTest, ReadsTheGravityModeKeys) {
    ParticlePlist plist;
    plist.set("maxParticles", 50).set("duration", 2.5).set("particleLifespan", 1.5);
    plist.set("particleLifespanVariance", 0.5).set("angle", 90).set("angleVariance", 10);
    plist.set("speed", 100).set("speedVariance", 20).set("gravityx", 3).set("gravityy", -50);
    plist.set("radialAcceleration", 7).set("tangentialAccelVariance", 1);
    plist.set("startParticleSize", 32).set("startParticleSizeVariance", 4);
    plist.set("finishParticleSize", 8).set("startColorRed", 0.25).set("startColorVarianceRed", 0.1);
    plist.set("finishColorAlpha", 0).set("sourcePositionVariancex", 12);
    plist.set("sourcePositionVariancey", 6).set("rotationStart", 45).set("rotationEndVariance", 9);
    writeFile("fire.plist", plist.xml());

    auto emitter = ParticleSystem::create("fire.plist");
    const ParticleDefinition& d = emitter->definition();
    EXPECT_EQ(d.maxParticles, 50);
    EXPECT_FLOAT_EQ(d.duration, 2.5f);
    EXPECT_FLOAT_EQ(d.lifespan.base, 1.5f);
    EXPECT_FLOAT_EQ(d.lifespan.variance, 0.5f);
    EXPECT_FLOAT_EQ(d.angle.base, 90);
    EXPECT_FLOAT_EQ(d.angle.variance, 10);
    EXPECT_FLOAT_EQ(d.speed.variance, 20);
    EXPECT_EQ(d.gravity, Vec2(3, -50));
    EXPECT_FLOAT_EQ(d.radialAcceleration.base, 7);
    EXPECT_FLOAT_EQ(d.tangentialAcceleration.variance, 1);
    EXPECT_FLOAT_EQ(d.startSize.base, 32);
    EXPECT_FLOAT_EQ(d.startSize.variance, 4);
    EXPECT_FLOAT_EQ(d.finishSize.base, 8);
    EXPECT_FLOAT_EQ(d.startColor.r.base, 0.25f);
    // In the colour keys the word Variance stands before the channel, as in startColorVarianceRed,
    // while speedVariance has it at the end.
    EXPECT_FLOAT_EQ(d.startColor.r.variance, 0.1f);
    EXPECT_FLOAT_EQ(d.finishColor.a.base, 0);
    EXPECT_EQ(d.sourcePositionVariance, Vec2(12, 6));
    EXPECT_FLOAT_EQ(d.rotationStart.base, 45);
    // The expected rate below is pool size over base lifespan, 50 / 1.5 or about 33.3 a second;
    // the lifespan variance of 0.5 plays no part in it.
    EXPECT_FLOAT_EQ(d.rotationEnd.variance, 9);
    // Without an emission rate the pool is refilled as fast as it empties.
    EXPECT_FLOAT_EQ(d.emissionRate, 50 / 1.5f);
    EXPECT_TRUE(emitter->isActive());
}

// Left to the derived rate, the builder's 10 particles living 1 second would give 10 a second, so
// a 7 can only come from the key.
TEST_F(ParticleLoaderTest, AnExplicitEmissionRateWins) {
    writeFile("rate.plist", ParticlePlist().set("emissionRate", 7).xml());
    EXPECT_FLOAT_EQ(ParticleSystem::create("rate.plist")->definition().emissionRate, 7);
}

// Two pictures share one name in different folders, and the two plists ask for it with the same
// text. Only the folder of the plist can therefore decide which path comes out.
TEST_F(ParticleLoaderTest, FindsThePictureBesideThePlistBeforeTheSearchPaths) {
    makePicture("spark.png", 4, 4, {});
    makePicture("fx/spark.png", 8, 8, {});
    writeFile("fx/burst.plist", ParticlePlist().text("textureFileName", "spark.png").xml());
    writeFile("plain.plist", ParticlePlist().text("textureFileName", "spark.png").xml());

    EXPECT_EQ(ParticleSystem::create("fx/burst.plist")->definition().texturePath,
              resourceFolder() + "/fx/spark.png");
    EXPECT_EQ(ParticleSystem::create("plain.plist")->definition().texturePath,
              resourceFolder() + "/spark.png");
}

// The picture is looked up during create, so the empty path and the log line can be checked
// without running a frame. The single line has to name the lost file and mention the embedded data
// as well.
TEST_F(ParticleLoaderTest, AMissingPictureKeepsTheEmitterAndSaysSo) {
    writeFile("lost.plist", ParticlePlist()
                                .text("textureFileName", "gone.png")
                                .raw("textureImageData", "<string>H4sIAAAA</string>")
                                .xml());
    LogCapture log;
    auto emitter = ParticleSystem::create("lost.plist");
    EXPECT_TRUE(emitter->isActive());
    EXPECT_TRUE(emitter->definition().texturePath.empty());
    // This has to be an ASSERT, because the checks after it index lines[0] and would read past the
    // end of an empty vector.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("gone.png"), std::string::npos);
    EXPECT_NE(log.lines[0].find("embedded"), std::string::npos);
}

// One bad input. The name becomes the suffix of the test's name, so it must be unique in the list
// and made of letters and digits.
struct BrokenPlist {
    const char* name;
    std::string contents;  // not written at all when "-"
};

class BrokenPlistTest : public WidgetTest, public ::testing::WithParamInterface<BrokenPlist> {};

TEST_P(BrokenPlistTest, GivesAnEmptyEmitterAndOneLogLine) {
    const BrokenPlist& broken = GetParam();
    if (broken.contents != "-") writeFile("broken.plist", broken.contents);
    Scene* scene = startScene();
    LogCapture log;
    auto emitter = ParticleSystem::create("broken.plist");
    scene->addChild(emitter);
    // Half a second of frames shows that the emitter stays empty and that the problem is not
    // logged again on later updates.
    stepFrames(30);

    EXPECT_FALSE(emitter->isActive());
    EXPECT_EQ(emitter->particleCount(), 0);
    // A failed load still gives a node that can be added to a scene, so callers need no null
    // check.
    EXPECT_EQ(emitter->parent(), scene);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("broken.plist"), std::string::npos) << log.lines[0];
}

// Keep this above the list that cuts it in half: globals of one source file are initialised in the
// order they are defined.
const std::string kValid = ParticlePlist().xml();

// The cases run from no file at all, through broken XML structure, to well-formed plists with a
// value of the wrong type or range. Garbage passes its length of 11 because the text holds null
// bytes, at which a plain literal would end. HugeCount, 1e12, does not fit a 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BrokenPlistTest,
    ::testing::Values(
        BrokenPlist{"Missing", "-"}, BrokenPlist{"Empty", ""},
        BrokenPlist{"Garbage", std::string("\x89PNG\r\n\x1a\n\0\0\xff", 11)},
        BrokenPlist{"Truncated", kValid.substr(0, kValid.size() / 2)},
        BrokenPlist{"NotADictionary", "<plist><array><real>1</real></array></plist>"},
        BrokenPlist{"KeyWithoutValue", "<plist><dict><key>maxParticles</key></dict></plist>"},
        BrokenPlist{"ValueWithoutKey", "<plist><dict><real>1</real></dict></plist>"},
        BrokenPlist{"NumberAsText", ParticlePlist().text("maxParticles", "fifty").xml()},
        BrokenPlist{"TextAsNumber", ParticlePlist().set("textureFileName", 3).xml()},
        BrokenPlist{"NotANumber", ParticlePlist().raw("speed", "<real>12abc</real>").xml()},
        BrokenPlist{"Infinite", ParticlePlist().raw("speed", "<real>inf</real>").xml()},
        BrokenPlist{"NegativeCount", ParticlePlist().set("maxParticles", -5).xml()},
        BrokenPlist{"HugeCount", ParticlePlist().set("maxParticles", 1e12).xml()},
        BrokenPlist{"RadiusMode", ParticlePlist().set("emitterType", 1).xml()}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace widgets_test
