// The archive the build packs: it holds every resource under its bare name,
// each entry encrypted, readable with this build directory's password and
// with no other; the password shows in no command line of the build.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <memory>
#include <string>

#include "ArchivePassword.h"
#include "AssetFiles.h"
#include "pack/ResourcePacker.h"

namespace fs = std::filesystem;
using namespace assets_test;

namespace {

// Ends the handle by zip_discard, which writes nothing back to the file. unique_ptr calls it for
// non-null pointers only, so a failed open needs no cleanup.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

// On failure the error code is dropped and the result is empty, so callers assert on it before
// using get().
Archive openArchive() {
    int error = 0;
    return Archive(zip_open(KELVARA_RESOURCE_ARCHIVE, ZIP_RDONLY, &error));
}

// The entry's bytes, or nothing when it cannot be opened or read in full
// (a wrong password fails the AES check on opening or the CRC on closing).
std::optional<std::string> readEntry(zip_t* archive, const std::string& name, const char* password,
                                     int* openError = nullptr) {
    zip_file_t* file = zip_fopen_encrypted(archive, name.c_str(), 0, password);
    if (!file) {
        // The reason is kept in the archive handle, so it is copied out at once, before another
        // call on that handle can replace it.
        if (openError) *openError = zip_error_code_zip(zip_get_error(archive));
        return std::nullopt;
    }
    std::string bytes;
    char buffer[65536];
    zip_int64_t count;
    // zip_fread gives 0 at the end of the entry and -1 on an error. Both end the loop, so the sign
    // of the last count tells a full read from a broken one.
    bool good = true;
    while ((count = zip_fread(file, buffer, sizeof buffer)) > 0) bytes.append(buffer, count);
    if (count < 0) good = false;
    if (zip_fclose(file) != 0) good = false;
    if (!good) return std::nullopt;
    return bytes;
}

}  // namespace

TEST(ResourceArchive, PasswordIsThirtyEightLowercaseLettersAndDigits) {
    EXPECT_TRUE(tools::isValidArchivePassword(kelvara::kArchivePassword));
    auto fromFile = tools::readArchivePassword(buildFolder() / "generated/archive_password.txt");
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(*fromFile, kelvara::kArchivePassword);
}

TEST(ResourceArchive, PasswordFilesAreTheOwnersAlone) {
    for (const char* name : {"generated/archive_password.txt", "generated/ArchivePassword.h"}) {
        struct stat info {};
        ASSERT_EQ(stat((buildFolder() / name).c_str(), &info), 0) << name;
        // 077 masks the permission bits of group and others: mode 0600 leaves 0, while 0640 leaves
        // 040 and fails.
        EXPECT_EQ(info.st_mode & 077, 0u) << name << " is readable by others";
    }
}

TEST(ResourceArchive, PasswordIsOnNoCommandLineOfTheBuild) {
    std::string commands = readBytes(buildFolder() / "build.ninja");
    // A search in empty text finds nothing, so without this check an unread build.ninja would
    // pass.
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.find(kelvara::kArchivePassword), std::string::npos);
    EXPECT_EQ(readBytes(KELVARA_RESOURCE_ARCHIVE).find(kelvara::kArchivePassword),
              std::string::npos);
}

TEST(ResourceArchive, HoldsEveryResourceEncryptedUnderItsBareName) {
    Archive archive = openArchive();
    ASSERT_TRUE(archive) << KELVARA_RESOURCE_ARCHIVE << " is missing or broken";
    // The 1 asks whether this libzip can encrypt, not just decrypt, with AES-256. Where it can,
    // entries in the older PKWARE scheme fail the check below.
    zip_uint16_t method =
        zip_encryption_method_supported(ZIP_EM_AES_256, 1) ? ZIP_EM_AES_256 : ZIP_EM_TRAD_PKWARE;
    auto entries = readManifest();
    ASSERT_FALSE(entries.empty());
    for (const ManifestEntry& entry : entries) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        ASSERT_EQ(zip_stat(archive.get(), entry.name.c_str(), 0, &stat), 0) << entry.name;
        EXPECT_EQ(stat.encryption_method, method) << entry.name;
        // The size in the entry's stat is the uncompressed one, so it equals the source file's
        // size whatever compression and encryption add or save.
        EXPECT_EQ(stat.size, fs::file_size(entry.path)) << entry.name;
    }
    zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    // The loop above looks up known names; this one walks what the archive really holds, so a
    // stray "res/coin.png" fails too.
    for (zip_int64_t i = 0; i < count; ++i) {
        std::string name = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), 0);
        EXPECT_EQ(name.find('/'), std::string::npos) << name;
    }
}

TEST(ResourceArchive, OpensWithThePasswordAndNotWithoutIt) {
    Archive archive = openArchive();
    ASSERT_TRUE(archive);
    // A picture, a sound, a data file and a bundled font, byte for byte.
    for (const ManifestEntry& entry : readManifest()) {
        bool sample = entry.name == "lane_bg.png" || entry.name == "coin.mp3" ||
                      entry.name == "box.json" || entry.name == "SF TransRobotics.ttf";
        if (!sample) continue;
        auto bytes = readEntry(archive.get(), entry.name, kelvara::kArchivePassword);
        ASSERT_TRUE(bytes) << entry.name;
        // Compared inside EXPECT_TRUE so that a mismatch prints the name and not the binary
        // contents.
        EXPECT_TRUE(*bytes == readBytes(entry.path)) << entry.name;

        int error = 0;
        EXPECT_FALSE(readEntry(archive.get(), entry.name, nullptr, &error)) << entry.name;
        EXPECT_EQ(error, ZIP_ER_NOPASSWD) << entry.name;
        std::string wrong(kelvara::kArchivePassword);
        // The first character becomes 'b' if it was 'a', otherwise 'a'. The guess thus always
        // differs, yet keeps the length and alphabet of a real password.
        wrong[0] = wrong[0] == 'a' ? 'b' : 'a';
        auto guessed = readEntry(archive.get(), entry.name, wrong.c_str());
        // A refusal is not required: the check on opening is short (one byte in the PKWARE
        // scheme), so a wrong password can pass it by chance. What must not come out is the true
        // content.
        EXPECT_TRUE(!guessed || *guessed != readBytes(entry.path)) << entry.name;
    }
}
