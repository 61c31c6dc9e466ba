/*
 * Writes each entry as a flushed JSON line and keeps any loss in failed_, which lasts until the
 * next open.
 */
#include "runner/Journal.h"

#include "platform/runtime/Director.h"

bool Journal::open(const std::string& path) {
    close();
    path_ = path;
    failed_ = false;
    out_.open(path, std::ios::trunc);
    return out_.is_open();
}

bool Journal::close() {
    if (!out_.is_open()) return !failed_;
    out_.close();
    if (out_.fail()) failed_ = true;
    return !failed_;
}

void Journal::write(const std::string& kind, nlohmann::json fields) {
    if (!out_.is_open()) return;
    // Set last, so these two replace fields of the same name.
    fields["frame"] = platform::Director::instance().frameCount();
    fields["kind"] = kind;
    // Invalid UTF-8 from a platform call must not stop the journal.
    out_ << fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
    if (!out_) failed_ = true;
}
