// A cache folder that already holds the archive's files: what still matches
// is kept, what is damaged is put back, and the password still decides; the
// host starts that unpack at launch and answers the game's request with it.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "platform/host/BackgroundWorker.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/NativeCallbacks.h"
#include "platform/host/ResourceArchive.h"
#include "platform/port/Platform.h"
#include "platform/port/PlatformServices.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

constexpr const char* kPassword = "k3lvarapassw0rdforthetestsonly42abcdef";

using Files = std::map<std::string, std::string>;

// Writes an encrypted archive with the entries in the map's name order, so with kFiles entry 0 is
// a.png. The tests count on that when they speak of the first file.
void writeArchive(const fs::path& path, const Files& files) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, content] : files) {
        // The 0 leaves the buffer with the caller and libzip reads it only in zip_close, so
        // `files` has to stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0) << name;
        ASSERT_EQ(zip_file_set_encryption(archive, index, ZIP_EM_AES_256, kPassword), 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

// Which file is which on disk: a file put in place again is a new one.
std::map<std::string, ino_t> inodes(const fs::path& root, const Files& files) {
    std::map<std::string, ino_t> found;
    for (const auto& [name, content] : files) {
        struct stat info {};
        // lstat reports a link itself and not its target, so replacing a link by a real file shows
        // as a new inode. A missing file gets no entry at all.
        if (lstat((root / name).c_str(), &info) == 0) found[name] = info.st_ino;
    }
    return found;
}

// Every file under `root` with its bytes.
Files contentsOf(const fs::path& root) {
    Files files;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        if (item.is_regular_file()) files[fs::relative(item.path(), root)] = readText(item.path());
    }
    return files;
}

// The contents are short and differ for each name, so a file unpacked under the wrong name would
// be noticed.
const Files kFiles = {{"a.png", "picture a"},
                      {"b.png", "picture b"},
                      {"sounds/c.mp3", "sound c"},
                      {"sounds/d.mp3", "sound d"}};

// Keeps the cache, the archive and a folder standing for the rest of the disk side by side in one
// temporary folder. The cache folder is not created here; the unpack has to make it.
class CachedUnpackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        cache = temp.path() / "cache";
        archive = temp.path() / "resources.zip";
        outside = temp.path() / "outside";
        fs::create_directories(outside);
        writeArchive(archive, kFiles);
    }

    bool unpack(const std::string& password = kPassword, int threads = 1) {
        return unpackResourceArchive(archive.string(), password, cache.string(), threads);
    }

    void expectEveryFileInPlace() {
        for (const auto& [name, content] : kFiles) {
            // The link check is needed besides the bytes, because readText follows links and would
            // accept a good copy outside the cache.
            EXPECT_FALSE(fs::is_symlink(cache / name)) << name;
            EXPECT_EQ(readText(cache / name), content) << name;
        }
    }

    TempFolder temp;
    fs::path cache, archive, outside;
};

}  // namespace

