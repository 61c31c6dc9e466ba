/*
 * Writes a numbered JSON line before and after each store commit. flushBegins() takes the next
 * number and flushEnds() reuses it, so the two must come in pairs. Write errors only set failed_,
 * which close() reports.
 */
#include "runner/FlushLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "runner/StoreDump.h"

using platform::StoreFile;

namespace {

const char* resultName(StoreFile::WriteResult result) {
    switch (result) {
        case StoreFile::WriteResult::Committed:
            return "committed";
        case StoreFile::WriteResult::HandedOver:
            return "handed-over";
        case StoreFile::WriteResult::Failed:
            return "failed";
    }
    return "failed";
}

}  // namespace

FlushLog::~FlushLog() {
    close();
}

bool FlushLog::open(const std::string& path) {
    // The result for an earlier log is lost here, so a caller who wants it calls close() first.
    close();
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    commits_ = 0;
    failed_ = false;
    return fd_ >= 0;
}

bool FlushLog::close() {
    if (fd_ >= 0 && ::close(fd_) != 0) failed_ = true;
    // With fd_ at -1 a second close() skips the system call and returns the same verdict, until
    // open() resets it.
    fd_ = -1;
    return !failed_;
}

void FlushLog::flushBegins(std::span<const StoreFile::Row> rows) {
    nlohmann::json values = nlohmann::json::object();
    for (const StoreFile::Row& row : rows) values[std::string(row.key)] = dumpValue(*row.value);
    // Without the replace handler, dump() throws on a string that is not valid UTF-8.
    writeLine(nlohmann::json{{"begin", ++commits_}, {"values", std::move(values)}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void FlushLog::flushEnds(StoreFile::WriteResult result) {
    writeLine(nlohmann::json{{"end", commits_}, {"result", resultName(result)}}.dump());
}

void FlushLog::writeLine(std::string line) {
    if (fd_ < 0) return;
    line += '\n';
    // One call for the whole line; a regular file takes it whole unless the
    // disk is full, and the rest is retried.
    const char* data = line.data();
    size_t left = line.size();
    while (left > 0) {
        ssize_t written = ::write(fd_, data, left);
        // An interrupted call wrote nothing, so the same bytes are tried again.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            failed_ = true;
            return;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
}
