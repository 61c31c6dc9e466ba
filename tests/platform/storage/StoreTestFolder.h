#pragma once
// A fresh folder for store files and the log lines written meanwhile, for
// the tests of the user-default store.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

class StoreTestFolder : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // An empty folder and log again, for the next case of a table.
    void startOver();

  public:
    std::string pathOf(const std::string& name) const { return folder_ + "/" + name; }
    // Names of the files in the folder, sorted.
    std::vector<std::string> fileNames() const;
    std::vector<std::string> logLines() const;
    // Log lines containing `text`.
    int countLogLines(const std::string& text) const;

    static std::string readBytes(const std::string& path);
    static void writeBytes(const std::string& path, const std::string& bytes);
    // Size in bytes, -1 when there is no such file.
    static long long fileSize(const std::string& path);

  private:
    std::string folder_;
    mutable std::mutex logMutex_;
    std::vector<std::string> logLines_;
};
