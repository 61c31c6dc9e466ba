// Every committed fuzz seed, and every input that once broke a loader
// (kept under regressions/<target>/), run again through the entry points
// the fuzz programs use; under the asan preset this is the sanitizer check
// of each of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "platform/runtime/Log.h"

namespace fuzz {
// Failures name the target rather than dump its bytes.
void PrintTo(const FuzzTarget& target, std::ostream* out) {
    *out << target.name;
}
}  // namespace fuzz

namespace {

namespace fs = std::filesystem;

const fs::path kInputFolders[] = {
    fs::path(KELVARA_SOURCE_DIR) / "tools/fuzz/seeds",
    fs::path(KELVARA_SOURCE_DIR) / "tests/fuzz/regressions",
};

// The files filed under `target` in every input folder, in name order.
std::vector<fs::path> committedInputs(std::string_view target) {
    std::vector<fs::path> files;
    for (const fs::path& root : kInputFolders) {
        fs::path folder = root / target;
        if (!fs::is_directory(folder)) continue;
        for (const auto& file : fs::directory_iterator(folder)) {
            if (file.is_regular_file()) files.push_back(file.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class FuzzInputTest : public ::testing::TestWithParam<fuzz::FuzzTarget> {
  protected:
    void SetUp() override { fuzz::silenceLog(); }
    void TearDown() override { platform::setLogSink({}); }
};

TEST_P(FuzzInputTest, KeepsEveryPromiseOnEachCommittedInput) {
    const fuzz::FuzzTarget& target = GetParam();
    for (const fs::path& file : committedInputs(target.name)) {
        EXPECT_EQ(target.run(readBytes(file)), "") << file;
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputTest, ::testing::ValuesIn(fuzz::fuzzTargets()),
                         [](const auto& info) { return std::string(info.param.name); });

// An input filed under a misspelt folder would never run.
TEST(FuzzInputFolderTest, EveryFolderNamesAFuzzTarget) {
    for (const fs::path& root : kInputFolders) {
        if (!fs::is_directory(root)) continue;
        for (const auto& folder : fs::directory_iterator(root)) {
            std::string name = folder.path().filename().string();
            EXPECT_TRUE(folder.is_directory() && fuzz::findFuzzTarget(name)) << folder.path();
        }
    }
}

}  // namespace
