// Every file the game asks for exists where the manifest says and loads with
// the loader the game uses; the data files hold what their readers need.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "AssetFiles.h"

namespace fs = std::filesystem;
using namespace assets_test;

namespace {

// The last extension only, with its dot: Arial.ttf.LICENSE.txt gives .txt, not .ttf.
std::string extensionOf(const std::string& name) {
    return fs::path(name).extension().string();
}

bool isLicence(const std::string& name) {
    return name.ends_with(".LICENSE.txt");
}

// Reads the manifest anew on each call and keeps its order. If it is missing, the result is empty,
// so a loop over it checks nothing; callers guard against that with a count.
std::vector<ManifestEntry> entriesWith(const std::string& extension) {
    std::vector<ManifestEntry> out;
    for (const ManifestEntry& entry : readManifest()) {
        if (extensionOf(entry.name) == extension) out.push_back(entry);
    }
    return out;
}

// An MPEG audio frame header of layer III at the start (lame writes no ID3 tag).
bool startsWithMp3Frame(const std::string& bytes) {
    if (bytes.size() < 4) return false;
    auto b0 = static_cast<unsigned char>(bytes[0]);
    auto b1 = static_cast<unsigned char>(bytes[1]);
    // Eleven set bits mark the start of a frame, and the two bits above the lowest one of the
    // second byte give the layer, 01 for layer III. With 0xFF 0xFB, 0xFB & 0xE0 is 0xE0 and (0xFB
    // >> 1) & 3 is 1, so it passes; a file opening with the letters ID3 fails on its first byte.
    return b0 == 0xFF && (b1 & 0xE0) == 0xE0 && ((b1 >> 1) & 0x3) == 0x1;
}

struct Atlas {
    std::string page;
    int width = 0, height = 0;
    struct Region {
        int x = 0, y = 0, width = 0, height = 0;
    };
    std::map<std::string, Region> regions;
};

// Reads "12, 34" as (12, 34), with spaces skipped. A value that is no number gives (0, -1): the
// failed read stores 0 and the second one never takes place.
std::pair<int, int> numberPair(const std::string& value) {
    std::pair<int, int> out{-1, -1};
    char comma = 0;
    std::istringstream(value) >> out.first >> comma >> out.second;
    return out;
}

// The libGDX text layout: page name, page settings, then regions whose
// settings are indented.
Atlas readAtlas(const fs::path& file) {
    Atlas atlas;
    std::istringstream in(readBytes(file));
    std::string line;
    std::string region;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        // Indentation is all that tells the page's size from a region's size, as both use the same
        // key.
        bool indented = line.front() == ' ' || line.front() == '\t';
        size_t colon = line.find(':');
        // A line without a colon is a name: the first is the page's, each later one opens a
        // region.
        if (colon == std::string::npos) {
            if (atlas.page.empty()) {
                atlas.page = line;
            } else {
                region = line;
                // Creates the region at once, so one without any settings is still in the map with
                // zero size and fails the bounds check.
                atlas.regions[region];
            }
            continue;
        }
        size_t start = line.find_first_not_of(" \t");
        // For "  xy: 2, 4" the key is "xy" and the value " 2, 4"; numberPair skips the leading
        // space.
        std::string key = line.substr(start, colon - start);
        std::string value = line.substr(colon + 1);
        auto [a, b] = numberPair(value);
        if (!indented && key == "size") {
            atlas.width = a;
            atlas.height = b;
        } else if (indented && key == "xy") {
            atlas.regions[region].x = a;
            atlas.regions[region].y = b;
        } else if (indented && key == "size") {
            atlas.regions[region].width = a;
            atlas.regions[region].height = b;
        }
    }
    return atlas;
}

// Opens the mixer without real hardware for as long as the object lives. Mix_LoadWAV needs an open
// device and converts to its format, so the sample arithmetic in the tests rests on the 44100 Hz,
// 16 bits and two channels asked for here.
class AudioDevice {
  public:
    AudioDevice() {
        // Set before the audio subsystem starts, because that is when SDL chooses its driver.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        open_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
                Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    }
    ~AudioDevice() {
        // The mixer is closed only if it was opened, and before the subsystem beneath it.
        if (open_) Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool open() const { return open_; }

  private:
    bool open_ = false;
};

}  // namespace