// The first file is decrypted whatever the cache holds; of the others only
// the damaged ones, and nothing outside the folder is touched.
TEST_F(CachedUnpackTest, AWarmCacheKeepsWhatMatchesAndHealsTheRest) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& cache, const fs::path& outside)> damage;
        std::vector<std::string> putBack;  // besides the first file
    };
    // Each damage is done to a freshly filled cache. The putBack names are in name order, because
    // the loop that collects them walks kFiles.
    const std::vector<Case> cases = {
        {"nothing damaged", [](const fs::path&, const fs::path&) {}, {}},
        {"same size, other bytes",
         [](const fs::path& cache, const fs::path&) {
             // "picture X" has nine bytes like "picture b", so the size alone can't reveal the
             // change.
             std::ofstream(cache / "b.png", std::ios::trunc) << "picture X";
         },
         {"b.png"}},
        {"cut short",
         [](const fs::path& cache, const fs::path&) {
             std::ofstream(cache / "sounds/c.mp3", std::ios::trunc) << "sou";
         },
         {"sounds/c.mp3"}},
        {"gone",
         [](const fs::path& cache, const fs::path&) { fs::remove(cache / "b.png"); },
         {"b.png"}},
        {"a link to a good copy outside",
         [](const fs::path& cache, const fs::path& outside) {
             // The link leads to the right bytes, so comparing contents through it would find
             // nothing wrong; the entry must still become a real file in the cache.
             std::ofstream(outside / "b.png") << "picture b";
             fs::remove(cache / "b.png");
             fs::create_symlink(outside / "b.png", cache / "b.png");
         },
         {"b.png"}},
        {"the folder a link to good copies outside",
         [](const fs::path& cache, const fs::path& outside) {
             fs::create_directories(outside / "sounds");
             std::ofstream(outside / "sounds/c.mp3") << "sound c";
             std::ofstream(outside / "sounds/d.mp3") << "sound d";
             fs::remove_all(cache / "sounds");
             // Here the files themselves are no links, only the folder above them is, so the check
             // has to cover every part of the path.
             fs::create_directory_symlink(outside / "sounds", cache / "sounds");
         },
         {"sounds/c.mp3", "sounds/d.mp3"}},
        {"the note of another archive",
         [](const fs::path& cache, const fs::path&) {
             // The note records which archive the folder holds. When it names another one,
             // matching files do not count and every entry is decrypted again; a missing note has
             // the same effect.
             std::ofstream(cache / ".unpacked-archive", std::ios::trunc) << "1 2";
         },
         {"b.png", "sounds/c.mp3", "sounds/d.mp3"}},
        {"no note",
         [](const fs::path& cache, const fs::path&) { fs::remove(cache / ".unpacked-archive"); },
         {"b.png", "sounds/c.mp3", "sounds/d.mp3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both folders start anew, so that no case profits from what the one before it left
        // behind.
        fs::remove_all(cache);
        fs::remove_all(outside);
        fs::create_directories(outside);
        ASSERT_TRUE(unpack());
        c.damage(cache, outside);
        // Taken after the damage, so that only the second unpack can account for a difference.
        // Truncating a file in place keeps its inode, and a removed file is missing from this map.
        const auto before = inodes(cache, kFiles);
        const Files outsideBefore = contentsOf(outside);

        EXPECT_TRUE(unpack());
        expectEveryFileInPlace();
        const auto after = inodes(cache, kFiles);
        std::vector<std::string> putBack;
        for (const auto& [name, content] : kFiles) {
            // A file counts as put back if it was gone or has a new inode. For "gone", b.png has
            // no entry in `before` and is listed, while both sounds keep their inodes and are not.
            if (name != "a.png" && (!before.count(name) || before.at(name) != after.at(name))) {
                putBack.push_back(name);
            }
        }
        EXPECT_EQ(putBack, c.putBack);
        EXPECT_NE(before.count("a.png") ? before.at("a.png") : 0, after.at("a.png"))
            << "the first file is always decrypted";
        EXPECT_EQ(contentsOf(outside), outsideBefore) << "nothing outside is written";
    }
}

TEST_F(CachedUnpackTest, AWrongPasswordFailsOnAWarmCacheToo) {
    // The cache is filled first, so every file already matches; the wrong and the empty password
    // must be refused all the same.
    ASSERT_TRUE(unpack());
    EXPECT_FALSE(unpack("not-the-password"));
    EXPECT_FALSE(unpack(""));
    EXPECT_TRUE(unpack()) << "and what was there is still there";
    expectEveryFileInPlace();
}

TEST_F(CachedUnpackTest, SeveralThreadsShareTheEntries) {
    Files many;
    // Sizes run from 1000 to 1029 and no two files are alike, so a mix-up between threads shows in
    // the contents. The three folders make threads meet in the same folder.
    for (int n = 0; n < 30; ++n) {
        many["folder" + std::to_string(n % 3) + "/file" + std::to_string(n)] =
            std::string(1000 + n, static_cast<char>('a' + n % 26));
    }
    writeArchive(archive, many);
    // 64 is more than the 30 entries, so some threads find nothing to do, and that must not count
    // as a failure.
    for (int threads : {2, 3, 8, 64}) {
        SCOPED_TRACE(threads);
        fs::remove_all(cache);
        EXPECT_TRUE(unpack(kPassword, threads));
        for (const auto& [name, content] : many) EXPECT_EQ(readText(cache / name), content) << name;
    }

    // One share: entries 1, 4, 7... of the archive's order.
    fs::remove_all(cache);
    // {1, 3} is share 1 of 3, counted from 0: it takes the entries whose index leaves 1 when
    // divided by 3.
    ResourceUnpacker share(archive.string(), kPassword, cache.string(), {1, 3});
    while (share.unpackNext()) {
    }
    EXPECT_TRUE(share.succeeded());
    // 30 entries in 3 shares make 10, and with the cache just emptied each of them had to be
    // decrypted.
    EXPECT_EQ(share.decrypted(), 10);
    zip_t* opened = zip_open(archive.c_str(), ZIP_RDONLY, nullptr);
    ASSERT_NE(opened, nullptr);
    // The order is asked from the archive because names sort as text: folder0/file12 comes
    // straight after folder0/file0, so the number in a name is not its index.
    for (zip_int64_t index = 0; index < zip_get_num_entries(opened, 0); ++index) {
        const std::string name = zip_get_name(opened, index, 0);
        EXPECT_EQ(fs::exists(cache / name), index % 3 == 1) << name;
    }
    // Closes the archive without writing anything back.
    zip_discard(opened);
}

// The host's unpack at launch: the game's request is answered with it when
// archive, folder and password agree, and unpacked again when not; the
// answer always comes from the worker, after the request has returned.
TEST(EarlyUnpackTest, TheGamesRequestIsAnsweredWithTheUnpackStartedAtLaunch) {
    // Keeps jobs until it is waited for and then runs them on the calling thread. That lets the
    // test look at the state between a request and its work, which a real thread would not allow
    // reliably.
    class BetweenFrames : public BackgroundWorker {
      public:
        void post(std::function<void()> job) override { jobs_.push_back(std::move(job)); }
        void waitUntilIdle() override {
            // The size is read again at every step, so that a job posted by a running job belongs
            // to the same wait.
            for (size_t i = 0; i < jobs_.size(); ++i) jobs_[i]();
            jobs_.clear();
        }
        size_t queued() const { return jobs_.size(); }

      private:
        std::vector<std::function<void()>> jobs_;
    };
    struct Case {
        const char* name;
        std::string askedPassword;
        bool otherArchiveWhenAsked;
        bool answer;
        std::string bContent;  // what the cache holds at the end
    };
    // The second case fails without harming the files from the early unpack. The third succeeds
    // with the other archive's bytes, which shows that the early result was not used for it.
    const std::vector<Case> cases = {
        {"the same password", kPassword, false, true, "picture b"},
        {"another password", "not-the-password", false, false, "picture b"},
        {"another archive by then", kPassword, true, true, "picture B2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        const fs::path cache = temp.path() / "cache";
        writeArchive(temp.path() / "one.zip", kFiles);
        // The same names with one changed file, so the contents of b.png tell which archive was
        // unpacked last.
        Files other = kFiles;
        other["b.png"] = "picture B2";
        writeArchive(temp.path() / "two.zip", other);

        BetweenFrames worker;
        Platform::install({.worker = &worker});
        std::vector<bool> answers;
        NativeCallbacks callbacks;
        callbacks.unzipFinished = [&](bool success) { answers.push_back(success); };
        NativeCallbacks::install(std::move(callbacks));

        DesktopHost host;
        host.setCacheFolder(cache.string());
        host.setArchivePath((temp.path() / "one.zip").string());
        host.startUnpacking(kPassword, worker);
        // startUnpacking only queues the work, so a launch is not held up by it.
        EXPECT_FALSE(fs::exists(cache / "a.png")) << "the unpack runs on the worker";
        worker.waitUntilIdle();
        // The cache is complete before the game has asked for anything.
        EXPECT_EQ(readText(cache / "b.png"), "picture b");

        // Changed after the early unpack is done, so its result belongs to an archive that is no
        // longer the one asked for.
        if (c.otherArchiveWhenAsked) host.setArchivePath((temp.path() / "two.zip").string());
        host.callStaticMethod("unzipResources", "(Ljava/lang/String;)V",
                              {HostValue{HostSecret{c.askedPassword}}});
        EXPECT_TRUE(answers.empty()) << "never answered inside the request";
        // Exactly one job waits, even when the result is already known: the answer itself goes
        // through the worker.
        EXPECT_EQ(worker.queued(), 1u);
        worker.waitUntilIdle();
        EXPECT_EQ(answers, std::vector<bool>{c.answer});
        EXPECT_EQ(readText(cache / "b.png"), c.bContent);

        // The platform and the callbacks refer to the worker and the answers of this turn, so both
        // are cleared before those go out of scope.
        Platform::uninstall();
        NativeCallbacks::install({});
    }
}
