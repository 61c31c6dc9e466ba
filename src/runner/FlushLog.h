#pragma once
// A side log of the store's commits, for crash tests that kill the game: one
// JSON line before each commit, {"begin": N, "values": {key: {"type", "value"}}},
// and one after it, {"end": N, "result": "committed" | "handed-over" | "failed"}.
// Each line goes out in one write(2) to a file opened for appending, with no
// buffer in the process, so a line that can be read was written before the
// moment it tells of: a killed game leaves at most one begun commit unended.

#include <string>

#include "platform/storage/FlushObserver.h"

class FlushLog : public platform::FlushObserver {
  public:
    FlushLog() = default;
    ~FlushLog() override;
    FlushLog(const FlushLog&) = delete;
    FlushLog& operator=(const FlushLog&) = delete;

    // Starts the file over; false when it cannot be written.
    bool open(const std::string& path);
    // False when a line or the close did not reach the file (a full disk):
    // the log is incomplete.
    bool close();

    void flushBegins(std::span<const platform::StoreFile::Row> rows) override;
    void flushEnds(platform::StoreFile::WriteResult result) override;

  private:
    void writeLine(std::string line);

    int fd_ = -1;
    long long commits_ = 0;
    bool failed_ = false;
};
