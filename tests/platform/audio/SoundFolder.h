#pragma once
// A temporary folder on the search path for sound files made by the tests,
// and the log lines written meanwhile.

#include <gtest/gtest.h>

#include <string>
#include <vector>

class SoundFolder : public ::testing::Test {
  public:
    // `count` silent MPEG-1 layer III frames (128 kbit/s, 44.1 kHz, 417
    // bytes each): a file that passes the sound file check.
    static std::string silentMp3(int count = 4);

  protected:
    void SetUp() override;
    void TearDown() override;

    void writeFile(const std::string& name, const std::string& bytes) const;
    // A short tone as MP3, made with lame; false when lame is not installed.
    bool writeMp3(const std::string& name) const;
    std::string pathOf(const std::string& name) const { return folder_ + "/" + name; }

    const std::vector<std::string>& logLines() const { return logLines_; }
    int countLogLines(const std::string& text) const;

  private:
    std::string folder_;
    std::vector<std::string> savedSearchPaths_;
    std::vector<std::string> logLines_;
};
