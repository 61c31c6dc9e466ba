#pragma once
// A library's message that may come every frame (a physics warning each
// step, a sound device's complaint each buffer) goes into the log at its
// 1st, 10th, 100th... time, so the log says how often without filling up.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace platform {

class RepeatedMessages {
  public:
    // The times `key` has come, this one counted, when this one should be
    // logged; 0 when it should not.
    uint64_t countToLog(const std::string& key);

  private:
    std::mutex mutex_;  // the sound device's messages come from its thread
    std::map<std::string, uint64_t> counts_;
};

// " (the 10th time)" for a message logged again, "" the first time.
std::string repeatNote(uint64_t count);

}  // namespace platform
