#pragma once
// What a killed game's store must hold, told by the flush logs of every
// session so far (see runner/FlushLog.h). For each key: the value of the last
// commit that ended as committed, or one of the values of commits begun since
// that may have reached the file (unended, handed over to the checkpoint
// worker, or failed). A key no commit has ended with may also be absent.
// Anything else in the store, and any key it lacks, is a fault.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/StoredValue.h"

namespace platform {
class UserDefault;
}

class StoreExpectation {
  public:
    struct LogSummary {
        int begun = 0;
        int committed = 0;
        int handedOver = 0;
        int failed = 0;
        // The last line is a begin: the log stops between a begin and its end.
        bool stopsInsideFlush = false;
    };

    // Folds in one session's log; a last line without its newline is
    // ignored (a begin is written before its commit starts, so an unwritten
    // one commits nothing). A line that is not of the log fails the test.
    LogSummary addLog(const std::string& text);

    // Every way `store` differs from what the logs allow, one line each.
    std::vector<std::string> mismatches(const platform::UserDefault& store) const;

    // Every key's value is known exactly: no commit began after the last
    // committed one. So it is after a session that ended by itself.
    bool settled() const;
    size_t keyCount() const { return keys_.size(); }

  private:
    struct Key {
        std::optional<platform::StoredValue> committed;
        std::vector<platform::StoredValue> mayHold;
    };
    std::map<std::string, Key> keys_;
};
