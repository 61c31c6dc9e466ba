/*
 * Gives each test its own temporary folder and collects the log lines written while it runs. SetUp
 * makes the folder and points the log sink at a vector; TearDown unhooks the sink before it
 * deletes the folder. startOver runs the two in turn and empties the collected lines between them.
 * Access to those lines goes through one mutex, as they may arrive from another thread.
 */
#include "StoreTestFolder.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/runtime/Log.h"

namespace fs = std::filesystem;

void StoreTestFolder::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "kelvara-store-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs the string's own writable buffer, and the
    // folder's name is known only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    // The checkpoint thread may log too.
    platform::setLogSink([this](const std::string& line) {
        std::lock_guard lock(logMutex_);
        logLines_.push_back(line);
    });
}

void StoreTestFolder::TearDown() {
    platform::setLogSink({});
    std::error_code error;
    // The error_code overload does not throw, so a folder that cannot be removed does not fail the
    // test.
    fs::remove_all(folder_, error);
}

void StoreTestFolder::startOver() {
    TearDown();
    {
        std::lock_guard lock(logMutex_);
        logLines_.clear();
    }
    SetUp();
}

std::vector<std::string> StoreTestFolder::fileNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> StoreTestFolder::logLines() const {
    std::lock_guard lock(logMutex_);
    return logLines_;
}

int StoreTestFolder::countLogLines(const std::string& text) const {
    std::lock_guard lock(logMutex_);
    return static_cast<int>(std::count_if(logLines_.begin(), logLines_.end(), [&](auto& line) {
        return line.find(text) != std::string::npos;
    }));
}

std::string StoreTestFolder::readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void StoreTestFolder::writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

long long StoreTestFolder::fileSize(const std::string& path) {
    std::error_code error;
    auto size = fs::file_size(path, error);
    return error ? -1 : static_cast<long long>(size);
}
