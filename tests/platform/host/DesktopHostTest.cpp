/*
 * Exercises DesktopHost with real zip files and folders. A request enters through callStaticMethod
 * by method name and signature, runs on the worker the Platform holds, and its outcome comes back
 * through the unzipFinished callback. The fixture connects these parts and takes the process-wide
 * ones down again. ResourceUnpacker, unpackResourceArchive and safeEntryPath are also called
 * directly. Many tests use damaged archives, awkward entry names or planted links, and check both
 * the result and that nothing outside the cache folder changed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "platform/host/BackgroundWorker.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/NativeCallbacks.h"
#include "platform/host/ResourceArchive.h"
#include "platform/host/ThreadWorker.h"
#include "platform/port/Platform.h"
#include "platform/port/PlatformServices.h"
#include "platform/runtime/Log.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

constexpr const char* kPassword = "k3lvarapassw0rdforthetestsonly42abcdef";
const std::string kUnzip = "unzipResources";
// JVM descriptor notation, as JNI uses it: one String argument and no return value.
const std::string kUnzipSignature = "(Ljava/lang/String;)V";

// A name that ends in a slash stands for a folder. With `symlink` set, the content is the path the
// link points to.
struct Entry {
    std::string name;
    std::string content;
    bool symlink = false;
};

uint16_t strongestEncryption() {
    // libzip can be built without AES, so support is asked for at run time; the 1 asks about
    // encrypting rather than decrypting.
    return zip_encryption_method_supported(ZIP_EM_AES_256, 1) ? ZIP_EM_AES_256 : ZIP_EM_TRAD_PKWARE;
}

// Builds an archive the way the packer does: every file encrypted with the
// password (unless `encryption` is ZIP_EM_NONE) and stored uncompressed.
void writeArchive(const fs::path& path, const std::vector<Entry>& entries,
                  uint16_t encryption = strongestEncryption(), const char* password = kPassword) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const Entry& entry : entries) {
        // The source only borrows the content, which is read in zip_close, so `entries` has to
        // outlive the whole function body.
        zip_source_t* source =
            zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
        zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0) << entry.name;
        // Storing keeps the content of an unencrypted entry readable in the archive's bytes; the
        // damaged-entry test finds it there by a plain search.
        zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
        if (encryption != ZIP_EM_NONE) {
            ASSERT_EQ(zip_file_set_encryption(archive, index, encryption, password), 0);
        }
        // For Unix archives the file mode sits in the upper 16 bits of the external attributes,
        // and S_IFLNK there turns the entry into a link.
        if (entry.symlink) {
            zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX,
                                             (S_IFLNK | 0777u) << 16);
        }
    }
    ASSERT_EQ(zip_close(archive), 0);
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

// Every path under `root`, relative to it, links not followed.
std::set<std::string> listTree(const fs::path& root) {
    std::set<std::string> paths;
    // `root` must exist, because the iterator throws otherwise; a caller that can't be sure has to
    // ask first.
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        paths.insert(fs::relative(item.path(), root).string());
    }
    return paths;
}

// Callbacks and log lines can arrive on the worker's thread, so `mutex` guards the three vectors
// they fill. The worker is declared before the host and is therefore destroyed after it.
class DesktopHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Platform::install({.worker = &worker});
        cache = temp.path() / "cache";
        archivePath = temp.path() / "resources.zip";
        host.setCacheFolder(cache.string());
        host.setArchivePath(archivePath.string());
        NativeCallbacks callbacks;
        callbacks.unzipFinished = [this](bool success) {
            std::lock_guard lock(mutex);
            outcomes.push_back(success);
            callbackThreads.push_back(std::this_thread::get_id());
        };
        NativeCallbacks::install(std::move(callbacks));
        setLogSink([this](const std::string& line) {
            std::lock_guard lock(mutex);
            logLines.push_back(line);
        });
    }
    void TearDown() override {
        // Waiting comes first: a job still running would use the callback and the log sink, which
        // both point into this fixture.
        worker.waitUntilIdle();
        Platform::uninstall();
        NativeCallbacks::install({});
        setLogSink({});
        // Runs after every test of this fixture: the password must not appear in a collected log
        // line.
        for (const auto& line : logLines)
            EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
    }

    // Asks the host to unpack, as the splash does, and waits for the outcome.
    bool unzip(const std::string& password = kPassword) {
        // Counting from here catches both a missing and a doubled answer: with two outcomes so
        // far, there must be three afterwards.
        size_t before = outcomes.size();
        host.callStaticMethod(kUnzip, kUnzipSignature, {HostValue{HostSecret{password}}});
        // The wait must come before the lock, because the callback takes the same mutex and the
        // job could never finish while it is held here.
        worker.waitUntilIdle();
        std::lock_guard lock(mutex);
        EXPECT_EQ(outcomes.size(), before + 1);
        return outcomes.size() == before + 1 && outcomes.back();
    }

    TempFolder temp;
    fs::path cache;
    fs::path archivePath;
    ThreadWorker worker;
    DesktopHost host;
    std::mutex mutex;
    std::vector<bool> outcomes;
    std::vector<std::thread::id> callbackThreads;
    std::vector<std::string> logLines;
};

}  // namespace

TEST_F(DesktopHostTest, UnpacksTheArchiveAndReportsFromItsWorkerThread) {
    // The length 7 is given because the bytes contain a zero, where a plain C string would end.
    writeArchive(archivePath, {{"bg.png", std::string("\x89PNG\0\1\2", 7)},
                               {"Resources/fonts/", ""},
                               {"Resources/fonts/SF TransRobotics.ttf", "font data"},
                               {"./sounds//btn.mp3", "mp3"}});
    EXPECT_TRUE(unzip());

    EXPECT_EQ(readText(cache / "bg.png"), std::string("\x89PNG\0\1\2", 7));
    EXPECT_EQ(readText(cache / "Resources/fonts/SF TransRobotics.ttf"), "font data");
    EXPECT_EQ(readText(cache / "sounds/btn.mp3"), "mp3");
    // With the folder's note of the archive it now holds whole.
    EXPECT_EQ(listTree(cache),
              (std::set<std::string>{".unpacked-archive", "bg.png", "Resources", "Resources/fonts",
                                     "Resources/fonts/SF TransRobotics.ttf", "sounds",
                                     "sounds/btn.mp3"}));
    ASSERT_EQ(callbackThreads.size(), 1u);
    EXPECT_NE(callbackThreads[0], std::this_thread::get_id());
}

TEST_F(DesktopHostTest, TraditionalEncryptionAndPlainEntriesUnpackToo) {
    // The request carries a password in the ZIP_EM_NONE round too; an entry without encryption
    // must not fail because of it.
    for (uint16_t method : {uint16_t{ZIP_EM_TRAD_PKWARE}, uint16_t{ZIP_EM_NONE}}) {
        SCOPED_TRACE(method);
        writeArchive(archivePath, {{"a.txt", "alpha"}}, method);
        EXPECT_TRUE(unzip());
        EXPECT_EQ(readText(cache / "a.txt"), "alpha");
    }
}

TEST_F(DesktopHostTest, AWrongPasswordUnpacksNothing) {
    for (uint16_t method : {strongestEncryption(), uint16_t{ZIP_EM_TRAD_PKWARE}}) {
        SCOPED_TRACE(method);
        writeArchive(archivePath, {{"a.txt", "alpha"}, {"b/c.txt", "gamma"}}, method);
        EXPECT_FALSE(unzip("not-the-password"));
        EXPECT_FALSE(unzip(""));
        // The cache folder itself may have been made, but it must hold nothing, not even the note
        // of the archive.
        EXPECT_TRUE(!fs::exists(cache) || listTree(cache).empty());
    }
}

// Traditional encryption checks a password against one byte, so about one
// wrong password in 256 gets past an entry's check and fails only on its data.
TEST_F(DesktopHostTest, AWrongPasswordPastTheTraditionalCheckLeavesNothingBehind) {
    writeArchive(archivePath, {{"b/c.txt", "gamma"}}, ZIP_EM_TRAD_PKWARE);
    // 3000 tries let about 3000 / 256, or some 12, past the check, enough to reach the later
    // failure. The folder "b" must not be left either, since the listing would show it.
    for (int i = 0; i < 3000; ++i) {
        std::string password = "wrong-" + std::to_string(i);
        ASSERT_FALSE(unpackResourceArchive(archivePath.string(), password, cache.string()));
        ASSERT_TRUE(listTree(cache).empty()) << password;
    }
}

// A host without threads unpacks in slices between frames: one entry a step.
TEST_F(DesktopHostTest, TheUnpackerPutsOneEntryInPlaceAStep) {
    // The folder entry "b/" takes a step of its own, so three entries give three trees.
    writeArchive(archivePath, {{"a.txt", "alpha"}, {"b/", ""}, {"b/c.txt", "gamma"}});
    ResourceUnpacker unpacker(archivePath.string(), kPassword, cache.string());
    std::vector<std::set<std::string>> trees;
    while (unpacker.unpackNext()) trees.push_back(listTree(cache));
    // The last tree holds every entry but no .unpacked-archive, so a step that puts an entry in
    // place does not write that note.
    EXPECT_EQ(trees, (std::vector<std::set<std::string>>{
                         {"a.txt"}, {"a.txt", "b"}, {"a.txt", "b", "b/c.txt"}}));
    EXPECT_TRUE(unpacker.finished());
    EXPECT_TRUE(unpacker.succeeded());
    // Asking again after the end is allowed and stays false.
    EXPECT_FALSE(unpacker.unpackNext());
}

TEST_F(DesktopHostTest, TheUnpackerStopsAtOnceOnAWrongPasswordOrNoArchive) {
    writeArchive(archivePath, {{"a.txt", "alpha"}, {"b.txt", "beta"}});
    ResourceUnpacker wrong(archivePath.string(), "not-the-password", cache.string());
    // The password is not judged on construction; the first step finds it wrong and ends the work
    // without trying b.txt.
    EXPECT_FALSE(wrong.finished());
    EXPECT_FALSE(wrong.unpackNext());
    EXPECT_TRUE(wrong.finished());
    EXPECT_FALSE(wrong.succeeded());
    EXPECT_TRUE(listTree(cache).empty());

    ResourceUnpacker missing((temp.path() / "none.zip").string(), kPassword, cache.string());
    // A missing archive is known from the start, so a caller that loops on unpackNext does no step
    // at all and must look at succeeded to learn of the failure.
    EXPECT_TRUE(missing.finished());
    EXPECT_FALSE(missing.succeeded());
    EXPECT_FALSE(missing.unpackNext());
}

TEST_F(DesktopHostTest, AMissingOrBrokenArchiveIsAFailure) {
    // The fixture only names the archive path, so no file is there yet.
    EXPECT_FALSE(unzip());

    // The bytes begin with a zip entry's signature, so looking at the first four would not be
    // enough to refuse the file.
    std::ofstream(archivePath) << "PK\3\4 this is not really a zip archive";
    EXPECT_FALSE(unzip());

    host.setArchivePath("");
    EXPECT_FALSE(unzip());
}

TEST_F(DesktopHostTest, ADamagedEntryIsNotLeftUnderItsName) {
    const std::string content(4096, 'x');
    // Neither encrypted nor compressed, so the 4096 bytes appear unchanged in the archive and can
    // be found and altered there.
    writeArchive(archivePath, {{"big.bin", content}, {"ok.txt", "fine"}}, ZIP_EM_NONE);
    std::string bytes = readText(archivePath);
    size_t stored = bytes.find(content);
    ASSERT_NE(stored, std::string::npos);
    bytes[stored + 100] = 'y';  // the CRC no longer matches
    std::ofstream(archivePath, std::ios::binary | std::ios::trunc) << bytes;

    EXPECT_FALSE(unzip());
    // ok.txt comes after the damaged entry and is still unpacked. The note is missing, because the
    // folder does not hold the whole archive.
    EXPECT_EQ(listTree(cache), std::set<std::string>{"ok.txt"});
}

TEST_F(DesktopHostTest, EntriesThatWouldLeaveTheCacheFolderAreRefused) {
    // Points into the test's own temporary folder, so a file written there would appear in the
    // listing below.
    const std::string absolute = (temp.path() / "absolute.txt").string();
    // Paths are judged by their parts: some names climb at once, others only after entering a
    // folder. Backslashes are refused as well, although they are ordinary characters in a Linux
    // file name.
    const char* hostileNames[] = {
        "../evil.txt",    "a/../../evil.txt", "./../evil.txt",       "a/b/../../../evil.txt",
        absolute.c_str(), "..\\evil.txt",     "a\\..\\..\\evil.txt", "..",
    };
    for (const char* name : hostileNames) {
        SCOPED_TRACE(name);
        // The refused name stands in the middle, so later.txt shows that the unpack goes on after
        // it.
        writeArchive(archivePath, {{"good.txt", "good"}, {name, "evil"}, {"later.txt", "later"}});
        EXPECT_FALSE(unzip());
        // The harmless entries around it are still unpacked.
        EXPECT_EQ(listTree(cache), (std::set<std::string>{"good.txt", "later.txt"}));
        // Listing the parent shows a file that climbed out, since "../evil.txt" would land beside
        // the cache folder.
        EXPECT_EQ(
            listTree(temp.path()),
            (std::set<std::string>{"cache", "cache/good.txt", "cache/later.txt", "resources.zip"}));
        // Without this, good.txt and later.txt from one name would hide a failure to unpack them
        // with the next.
        fs::remove_all(cache);
    }
}

TEST_F(DesktopHostTest, LinksNeverCarryAnEntryOutOfTheCacheFolder) {
    fs::path outside = temp.path() / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "target.txt") << "untouched";
    fs::create_directories(cache);
    // Planted before the unpack: a folder link that would lead "linked/through.txt" outside, and a
    // file link at the name of an entry.
    fs::create_directory_symlink(outside, cache / "linked");
    fs::create_symlink(outside / "target.txt", cache / "replaced.txt");

    writeArchive(archivePath, {{"link", "../outside", true},
                               {"linked/through.txt", "evil"},
                               {"replaced.txt", "new content"}});
    // A refused entry makes the whole result false, even though replaced.txt is put in place.
    EXPECT_FALSE(unzip());

    // The link entry was not made, nothing went through the planted folder
    // link, and the planted file link was replaced rather than written through.
    EXPECT_FALSE(fs::exists(fs::symlink_status(cache / "link")));
    EXPECT_EQ(listTree(outside), std::set<std::string>{"target.txt"});
    EXPECT_EQ(readText(outside / "target.txt"), "untouched");
    EXPECT_FALSE(fs::is_symlink(cache / "replaced.txt"));
    EXPECT_EQ(readText(cache / "replaced.txt"), "new content");
}

// Two copies of the game started on one cache folder unpack into it at the
// same moment: each waits for the other's unpack and neither breaks it.
TEST(TwoUnpacksTest, TwoProcessesUnpackingIntoOneFolderBothSucceed) {
    TempFolder temp;
    const fs::path archive = temp.path() / "resources.zip";
    std::vector<Entry> entries;
    // 40 files of about 20000 bytes in four shared folders keep both processes busy in the same
    // places.
    for (int n = 0; n < 40; ++n) {
        entries.push_back({"folder" + std::to_string(n % 4) + "/file" + std::to_string(n) + ".bin",
                           std::string(20000 + n, static_cast<char>('a' + n % 26))});
    }
    writeArchive(archive, entries);
    // How the two processes overlap differs from run to run, so it is tried 20 times, each time on
    // a new folder.
    for (int attempt = 0; attempt < 20; ++attempt) {
        SCOPED_TRACE(attempt);
        const fs::path cache = temp.path() / ("cache" + std::to_string(attempt));
        pid_t children[2];
        for (pid_t& child : children) {
            child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // The child must leave through _exit, which skips destructors and exit handlers;
                // otherwise it would go on with the tests and clean up its copy of the TempFolder
                // while the others still use the folder.
                _exit(unpackResourceArchive(archive.string(), kPassword, cache.string()) ? 0 : 1);
            }
        }
        for (pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            // A child that was killed by a signal fails the first half of this check, one whose
            // unpack failed the second.
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        for (const Entry& entry : entries) EXPECT_EQ(readText(cache / entry.name), entry.content);
    }
}

// What stands in the way inside the cache folder is cleared, never followed
// out of it, and the unpack goes through, this time and the next; the log
// names what was cleared.
TEST_F(DesktopHostTest, TheCacheFolderHealsWhatStandsInTheWay) {
    struct Obstacle {
        const char* name;
        // Puts the obstacle in place before the unpack. `logged` is a part of the line that must
        // name it.
        std::function<void(const fs::path& cache, const fs::path& outside)> plant;
        const char* logged;
    };
    const Obstacle obstacles[] = {
        {"a folder where a file goes",
         [](const fs::path& cache, const fs::path&) {
             // The folder is not empty, so removing it takes more than a plain rmdir.
             fs::create_directories(cache / "sounds" / "btn.mp3" / "inside");
             std::ofstream(cache / "sounds" / "btn.mp3" / "inside" / "x.txt") << "x";
         },
         "a folder stood where the file"},
        {"a file where a folder goes",
         [](const fs::path& cache, const fs::path&) {
             fs::create_directories(cache);
             std::ofstream(cache / "sounds") << "not a folder";
         },
         "stood where the folder"},
        {"a link out of the folder where a folder goes",
         [](const fs::path& cache, const fs::path& outside) {
             fs::create_directories(cache);
             // Following this link would put btn.mp3 in the outside folder.
             fs::create_directory_symlink(outside, cache / "sounds");
         },
         "stood where the folder"},
        {"a link at a temporary name",
         [](const fs::path& cache, const fs::path& outside) {
             fs::create_directories(cache);
             // This has to match the unpacker's own temporary names, built from the process id and
             // a counter from 0. If that scheme changes, the link is no longer in the way and the
             // log check below fails. Opening the name through the link would overwrite
             // target.txt.
             fs::create_symlink(outside / "target.txt",
                                cache / (".unpacking-" + std::to_string(getpid()) + "-0"));
         },
         "stood where a temporary file goes"},
        {"a file where the cache folder should be",
         [](const fs::path& cache, const fs::path&) { std::ofstream(cache) << "not a folder"; },
         "stood where the cache folder"},
        {"a dangling link where the cache folder should be",
         [](const fs::path& cache, const fs::path&) {
             // The target does not exist, so a check that follows the link reports nothing there,
             // while the name is still taken.
             fs::create_symlink("/nonexistent/kelvara-cache", cache);
         },
         "stood where the cache folder"},
    };
    writeArchive(archivePath, {{"bg.png", "picture"}, {"sounds/btn.mp3", "sound"}});
    const fs::path outside = temp.path() / "outside";
    for (const Obstacle& obstacle : obstacles) {
        SCOPED_TRACE(obstacle.name);
        // Removing a path that is a link removes the link and not what it points to, so this also
        // clears the obstacles that replace the cache folder.
        fs::remove_all(cache);
        fs::remove_all(outside);
        fs::create_directories(outside);
        std::ofstream(outside / "target.txt") << "untouched";
        obstacle.plant(cache, outside);
        // The count below is meant for this obstacle's lines alone.
        logLines.clear();

        EXPECT_TRUE(unzip());
        EXPECT_EQ(readText(cache / "bg.png"), "picture");
        EXPECT_EQ(readText(cache / "sounds" / "btn.mp3"), "sound");
        EXPECT_EQ(listTree(outside), std::set<std::string>{"target.txt"});
        EXPECT_EQ(readText(outside / "target.txt"), "untouched");
        EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                                [&](const std::string& line) {
                                    return line.find(obstacle.logged) != std::string::npos;
                                }),
                  1)
            << "the log names what was cleared";
        // Also shows that the folder is left in a state the next unpack can work with.
        EXPECT_TRUE(unzip()) << "and the next start unpacks too";
    }
}

TEST_F(DesktopHostTest, WaitingCoversEveryUnpackingAskedFor) {
    writeArchive(archivePath, {{"a.txt", "alpha"}});
    host.callStaticMethod(kUnzip, kUnzipSignature, {HostValue{HostSecret{kPassword}}});
    // Queued without waiting for the first, so it may meet a folder that is already filled; the
    // wrong password must fail there too.
    host.callStaticMethod(kUnzip, kUnzipSignature, {HostValue{HostSecret{"wrong"}}});
    worker.waitUntilIdle();
    std::lock_guard lock(mutex);
    // One wait covers both requests, and the outcomes come in the order of asking.
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false}));
}

TEST_F(DesktopHostTest, UnpackingRunsOnTheWorkerThePlatformInstalled) {
    // A worker that keeps its jobs until it is waited for, as one without
    // threads runs them between frames.
    class BetweenFrames : public BackgroundWorker {
      public:
        void post(std::function<void()> job) override { jobs_.push_back(std::move(job)); }
        void waitUntilIdle() override {
            for (auto& job : jobs_) job();
            jobs_.clear();
        }

      private:
        std::vector<std::function<void()>> jobs_;
    } betweenFrames;
    // The host was built before this worker was installed, so it has to use the platform's current
    // worker when the request comes.
    Platform::install({.worker = &betweenFrames});
    writeArchive(archivePath, {{"a.txt", "alpha"}});

    host.callStaticMethod(kUnzip, kUnzipSignature, {HostValue{HostSecret{kPassword}}});
    // Neither an answer nor a file may appear before the worker gets its turn.
    EXPECT_TRUE(outcomes.empty());
    EXPECT_FALSE(fs::exists(cache / "a.txt"));

    betweenFrames.waitUntilIdle();
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_EQ(readText(cache / "a.txt"), "alpha");
    ASSERT_EQ(callbackThreads.size(), 1u);
    // waitUntilIdle ran the job on this thread, so the callback came on it too; with ThreadWorker
    // it comes on another one.
    EXPECT_EQ(callbackThreads[0], std::this_thread::get_id());
}

TEST(SafeEntryPathTest, NormalisesHarmlessPathsAndRefusesEscapes) {
    struct Case {
        const char* name;
        std::optional<std::string> path;
    } cases[] = {
        {"a.png", "a.png"},
        {"Resources/a.png", "Resources/a.png"},
        {"./a//b/./c.png", "a/b/c.png"},
        {"folder/", "folder"},
        {"./", ""},
        {"a..b/..c", "a..b/..c"},
        {"", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"../a", std::nullopt},
        {"a/../b", std::nullopt},
        {"a/..", std::nullopt},
        {"a\\b", std::nullopt},
    };
    // "./" gives an empty path, meaning the folder itself, which is different from a refusal.
    // "a..b/..c" passes because dots inside a name don't climb, while "a/../b" is refused although
    // it would stay inside: a ".." part is never resolved.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(safeEntryPath(c.name), c.path);
    }
}

TEST_F(DesktopHostTest, TheCachePathIsCreatedInTheUsersCacheDirectory) {
    auto cachePath = [this] {
        return host.callStaticMethod("getCashPath", "()Ljava/lang/String;", {});
    };
    // SetUp only tells the host the name of the folder; asking for the path is what creates it.
    EXPECT_EQ(cachePath(), HostValue{cache.string()});
    EXPECT_TRUE(fs::is_directory(cache));

    // No cache folder was set on this host, so it falls back to a "kelvara" folder under
    // XDG_CACHE_HOME.
    DesktopHost fresh;
    const char* saved = std::getenv("XDG_CACHE_HOME");
    // Copied now, because the pointer from getenv may no longer be valid after setenv.
    std::string previous = saved ? saved : "";
    setenv("XDG_CACHE_HOME", (temp.path() / "xdg").c_str(), 1);
    EXPECT_EQ(fresh.callStaticMethod("getCashPath", "()Ljava/lang/String;", {}),
              HostValue{(temp.path() / "xdg/kelvara").string()});
    EXPECT_TRUE(fs::is_directory(temp.path() / "xdg/kelvara"));
    if (saved) {
        setenv("XDG_CACHE_HOME", previous.c_str(), 1);
    } else {
        unsetenv("XDG_CACHE_HOME");
    }
}

TEST_F(DesktopHostTest, OverlayStateFollowsTheGamesCalls) {
    EXPECT_FALSE(host.isMoreButtonShown());
    host.callStaticMethod("showMoreButton", "(I)V", {HostValue{1}});
    EXPECT_TRUE(host.isMoreButtonShown());
    host.callStaticMethod("hideMoreButton", "()V", {});
    EXPECT_FALSE(host.isMoreButtonShown());

    EXPECT_EQ(host.lastShareText(), "");
    // J in the signature is a 64-bit integer, so the score is passed as int64_t; 57 must appear in
    // the text as "57 KM".
    host.callStaticMethod("OpenShareActivityWithScore", "(J)V", {HostValue{int64_t{57}}});
    EXPECT_NE(host.lastShareText().find("57 KM"), std::string::npos);

    // The host reports no connection until it is told otherwise.
    EXPECT_EQ(host.callStaticMethod("isInternetConnection", "()Z", {}), HostValue{false});
    host.setInternetConnected(true);
    EXPECT_EQ(host.callStaticMethod("isInternetConnection", "()Z", {}), HostValue{true});
}

TEST_F(DesktopHostTest, OpenUrlRefusesWhatIsNotAPlainWebAddress) {
    const char* saved = std::getenv("DISPLAY");
    std::string previous = saved ? saved : "";
    // Without either display variable the second address gets as far as the missing display and no
    // browser is opened.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    host.callStaticMethod("OpenURL", "(Ljava/lang/String;)V", {HostValue{"file:///etc/passwd"}});
    host.callStaticMethod("OpenURL", "(Ljava/lang/String;)V", {HostValue{"https://example.com"}});
    if (saved) setenv("DISPLAY", previous.c_str(), 1);

    // One line for each call. The first reports the refusal without repeating the address; the
    // second shows that the web address was accepted and only the display was lacking.
    ASSERT_EQ(logLines.size(), 2u);
    EXPECT_NE(logLines[0].find("refused"), std::string::npos);
    EXPECT_EQ(logLines[0].find("passwd"), std::string::npos);
    EXPECT_NE(logLines[1].find("no display"), std::string::npos);
}