TEST(AssetManifest, EveryListedFileIsWhereItsSectionSays) {
    auto entries = readManifest();
    ASSERT_FALSE(entries.empty());
    std::set<std::string> names;
    for (const ManifestEntry& entry : entries) {
        EXPECT_TRUE(fs::is_regular_file(entry.path)) << entry.section << ": " << entry.name;
        // insert() reports false for a name already in the set. Sections are not told apart, so
        // one name in both of them counts as listed twice.
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name << " is listed twice";
    }
}

TEST(AssetManifest, NothingUnlistedLiesInTheResourceFolders) {
    std::set<std::string> listed;
    // Only names are compared here; whether a file lies in the folder of its section is checked by
    // the test above.
    for (const ManifestEntry& entry : readManifest()) listed.insert(entry.name);
    for (const fs::path& folder : {resFolder(), bundledFolder()}) {
        for (const auto& file : fs::directory_iterator(folder)) {
            std::string name = file.path().filename().string();
            // The game does not ask for licences, so they need no entry; the font test reads them.
            if (isLicence(name)) continue;
            EXPECT_TRUE(listed.count(name))
                << name << " in " << folder << " is not in the manifest";
        }
    }
}

TEST(AssetManifest, SplashAndFontsStayInTheBundledRoot) {
    for (const std::string name :
         {"splash_screen_android.png", "SF TransRobotics.ttf", "Arial.ttf"}) {
        EXPECT_TRUE(fs::is_regular_file(bundledFolder() / name)) << name;
    }
    // The splash is scaled from exactly the design size to fill the window.
    auto splash = pictureSize(bundledFolder() / "splash_screen_android.png");
    ASSERT_TRUE(splash);
    EXPECT_EQ(splash->width, 768);
    EXPECT_EQ(splash->height, 1024);
}

TEST(AssetManifest, PicturesLoad) {
    auto pictures = entriesWith(".png");
    auto jpegs = entriesWith(".jpg");
    pictures.insert(pictures.end(), jpegs.begin(), jpegs.end());
    // A floor, so that a manifest that lost its pictures does not pass on a nearly empty loop.
    ASSERT_GT(pictures.size(), 100u);
    for (const ManifestEntry& entry : pictures) {
        auto size = pictureSize(entry.path);
        // ASSERT rather than EXPECT, because size is dereferenced right after.
        ASSERT_TRUE(size) << entry.name << ": " << IMG_GetError();
        EXPECT_GT(size->width, 0) << entry.name;
        EXPECT_GT(size->height, 0) << entry.name;
    }
}

TEST(AssetManifest, SoundsAreMp3AndAudible) {
    AudioDevice device;
    ASSERT_TRUE(device.open()) << Mix_GetError();
    auto sounds = entriesWith(".mp3");
    // An exact count: adding or removing a sound means changing it here too.
    ASSERT_EQ(sounds.size(), 22u);
    for (const ManifestEntry& entry : sounds) {
        EXPECT_TRUE(startsWithMp3Frame(readBytes(entry.path))) << entry.name;
        Mix_Chunk* chunk = Mix_LoadWAV(entry.path.c_str());
        ASSERT_NE(chunk, nullptr) << entry.name << ": " << Mix_GetError();
        // The chunk's buffer is typed as bytes and alen counts bytes, so both are turned into
        // 16-bit samples.
        const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
        size_t count = chunk->alen / sizeof(Sint16);
        int peak = 0;
        // Widened to int first, since -32768 has no positive counterpart in 16 bits.
        for (size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(int{samples[i]}));
        // 44100 / 20 is 2205 samples for each channel, so 4410 over both.
        EXPECT_GT(count, 44100u / 20 * 2) << entry.name << " is shorter than 50 ms";
        // An eighth of full scale is 4095, about 18 dB below it.
        EXPECT_GT(peak, 32767 / 8) << entry.name << " is all but silent";
        Mix_FreeChunk(chunk);
    }
}

