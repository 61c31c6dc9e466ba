#pragma once
// The keys each commit of the store writes, in order: what a test of an
// operation the player sees as one (a purchase, a reward) reads to see that
// it went out in one commit.

#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/storage/FlushObserver.h"

namespace testing_support {

struct CommitKeys : platform::FlushObserver {
    void flushBegins(std::span<const platform::StoreFile::Row> rows) override {
        std::set<std::string> keys;
        for (const auto& row : rows) keys.emplace(row.key);
        commits.push_back(keys);
    }
    void flushEnds(platform::StoreFile::WriteResult) override {}

    std::vector<std::set<std::string>> commits;
};

}  // namespace testing_support
