#include "platform/audio/SoundFileCheck.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/files/WholeFile.h"

namespace platform {

namespace {

constexpr size_t kId3v1Size = 128;

// Bit rates in kbit/s by bit-rate index 1..14: MPEG-1 layers I, II, III,
// then MPEG-2 and 2.5 layer I, then their layers II and III.
constexpr int kBitRates[5][14] = {
    {32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
    {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
    {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    {32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
    {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
};
// Sample rates by version (MPEG-2.5, reserved, MPEG-2, MPEG-1) and index.
constexpr int kSampleRates[4][3] = {
    {11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};

// The length of the frame whose header starts at `at`; 0 when no frame does.
size_t frameLength(std::string_view bytes, size_t at) {
    if (bytes.size() - at < 4) return 0;
    auto byte = [&](size_t i) {
        return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i]));
    };
    uint32_t header = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    if ((header & 0xFFE00000u) != 0xFFE00000u) return 0;
    unsigned version = (header >> 19) & 3;  // 0: 2.5, 1: reserved, 2: 2, 3: 1
    unsigned layer = (header >> 17) & 3;    // 1: III, 2: II, 3: I
    unsigned bitRateIndex = (header >> 12) & 15;
    unsigned rateIndex = (header >> 10) & 3;
    unsigned padding = (header >> 9) & 1;
    // Free-format streams (bit-rate index 0) carry no length to walk by.
    if (version == 1 || layer == 0 || bitRateIndex == 0 || bitRateIndex == 15 || rateIndex == 3) {
        return 0;
    }
    bool mpeg1 = version == 3;
    unsigned table = mpeg1 ? 3 - layer : (layer == 3 ? 3 : 4);
    long bitRate = kBitRates[table][bitRateIndex - 1] * 1000L;
    long sampleRate = kSampleRates[version][rateIndex];
    if (layer == 3) return static_cast<size_t>((12 * bitRate / sampleRate + padding) * 4);
    long factor = (layer == 1 && !mpeg1) ? 72 : 144;
    return static_cast<size_t>(factor * bitRate / sampleRate + padding);
}

// Where the audio starts: after an ID3v2 tag, if there is one.
size_t audioStart(std::string_view bytes) {
    if (bytes.size() < 10 || bytes.substr(0, 3) != "ID3") return 0;
    size_t size = 0;
    for (size_t i = 6; i < 10; ++i) size = size << 7 | (static_cast<uint8_t>(bytes[i]) & 0x7F);
    bool footer = static_cast<uint8_t>(bytes[5]) & 0x10;
    return 10 + size + (footer ? 10 : 0);
}

uint32_t bigEndian(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// An encoder's Xing or Info tag in the first frame counts the frames and
// bytes of the whole stream: a file cut at a frame boundary is whole frames
// and only the count tells. Empty when the frames agree or there is no tag.
std::string tagProblem(std::string_view frame, size_t frames, size_t streamBytes) {
    size_t at = std::string_view::npos;
    for (std::string_view tag : {"Xing", "Info"}) at = std::min(at, frame.substr(0, 40).find(tag));
    if (at == std::string_view::npos || at + 16 > frame.size()) return {};
    uint32_t flags = bigEndian(frame, at + 4);
    size_t field = at + 8;
    if (flags & 1) {
        uint32_t counted = bigEndian(frame, field);
        field += 4;
        // The tag's own frame is not counted.
        if (counted != frames - 1) {
            return "it holds " + std::to_string(frames - 1) + " frames of the " +
                   std::to_string(counted) + " its header counts: the file is truncated";
        }
    }
    if ((flags & 2) && field + 4 <= frame.size() && bigEndian(frame, field) != streamBytes) {
        return "it holds " + std::to_string(streamBytes) + " bytes of the " +
               std::to_string(bigEndian(frame, field)) +
               " its header counts: the file is truncated";
    }
    return {};
}

}  // namespace

std::string mp3Problem(std::string_view bytes) {
    if (bytes.empty()) return "the file is empty";
    size_t at = audioStart(bytes);
    if (at > bytes.size()) return "its ID3 tag runs past the end: the file is cut off";
    const size_t start = at;
    size_t end = bytes.size();
    size_t firstFrame = 0;
    size_t frames = 0;
    while (at < bytes.size()) {
        size_t left = bytes.size() - at;
        if (left == kId3v1Size && bytes.substr(at, 3) == "TAG") {
            end = at;
            break;
        }
        if (left < 4 && frames > 0) return "it ends inside a frame header: the file is truncated";
        size_t length = frameLength(bytes, at);
        if (length == 0) {
            if (frames == 0) return "not an MP3 file";
            return "no MPEG audio frame at byte " + std::to_string(at) + ": the file is damaged";
        }
        if (length > left) {
            return "its last frame is cut off at byte " + std::to_string(bytes.size()) +
                   ": the file is truncated";
        }
        if (frames == 0) firstFrame = length;
        at += length;
        ++frames;
    }
    if (frames == 0) return "holds no MPEG audio frame";
    return tagProblem(bytes.substr(start, firstFrame), frames, end - start);
}

std::string soundFileProblem(const std::string& fullPath) {
    if (!fullPath.ends_with(".mp3")) return {};
    std::optional<std::string> bytes = readWholeFile(fullPath);
    if (!bytes) return "the file cannot be read";
    return mp3Problem(*bytes);
}

}  // namespace platform
