/*
 * Turns each analytics call into a JSON line stamped when the call is made, queues it in pending_,
 * and appends the whole queue to the log file on dispatch. The destructor dispatches once more for
 * whatever is left.
 */
#include "platform/services/DesktopAnalytics.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/files/FileUtils.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Log.h"

namespace platform {

namespace {

// Bytes that are not UTF-8 become U+FFFD instead of making the line fail.
std::string line(nlohmann::json hit) {
    hit["time"] = Clock::seconds();
    return hit.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

DesktopAnalytics::~DesktopAnalytics() {
    doDispatch();
}

void DesktopAnalytics::doInit(const ServiceConfig* config) {
    nlohmann::json hit = {{"hit", "init"}, {"config", nullptr}};
    if (config) hit["config"] = *config;
    pending_.push_back(line(std::move(hit)));
}

void DesktopAnalytics::doStartSession() {
    pending_.push_back(line({{"hit", "session"}}));
}

void DesktopAnalytics::doLogScreen(const std::string& name) {
    pending_.push_back(line({{"hit", "screen"}, {"name", name}}));
}

void DesktopAnalytics::doDispatch() {
    // Returning early keeps an idle dispatch from creating or touching the file.
    if (pending_.empty()) return;
    std::string path = FileUtils::instance().writablePath() + kLogFileName;
    std::string lines;
    for (const auto& hit : pending_) lines += hit + "\n";
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << lines;
    // Flushing before the check brings a buffered write error to light while the hits are still in
    // pending_.
    out.flush();
    if (!out) {
        log("Analytics: %zu hits cannot be written to %s; kept for the next dispatch",
            pending_.size(), path.c_str());
        return;
    }
    pending_.clear();
}

}  // namespace platform
