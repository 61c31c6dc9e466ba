/*
 * SetUp gives the test an empty folder, runGame runs the built game there through the shell and
 * waits for it to end, and the readers parse what it left behind. Everything resolves names
 * against folder_, so it works only between SetUp and TearDown.
 */
#include "support/GameProcessTest.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testing_support {

namespace fs = std::filesystem;

void GameProcessTest::SetUp() {
    folder_ = fs::temp_directory_path() /
              (prefix_ + "-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids come round again, so a folder left by a run that never reached TearDown could
    // otherwise feed its old data to this test.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
}

void GameProcessTest::TearDown() {
    fs::remove_all(folder_);
}

GameProcessTest::GameExit GameProcessTest::runGame(const std::string& arguments,
                                                   const std::string& script) {
    std::string command = "cd '" + folder_.string() + "' && '" + KELVARA_BINARY_DIR +
                          "/src/kelvara' --headless --data-dir '" + path("data") +
                          "' --cache-dir '" + path("cache") + "' " + arguments +
                          (script.empty() ? "" : " --script '" + script + "'") + " 2>'" +
                          path("stderr.txt") + "'";
    GameExit exit;
    int raw = std::system(command.c_str());
    // std::system returns a wait status, not an exit code: on Linux an exit with 3 arrives as 768,
    // which WEXITSTATUS turns back into 3.
    exit.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream errors(path("stderr.txt"));
    std::ostringstream text;
    text << errors.rdbuf();
    exit.errors = text.str();
    return exit;
}

nlohmann::json GameProcessTest::readJson(const std::string& name) const {
    std::ifstream in(path(name));
    return nlohmann::json::parse(in);
}

std::vector<nlohmann::json> GameProcessTest::readJsonLines(const std::string& name) const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path(name));
    // A blank line is not JSON and makes parse throw; the newline ending the last line adds no
    // extra one.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

}  // namespace testing_support
