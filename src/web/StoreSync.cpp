/*
 * Counts the store's commits between flushBegins() and flushEnds(), and asks the page for one sync
 * covering all those since the last ask.
 */
#include "web/StoreSync.h"

#include "runner/StoreDump.h"
#include "web/PageCalls.h"

using namespace platform;

void StoreSync::flushBegins(std::span<const StoreFile::Row> rows) {
    if (!trace_) return;
    pending_ = nlohmann::json::object();
    // Turned into JSON now, since flushEnds() gets only the result and not the rows.
    for (const StoreFile::Row& row : rows) pending_[std::string(row.key)] = dumpValue(*row.value);
}

void StoreSync::flushEnds(StoreFile::WriteResult result) {
    if (result != StoreFile::WriteResult::Committed) return;
    ++commits_;
    if (trace_) {
        std::string line = "store: commit " + std::to_string(commits_) + " " + pending_.dump();
        kelvara_page_log(line.c_str());
    }
}

void StoreSync::requestIfCommitted() {
    // With 2 requested and 5 committed, one call reports 5; the next does nothing until another
    // commit.
    if (commits_ == requested_) return;
    requested_ = commits_;
    kelvara_store_sync(commits_);
}
