/*
 * Checks how FileUtils looks names up through its search paths and resource root, how it chooses
 * the writable folder, and that readWholeFile gives exact bytes or nothing. FileUtils is one
 * instance for the whole process, so the fixture saves its paths before each test and puts them
 * back after. The files live in a small folder tree that is built anew for every test.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/files/FileUtils.h"
#include "platform/files/WholeFile.h"

using platform::FileUtils;
namespace fs = std::filesystem;

class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart; the removal below
        // clears a tree left by an earlier process with the same id.
        root_ = fs::temp_directory_path() / ("kelvara-files-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        for (const char* folder : {"cache", "cache/Resources", "bundled"}) {
            fs::create_directories(root_ / folder);
        }
        saved_ = {files().searchPaths(), files().resourceRoot()};
    }
    void TearDown() override {
        files().setSearchPaths(saved_.first);
        files().setResourceRoot(saved_.second);
        // The empty string brings back the default, which is worked out from the environment.
        files().setWritablePath("");
        fs::remove_all(root_);
    }
    void write(const std::string& relative, const std::string& contents) {
        // A stream does not create folders, so the relative path must lie in one made by SetUp.
        std::ofstream(root_ / relative, std::ios::binary) << contents;
    }
    static FileUtils& files() { return FileUtils::instance(); }
    fs::path root_;
    std::pair<std::vector<std::string>, std::string> saved_;
};

TEST_F(FileUtilsTest, SearchPathsAreAskedInOrderThenTheResourceRoot) {
    write("cache/Resources/coin.png", "resources");
    write("bundled/coin.png", "bundled");
    write("bundled/splash_screen_android.png", "splash");
    write("cache/bg1.png", "cache");
    write("cache/Resources/bg1.png", "later");
    // One folder is given without a final slash and one with it; both forms must work.
    files().setSearchPaths({(root_ / "cache").string(), (root_ / "cache/Resources/").string()});
    files().setResourceRoot((root_ / "bundled").string());

    struct Case {
        const char* name;
        const char* contents;
    } cases[] = {
        {"bg1.png", "cache"}, {"coin.png", "resources"}, {"splash_screen_android.png", "splash"}};
    // bg1.png is in both search paths and the first wins; coin.png is in the second path and the
    // root, and the path wins; the splash is found in the root alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(files().readFile(c.name).value_or(""), c.contents);
    }
    EXPECT_EQ(files().fullPathForFilename("missing.png"), "");
    EXPECT_FALSE(files().isFileExist("missing.png"));
    EXPECT_FALSE(files().readFile("missing.png"));
    // An empty name must not resolve to a search folder itself.
    EXPECT_EQ(files().fullPathForFilename(""), "");
}

TEST_F(FileUtilsTest, ReplacingTheListDropsTheOldFolders) {
    write("cache/bg1.png", "cache");
    files().setSearchPaths({(root_ / "cache").string()});
    // This lookup comes before the list is replaced, so a result remembered from it would show up
    // in the next check.
    EXPECT_TRUE(files().isFileExist("bg1.png"));
    files().setSearchPaths({(root_ / "bundled").string()});
    EXPECT_FALSE(files().isFileExist("bg1.png"));
    EXPECT_TRUE(files().isFileExist((root_ / "cache/bg1.png").string())) << "absolute paths";
}

TEST_F(FileUtilsTest, WritablePathIsCreatedAndEndsWithASlash) {
    files().setWritablePath((root_ / "data/kelvara").string());
    std::string path = files().writablePath();
    EXPECT_EQ(path.back(), '/');
    EXPECT_TRUE(fs::is_directory(path));

    files().setWritablePath("");
    // Copied into a string, because the pointer from getenv may not survive the setenv below.
    // Unset and empty are treated alike when it is put back.
    std::string saved = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    ::setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
    EXPECT_EQ(files().writablePath(), (root_ / "xdg/kelvara/").string());
    if (saved.empty()) {
        ::unsetenv("XDG_DATA_HOME");
    } else {
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    }
}

TEST_F(FileUtilsTest, WholeFilesAreReadByteForByteAndOnlyRegularFilesCount) {
    // The length is given because the text holds a zero byte: 3 + 1 + 2 + 5 = 11.
    const std::string bytes("ID3\0\xFF\xFB tail", 11);
    write("cache/sound.mp3", bytes);
    struct Case {
        fs::path path;
        std::optional<std::string> expected;
    } cases[] = {
        {root_ / "cache/sound.mp3", bytes},
        {root_ / "cache/nowhere.mp3", std::nullopt},
        {root_ / "cache", std::nullopt},  // a folder opens as a stream
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Comparing optionals keeps a file that can't be read apart from an empty one.
        EXPECT_EQ(platform::readWholeFile(c.path.string()), c.expected);
    }
}