// The mix has headroom, but no effect is lost under the music or drowns it.
TEST(AssetManifest, EffectsPeakWithinSixDecibelsOfTheMusic) {
    AudioDevice device;
    ASSERT_TRUE(device.open()) << Mix_GetError();
    auto peakOf = [](const fs::path& file) {
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        // An effect that does not load gives a peak of 0 and so minus infinity decibels, which
        // fails the limit below.
        if (!chunk) return 0;
        const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
        int peak = 0;
        for (size_t i = 0; i < chunk->alen / sizeof(Sint16); ++i) {
            peak = std::max(peak, std::abs(int{samples[i]}));
        }
        Mix_FreeChunk(chunk);
        return peak;
    };
    const std::set<std::string> music{"bg.mp3", "bg_game.mp3"};
    int musicPeak = 0;
    for (const std::string& name : music)
        musicPeak = std::max(musicPeak, peakOf(resFolder() / name));
    ASSERT_GT(musicPeak, 0);
    for (const ManifestEntry& entry : entriesWith(".mp3")) {
        if (music.count(entry.name)) continue;
        // Six decibels are about a factor of two either way: with a music peak of 16000, effects
        // may peak from about 8020 to 31920.
        double decibels = 20 * std::log10(double(peakOf(entry.path)) / musicPeak);
        EXPECT_LE(std::abs(decibels), 6.0) << entry.name << " peaks " << decibels << " dB";
    }
}

TEST(AssetManifest, MusicLoopsAreShortLoops) {
    AudioDevice device;
    ASSERT_TRUE(device.open()) << Mix_GetError();
    for (const std::string name : {"bg.mp3", "bg_game.mp3"}) {
        Mix_Chunk* chunk = Mix_LoadWAV((resFolder() / name).c_str());
        ASSERT_NE(chunk, nullptr) << name;
        // A second takes 44100 * 2 * 2 = 176400 bytes, so the lower limit of 8 s is 1411200 bytes.
        double seconds = chunk->alen / (44100.0 * 2 * sizeof(Sint16));
        EXPECT_GE(seconds, 8.0) << name;
        EXPECT_LE(seconds, 16.5) << name;
        Mix_FreeChunk(chunk);
    }
}

TEST(AssetManifest, FontsHaveEveryCharacterTheGameWritesAndALicence) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    // The titles, labels, objectives and reward texts, and the splash's "Loading...".
    struct Case {
        const char* font;
        std::string characters;
    };
    std::string texts = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .:-,/";
    // Each font is checked only for what it has to draw, so Arial needs no more than the splash's
    // text.
    for (const Case& c : {Case{"SF TransRobotics.ttf", texts}, Case{"Arial.ttf", "Loading..."}}) {
        fs::path file = bundledFolder() / c.font;
        TTF_Font* font = TTF_OpenFont(file.c_str(), 30);
        ASSERT_NE(font, nullptr) << c.font << ": " << TTF_GetError();
        for (char ch : c.characters) {
            // The cast gives the right code point only for ASCII; a character outside it could be
            // negative and turn into a huge number.
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(ch)))
                << c.font << " lacks '" << ch << "'";
        }
        TTF_CloseFont(font);
        fs::path licence = bundledFolder() / (std::string(c.font) + ".LICENSE.txt");
        // A missing licence reads as an empty string and fails here too.
        EXPECT_NE(readBytes(licence).find("License"), std::string::npos) << licence;
    }
    TTF_Quit();
}

TEST(AssetManifest, SparkleEmitterIsAGravityPlistWithItsTexture) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file((resFolder() / "sparkel.plist").c_str()));
    pugi::xml_node dict = document.child("plist").child("dict");
    ASSERT_TRUE(dict);
    std::map<std::string, pugi::xml_node> values;
    // In a plist dict, keys and values are siblings in turn, such as
    // <key>angle</key><real>90</real>. The plain next_sibling() gets a key's value, and the named
    // one moves on to the next key.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        values[key.text().as_string()] = key.next_sibling();
    }
    for (const std::string key : {"maxParticles",
                                  "duration",
                                  "emissionRate",
                                  "particleLifespan",
                                  "particleLifespanVariance",
                                  "angle",
                                  "angleVariance",
                                  "speed",
                                  "speedVariance",
                                  "gravityx",
                                  "gravityy",
                                  "startParticleSize",
                                  "finishParticleSize",
                                  "startColorRed",
                                  "startColorGreen",
                                  "startColorBlue",
                                  "startColorAlpha",
                                  "finishColorRed",
                                  "finishColorGreen",
                                  "finishColorBlue",
                                  "finishColorAlpha",
                                  "sourcePositionVariancex",
                                  "sourcePositionVariancey",
                                  "emitterType",
                                  "blendFuncSource",
                                  "blendFuncDestination"}) {
        ASSERT_TRUE(values.count(key)) << key;
        // The element's name is its type, so a number stored as a <string> is refused.
        std::string kind = values[key].name();
        EXPECT_TRUE(kind == "real" || kind == "integer") << key << " is a " << kind;
    }
    // 0 is the gravity kind of emitter, the one that uses the gravity and speed keys above.
    EXPECT_EQ(values["emitterType"].text().as_int(), 0);
    EXPECT_GT(values["maxParticles"].text().as_int(), 0);
    EXPECT_GT(values["particleLifespan"].text().as_double(), 0.0);
    ASSERT_TRUE(values.count("textureFileName"));
    std::string texture = values["textureFileName"].text().as_string();
    EXPECT_TRUE(pictureSize(resFolder() / texture)) << texture;
}

