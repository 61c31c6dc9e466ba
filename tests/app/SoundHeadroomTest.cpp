// With music and effects on, the mix of a run never reaches full scale:
// the game plays every effect at gain 1.0 with volumes of 1.0, so the
// headroom has to be in the sounds' loudness and the mixer's master level.

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

TEST(SoundHeadroomTest, AnAutoplayedRunWithMusicAndEffectsNeverClips) {
    fs::path folder = fs::temp_directory_path() / ("kelvara-headroom-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // SDL's disk driver writes the device's stream (44.1 kHz, 16-bit,
    // stereo) to a file, at the pace of a real device.
    std::string command = "cd '" + folder.string() +
                          "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk "
                          "SDL_DISKAUDIOFILE=mix.raw '" KELVARA_BINARY_DIR
                          "/src/kelvara' --autoplay --frames 900 --seed 3 --clock 1798000000 "
                          "--data-dir data --cache-dir cache > log.txt 2>&1";
    int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    ASSERT_EQ(WEXITSTATUS(raw), 0);

    std::ifstream file(folder / "mix.raw", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    ASSERT_GT(samples.size(), 44100u * 2 * 10) << "more than ten seconds of sound";
    size_t clipped = 0;
    int peak = 0;
    for (int16_t sample : samples) {
        int level = std::abs(int{sample});
        peak = std::max(peak, level);
        if (level >= 32767) ++clipped;
    }
    RecordProperty("peak", peak);
    RecordProperty("clipped", static_cast<int>(clipped));
    EXPECT_EQ(clipped, 0u) << "of " << samples.size() << " samples, peak " << peak;
    EXPECT_GT(peak, 32767 / 8) << "the run was heard";
    fs::remove_all(folder);
}
