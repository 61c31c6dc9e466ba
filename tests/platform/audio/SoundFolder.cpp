/*
 * Gives each test its own temporary folder as the only search path, collects log lines in memory,
 * and makes the sound files. The search paths and the log sink are process-wide, so SetUp replaces
 * them and TearDown puts the paths back and clears the sink; a derived fixture that overrides
 * SetUp must call this one. MP3s are either hand-built silent frames or a synthesised WAV encoded
 * by lame.
 */
#include "SoundFolder.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/files/FileUtils.h"
#include "platform/runtime/Log.h"

namespace fs = std::filesystem;

namespace {

void putLittleEndian(std::string& out, uint32_t value, int bytes) {
    // Lowest byte first, as WAV wants it: 44100 is 0xAC44 and becomes 44 AC 00 00 in four bytes.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A quarter second of a 440 Hz tone, mono, 16-bit, 44.1 kHz.
std::string toneWav() {
    constexpr uint32_t kRate = 44100;
    constexpr uint32_t kSamples = kRate / 4;
    std::string samples;
    for (uint32_t i = 0; i < kSamples; ++i) {
        double wave = std::sin(2.0 * M_PI * 440.0 * i / kRate);
        // The int16_t step comes first because converting a negative double straight to an
        // unsigned type is undefined; -1 then becomes 0xFFFF.
        putLittleEndian(samples, static_cast<uint16_t>(static_cast<int16_t>(wave * 8000)), 2);
    }
    std::string wav = "RIFF";
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data header make 36. With 11025 samples of 2 bytes it is 22086.
    putLittleEndian(wav, static_cast<uint32_t>(36 + samples.size()), 4);
    wav += "WAVEfmt ";
    putLittleEndian(wav, 16, 4);
    putLittleEndian(wav, 1, 2);  // PCM
    putLittleEndian(wav, 1, 2);  // mono
    putLittleEndian(wav, kRate, 4);
    putLittleEndian(wav, kRate * 2, 4);
    putLittleEndian(wav, 2, 2);
    putLittleEndian(wav, 16, 2);
    wav += "data";
    putLittleEndian(wav, static_cast<uint32_t>(samples.size()), 4);
    return wav + samples;
}

}  // namespace

void SoundFolder::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "kelvara-sound-XXXXXX").string();
    // mkdtemp writes the real name over the X's, so the pattern must be a writable string and is
    // the folder's name only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    auto& files = platform::FileUtils::instance();
    savedSearchPaths_ = files.searchPaths();
    files.setSearchPaths({folder_});
    platform::setLogSink([this](const std::string& line) { logLines_.push_back(line); });
}

void SoundFolder::TearDown() {
    // The sink captures this fixture, so it has to go before the fixture is destroyed.
    platform::setLogSink({});
    platform::FileUtils::instance().setSearchPaths(savedSearchPaths_);
    std::error_code error;
    fs::remove_all(folder_, error);
}

void SoundFolder::writeFile(const std::string& name, const std::string& bytes) const {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before
    // lame or a mixer opens the file.
    std::ofstream(pathOf(name), std::ios::binary) << bytes;
}

bool SoundFolder::writeMp3(const std::string& name) const {
    if (std::system("command -v lame >/dev/null 2>&1") != 0) return false;
    writeFile("tone.wav", toneWav());
    // Single quotes carry spaces through the shell, so the names passed in must not contain one.
    std::string command =
        "lame --quiet -b 32 '" + pathOf("tone.wav") + "' '" + pathOf(name) + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

int SoundFolder::countLogLines(const std::string& text) const {
    return static_cast<int>(std::count_if(logLines_.begin(), logLines_.end(), [&](auto& line) {
        return line.find(text) != std::string::npos;
    }));
}

std::string SoundFolder::silentMp3(int count) {
    // 144 * 128000 / 44100 is 417 after rounding down, the length this unpadded header stands for.
    std::string frame(417, '\0');
    frame[0] = '\xFF';
    frame[1] = '\xFB';
    frame[2] = '\x90';
    frame[3] = '\x64';
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes += frame;
    return bytes;
}
