/*
 * Feeds mp3Problem byte strings built in memory and checks its verdict: an empty string for an
 * acceptable file, otherwise a text containing the expected reason. Frame lengths are worked out
 * from their headers, because a wrong length would put the next header in the wrong place.
 */
#include "platform/audio/SoundFileCheck.h"

#include <gtest/gtest.h>

#include <string>

#include "SoundFolder.h"

using platform::mp3Problem;

namespace {

// One frame of the given header, padded to `length` bytes.
std::string frame(const char header[4], size_t length) {
    std::string bytes(length, '\0');
    bytes.replace(0, 4, header, 4);
    return bytes;
}

}  // namespace

TEST(SoundFileCheck, AcceptsWholeFramesAndTagsRefusesTheRest) {
    const std::string frames = SoundFolder::silentMp3(3);
    // MPEG-2 layer III, 64 kbit/s, 22.05 kHz, padded: 72 * 64000 / 22050 + 1.
    const std::string mpeg2 = frame("\xFF\xF3\x82\x64", 209) + frame("\xFF\xF3\x80\x64", 208);
    // MPEG-1 layer I, 32 kbit/s, 32 kHz: (12 * 32000 / 32000) * 4.
    const std::string layer1 = frame("\xFF\xFF\x18\x00", 48) + frame("\xFF\xFF\x18\x00", 48);
    // An Info tag (after the 32 bytes of joint-stereo side information)
    // counting 3 frames after its own, and 4 * 417 bytes.
    std::string tagged = SoundFolder::silentMp3(4);
    // Offset 36 is 4 header bytes plus the 32 of side information. After the name come a flags
    // word of 3 (frame and byte counts present), the frame count 3, and 0x0684 = 1668 bytes.
    tagged.replace(36, 16, std::string("Info\0\0\0\3\0\0\0\3\0\0\x06\x84", 16));
    // The size field says 5, matching the five bytes after the 10-byte header; cutting the tag to
    // 12 bytes leaves two of them.
    std::string id3v2 = std::string("ID3\x04\x00\x00\x00\x00\x00\x05", 10) + "12345";
    std::string id3v1 = "TAG" + std::string(125, ' ');

    struct Case {
        const char* what;
        std::string bytes;
        const char* problem;  // a part of the reason; empty: none
    };
    // 834 is exactly two frames of 417 bytes, so that cut breaks no frame and only the tag's count
    // gives it away.
    const Case cases[] = {
        {"whole frames", frames, ""},
        {"as many frames as its tag counts", tagged, ""},
        {"cut at a frame boundary, as its tag tells", tagged.substr(0, 834), "truncated"},
        {"MPEG-2 layer III with padding", mpeg2, ""},
        {"MPEG-1 layer I", layer1, ""},
        {"behind an ID3v2 tag", id3v2 + frames, ""},
        {"before an ID3v1 tag", frames + id3v1, ""},
        {"empty", "", "empty"},
        {"cut in half", frames.substr(0, frames.size() / 2), "truncated"},
        {"cut inside a header", frames + frames.substr(0, 2), "truncated"},
        {"an ID3v2 tag only, cut off", id3v2.substr(0, 12), "cut off"},
        {"a tag and nothing else", id3v2, "no MPEG audio frame"},
        {"text", std::string(1251, 'x'), "not an MP3"},
        {"junk between frames", frames.substr(0, 417) + "junk" + frames, "damaged"},
        {"a free-format header", frame("\xFF\xFB\x04\x00", 417), "not an MP3"},
    };
    for (const Case& c : cases) {
        std::string problem = mp3Problem(c.bytes);
        // An expected empty string is compared exactly, since searching for "" would succeed in
        // any text.
        if (*c.problem == '\0') {
            EXPECT_EQ(problem, "") << c.what;
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
        }
    }
}
