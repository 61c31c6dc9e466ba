/*
 * Derives a file path from the prefix, process id and running test, and clears that path both
 * before and after use, so open always begins without rows from an earlier run.
 */
#include "support/TemporaryStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/storage/UserDefault.h"

namespace testing_support {

TemporaryStore::TemporaryStore(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string test = info ? std::string(info->test_suite_name()) + "-" + info->name() : "none";
    // Parameterised tests have names such as Suite/Case/0, whose slashes would otherwise name
    // folders that do not exist.
    std::replace(test.begin(), test.end(), '/', '-');
    path_ = (std::filesystem::temp_directory_path() /
             (prefix + "-" + std::to_string(::getpid()) + "-" + test + ".sqlite"))
                .string();
    erase();
}

TemporaryStore::~TemporaryStore() {
    erase();
}

bool TemporaryStore::open() {
    platform::UserDefault::instance().close();
    return platform::UserDefault::instance().open(path_);
}

void TemporaryStore::erase() {
    platform::UserDefault::instance().close();
    // SQLite may keep a write-ahead log and its shared-memory index beside the database; a stale
    // log must not meet a new file.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::error_code error;
        std::filesystem::remove(path_ + suffix, error);
    }
}

}  // namespace testing_support
