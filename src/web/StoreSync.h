#pragma once
// Keeps the progress store in IndexedDB. The store commits to its file in
// the page's file system (with a rollback journal on one connection, so that
// between commits the file alone is the whole store); after a frame in which
// something was committed, and when the page is hidden, this asks the page
// for a sync: a copy of the store's folder, taken at once, written to
// IndexedDB in one transaction (page/kelvara-pre.js). The page runs one sync
// at a time and keeps at most one more waiting, which copies the folder when
// it starts, so no frame waits for IndexedDB and no commit is left behind.
//
// The last completed sync is the last whose transaction has completed; a
// page closed or reloaded at any moment reopens with every value committed
// before that sync began (or with the store of a later one).
//
// With `trace`, every commit goes to the console as
//   store: commit N {"key": {"type": "int", "value": 3}, ...}
// and the page reports each completed sync with the number of commits it
// holds, for the tests that reload the page at random moments.

#include <nlohmann/json.hpp>

#include "platform/storage/FlushObserver.h"

class StoreSync : public platform::FlushObserver {
  public:
    explicit StoreSync(bool trace) : trace_(trace) {}

    void flushBegins(std::span<const platform::StoreFile::Row> rows) override;
    void flushEnds(platform::StoreFile::WriteResult result) override;

    // Asks the page for a sync when there were commits since the last ask.
    void requestIfCommitted();

  private:
    bool trace_;
    int commits_ = 0;
    int requested_ = 0;
    nlohmann::json pending_;
};
