// The golden session: session.txt played by the real executable on a fixed
// seed and clock, and the hash of what it wrote (the journal of every
// platform call from start-up on, the play scene at the first hit, the store
// and the scene at its end: golden::digest of journal.jsonl,
// first-hit-scene.json, store.json and scene.json in that order) held
// against expected/hash.txt. Where a determinism test compares two runs
// of one build, this compares with what the game did when the expected files
// were made, so a refactoring that changes anything the player or a service
// would see shows up here. On a mismatch the actual files go to the build
// folder and the test prints a `diff -u` line for each file that differs.
//
// The rule: a change that alters the game on purpose rewrites the expected
// files and the hash in the same commit, and its message says why. Rewrite
// them from a run with
//     KELVARA_GOLDEN_UPDATE=1 ctest --preset debug -R Golden
// and review `git diff tests/golden/expected` before committing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "golden/GoldenDigest.h"
#include "platform/files/WholeFile.h"
#include "support/GameProcessTest.h"

namespace fs = std::filesystem;

namespace {

const char* const kOutputNames[] = {"journal.jsonl", "first-hit-scene.json", "store.json",
                                    "scene.json"};
const fs::path kExpected = fs::path(KELVARA_SOURCE_DIR) / "tests/golden/expected";
const fs::path kActual = fs::path(KELVARA_BINARY_DIR) / "tests/golden/actual";
const char* const kHashFile = "hash.txt";

bool updating() {
    const char* update = std::getenv("KELVARA_GOLDEN_UPDATE");
    return update && std::string(update) == "1";
}

bool writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return bool(out);
}

// The output files as they were committed, or nothing when one is missing.
std::optional<std::vector<golden::OutputFile>> readExpected() {
    std::vector<golden::OutputFile> files;
    for (const char* name : kOutputNames) {
        std::optional<std::string> bytes = platform::readWholeFile((kExpected / name).string());
        if (!bytes) return std::nullopt;
        files.push_back({name, *bytes});
    }
    return files;
}

std::string expectedHash() {
    std::string text = platform::readWholeFile((kExpected / kHashFile).string()).value_or("");
    return text.substr(0, text.find('\n'));
}

class GoldenSessionTest : public testing_support::GameProcessTest {
  protected:
    GoldenSessionTest() : GameProcessTest("kelvara-golden") {}

    // Plays the session; the files it wrote, without this run's folder.
    std::vector<golden::OutputFile> play() {
        GameExit exit = runGame("--window 768x1024 --ads both --seed 7 --clock 1798000000",
                                std::string(KELVARA_SOURCE_DIR) + "/tests/golden/session.txt");
        EXPECT_EQ(exit.status, 0) << exit.errors;
        std::vector<golden::OutputFile> files;
        for (const char* name : kOutputNames) {
            std::optional<std::string> bytes = platform::readWholeFile(path(name));
            EXPECT_TRUE(bytes) << "the session wrote no " << name;
            files.push_back({name, golden::withoutFolder(bytes.value_or(""), folder_.string())});
        }
        return files;
    }
};

void rewriteExpected(const std::vector<golden::OutputFile>& files) {
    fs::create_directories(kExpected);
    for (const golden::OutputFile& file : files) {
        ASSERT_TRUE(writeFile(kExpected / file.name, file.bytes)) << kExpected / file.name;
    }
    std::string hash = golden::hex(golden::digest(files));
    ASSERT_TRUE(writeFile(kExpected / kHashFile, hash + "\n"));
    std::cout << "golden: rewrote " << kExpected.string() << " (hash " << hash << ")\n";
}

// Writes the actual files beside the build and says how to compare them.
std::string describeMismatch(const std::vector<golden::OutputFile>& actual) {
    fs::create_directories(kActual);
    std::optional<std::vector<golden::OutputFile>> expected = readExpected();
    std::string report = "actual files in " + kActual.string() + "\n";
    for (size_t i = 0; i < actual.size(); ++i) {
        fs::path written = kActual / actual[i].name;
        if (!writeFile(written, actual[i].bytes))
            report += "cannot write " + written.string() + "\n";
        if (!expected || (*expected)[i].bytes != actual[i].bytes) {
            report += "  diff -u " + (kExpected / actual[i].name).string() + " " +
                      written.string() + "\n";
        }
    }
    report +=
        "A change meant to alter the game: KELVARA_GOLDEN_UPDATE=1 ctest --preset debug -R "
        "Golden, and commit the expected files with it.";
    return report;
}

}  // namespace

TEST_F(GoldenSessionTest, TheSessionWritesWhatItWroteWhenTheExpectedFilesWereMade) {
    std::vector<golden::OutputFile> files = play();
    if (HasFailure()) return;
    if (updating()) {
        rewriteExpected(files);
        return;
    }
    std::string hash = golden::hex(golden::digest(files));
    EXPECT_EQ(hash, expectedHash()) << describeMismatch(files);
    // What an earlier mismatch left behind would no longer tell the truth.
    if (!HasFailure()) fs::remove_all(kActual);
}

TEST(GoldenExpectedFiles, HashToTheExpectedHash) {
    if (updating()) GTEST_SKIP() << "the expected files are being rewritten";
    std::optional<std::vector<golden::OutputFile>> expected = readExpected();
    ASSERT_TRUE(expected) << "missing files in " << kExpected;
    EXPECT_EQ(golden::hex(golden::digest(*expected)), expectedHash())
        << "the committed files in " << kExpected << " are not those of its " << kHashFile;
}