TEST(AssetManifest, RewardBoxSkeletonMatchesItsAtlas) {
    Atlas atlas = readAtlas(resFolder() / "box.atlas");
    auto page = pictureSize(resFolder() / atlas.page);
    ASSERT_TRUE(page) << "atlas page " << atlas.page;
    // Regions are given in pixels of the page, so the size the atlas states has to be the
    // picture's real one.
    EXPECT_EQ(atlas.width, page->width);
    EXPECT_EQ(atlas.height, page->height);
    ASSERT_FALSE(atlas.regions.empty());
    for (const auto& [name, r] : atlas.regions) {
        // A region may touch the page's edge: on a page 256 wide, x 200 with width 56 ends at 256
        // and fits, while width 57 does not.
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 &&
                    r.x + r.width <= atlas.width && r.y + r.height <= atlas.height)
            << "region " << name << " leaves the page";
    }

    // The false turns parse exceptions off: broken JSON, or the empty string of a missing file,
    // gives a discarded value that the next line reports.
    auto skeleton = nlohmann::json::parse(readBytes(resFolder() / "box.json"), nullptr, false);
    ASSERT_FALSE(skeleton.is_discarded());
    std::set<std::string> bones;
    for (const auto& bone : skeleton.at("bones")) {
        if (bone.contains("parent")) {
            // The bone's own name is added only after this check, so a parent has to come earlier
            // in the list and no bone can be its own.
            EXPECT_TRUE(bones.count(bone["parent"])) << bone;
        }
        bones.insert(bone.at("name").get<std::string>());
    }
    std::set<std::string> slots;
    for (const auto& slot : skeleton.at("slots")) {
        EXPECT_TRUE(bones.count(slot.at("bone"))) << slot;
        slots.insert(slot.at("name").get<std::string>());
    }
    const auto& skins = skeleton.at("skins");
    ASSERT_TRUE(skins.is_array() && !skins.empty());
    // Only this first skin is checked below.
    EXPECT_EQ(skins[0].at("name"), "default");
    for (const auto& [slot, attachments] : skins[0].at("attachments").items()) {
        EXPECT_TRUE(slots.count(slot)) << slot;
        for (const auto& [region, attachment] : attachments.items()) {
            // The attachment's key doubles as the region's name. ASSERT, because the [] below
            // would otherwise add an empty region to the atlas.
            ASSERT_TRUE(atlas.regions.count(region)) << region << " is not in the atlas";
            EXPECT_EQ(attachment.at("width"), atlas.regions[region].width) << region;
            EXPECT_EQ(attachment.at("height"), atlas.regions[region].height) << region;
        }
    }
    for (const std::string name : {"animation", "animation2"}) {
        ASSERT_TRUE(skeleton.at("animations").contains(name)) << name;
        for (const auto& [bone, timelines] : skeleton["animations"][name].at("bones").items()) {
            EXPECT_TRUE(bones.count(bone)) << name << ": " << bone;
            for (const auto& [kind, keys] : timelines.items()) {
                EXPECT_TRUE(kind == "translate" || kind == "rotate" || kind == "scale") << kind;
                // Below zero, so that a first key at time 0 passes. After that times must strictly
                // rise: 0, 0.5, 0.5 fails at the third key.
                double last = -1;
                for (const auto& key : keys) {
                    double time = key.at("time").get<double>();
                    EXPECT_GT(time, last) << name << " " << bone << " " << kind;
                    last = time;
                }
            }
        }
    }
}
