// The packer refuses what would make a wrong archive, and never leaves a
// half-written one in place of a good one.

#include "pack/ResourcePacker.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <fstream>
#include <functional>

#include "AssetFiles.h"

namespace fs = std::filesystem;

namespace {

// 26 letters, 10 digits and "ab" again make the 38 characters the packer asks for.
const std::string kPassword = "abcdefghijklmnopqrstuvwxyz0123456789ab";

// Gives each test a temporary folder of its own, filled before it starts and removed after it, so
// tests share no files.
class ResourcePackerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kelvara-pack-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, hence the modifiable string and
        // data().
        root_ = mkdtemp(pattern.data());
        refill();
    }
    void TearDown() override {
        // With an error_code, remove_all reports a failed removal instead of throwing out of the
        // teardown.
        std::error_code error;
        fs::remove_all(root_, error);
    }
    // Two flat folders with one file each, and nothing else.
    void refill() {
        // Everything under the root goes, an archive from an earlier pack included.
        for (const auto& entry : fs::directory_iterator(root_)) fs::remove_all(entry.path());
        fs::create_directories(root_ / "res");
        fs::create_directories(root_ / "bundled");
        write("res/coin.png", "coin");
        write("bundled/font.ttf", "font");
    }
    void write(const std::string& relative, const std::string& content) {
        // The temporary stream closes at the end of this statement, so the content is in the file
        // when write returns.
        std::ofstream(root_ / relative, std::ios::binary) << content;
    }
    std::vector<fs::path> folders() const { return {root_ / "res", root_ / "bundled"}; }
    fs::path archive() const { return root_ / "resources.zip"; }

    fs::path root_;
};

// Names come in the order stored in the archive, unsorted, so a comparison also checks the packing
// order. A file that does not open gives an empty list.
std::vector<std::string> entryNames(const fs::path& file) {
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
    std::vector<std::string> names;
    if (!archive) return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        names.emplace_back(zip_get_name(archive, static_cast<zip_uint64_t>(i), 0));
    }
    zip_discard(archive);
    return names;
}

}  // namespace

TEST_F(ResourcePackerTest, PacksTheFoldersFlatInNameOrder) {
    tools::PackOutcome outcome = tools::packResources(folders(), archive(), kPassword);
    ASSERT_TRUE(outcome.packed) << outcome.error;
    EXPECT_EQ(outcome.files, 2u);
    EXPECT_EQ(entryNames(archive()), (std::vector<std::string>{"coin.png", "font.ttf"}));
    EXPECT_FALSE(fs::exists(root_ / "resources.zip.packing"));
}

TEST_F(ResourcePackerTest, RefusesWhatWouldMakeAWrongArchiveAndKeepsTheOldOne) {
    // A real pack supplies the old archive whose bytes each refusal must leave alone.
    ASSERT_TRUE(tools::packResources(folders(), archive(), kPassword).packed);
    auto before = assets_test::readBytes(archive());
    struct Case {
        const char* what;
        // Run after the folders are refilled, to spoil them in one way. The password cases leave
        // them intact, so only the password can be the cause of the refusal.
        std::function<void()> arrange;
        std::string password;
        const char* error;
    };
    const Case cases[] = {
        {"a name in two folders", [this] { write("bundled/coin.png", "other"); }, kPassword,
         "two resource folders hold coin.png"},
        {"a subfolder", [this] { fs::create_directories(root_ / "res/nested"); }, kPassword,
         "only flat folders"},
        {"a missing folder", [this] { fs::remove_all(root_ / "bundled"); }, kPassword,
         "does not exist"},
        {"a short password", [] {}, "abc", "38 lowercase letters and digits"},
        {"capitals in the password", [] {}, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ab",
         "38 lowercase letters and digits"},
    };
    for (const Case& c : cases) {
        // The order matters: refill deletes the archive, so the old bytes are put back after it,
        // and the case's damage comes last.
        refill();
        std::ofstream(archive(), std::ios::binary) << before;
        c.arrange();
        tools::PackOutcome outcome = tools::packResources(folders(), archive(), c.password);
        EXPECT_FALSE(outcome.packed) << c.what;
        EXPECT_NE(outcome.error.find(c.error), std::string::npos)
            << c.what << ": " << outcome.error;
        // Error text may be printed, so it must not carry the password.
        EXPECT_EQ(outcome.error.find(kPassword), std::string::npos) << c.what;
        EXPECT_TRUE(assets_test::readBytes(archive()) == before) << c.what;
    }
}

TEST_F(ResourcePackerTest, ReadsThePasswordFileWithOrWithoutALineBreak) {
    struct Case {
        std::string content;
        bool valid;
    };
    // One trailing newline is dropped, so 39 bytes ending in "\n" still give the 38-character
    // password. A trailing space is not trimmed, and a 39th character is refused rather than cut
    // off.
    const Case cases[] = {
        {kPassword, true},
        {kPassword + "\n", true},
        {kPassword + " ", false},
        {kPassword + "c", false},
        {"", false},
    };
    for (const Case& c : cases) {
        write("password.txt", c.content);
        auto password = tools::readArchivePassword(root_ / "password.txt");
        EXPECT_EQ(password.has_value(), c.valid) << "'" << c.content << "'";
        if (password) {
            EXPECT_EQ(*password, kPassword);
        }
    }
    // A missing file gives no value, just as invalid content does.
    EXPECT_FALSE(tools::readArchivePassword(root_ / "absent.txt"));
}
