#pragma once
// A fixture for tests of the kelvara executable of this build: a folder of
// its own for each test, in the temporary folder and named after the test
// (removed when the test ends), where the game runs headless on the data/
// and cache/ folders inside it, and readers for the JSON it writes there.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

class GameProcessTest : public ::testing::Test {
  protected:
    struct GameExit {
        int status = -1;     // -1 when a signal ended the game
        std::string errors;  // what it wrote to stderr
    };

    // `prefix` tells the test folders apart in the folder's name.
    explicit GameProcessTest(std::string prefix) : prefix_(std::move(prefix)) {}
    void SetUp() override;
    void TearDown() override;

    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    // Runs `kelvara --headless --data-dir data --cache-dir cache ARGUMENTS
    // --script SCRIPT` from the test's folder (without --script when SCRIPT
    // is empty); `arguments` are shell words.
    GameExit runGame(const std::string& arguments, const std::string& script);

    nlohmann::json readJson(const std::string& name) const;
    // A file of one JSON value a line, such as the journal.
    std::vector<nlohmann::json> readJsonLines(const std::string& name) const;

    std::filesystem::path folder_;

  private:
    std::string prefix_;
};

}  // namespace testing_support
