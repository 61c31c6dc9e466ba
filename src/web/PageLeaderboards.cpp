/*
 * Keeps scores and achievements in maps and sets in memory, and builds a text list from them for
 * the message box whenever a view is asked for.
 */
#include "web/PageLeaderboards.h"

#include <algorithm>
#include <cstdio>

#include "platform/host/MessageBox.h"
#include "platform/port/Platform.h"

using platform::Platform;

void PageLeaderboards::doShowAll() {
    std::string message;
    // The map is ordered by key, so boards are listed by name, not in the order scores came in.
    for (const auto& [board, score] : best_) {
        message += board + ": best " + std::to_string(score) + "\n";
    }
    Platform::messageBox().show(message.empty() ? "No scores yet." : message, "Leaderboards");
}

void PageLeaderboards::doShow(const std::string& board) {
    auto best = best_.find(board);
    Platform::messageBox().show(
        best == best_.end() ? "No scores yet." : "best " + std::to_string(best->second), board);
}

void PageLeaderboards::doShowAchievements() {
    std::string message;
    for (const std::string& name : unlocked_) message += name + ": unlocked\n";
    for (const auto& [name, steps] : steps_) {
        // An achievement both stepped and unlocked is listed once, as unlocked.
        if (unlocked_.count(name)) continue;
        char text[32];
        // %g drops trailing zeros: 3.0 steps read "3" and 2.5 read "2.5".
        std::snprintf(text, sizeof text, "%g", steps);
        message += name + ": " + text + " steps\n";
    }
    Platform::messageBox().show(message.empty() ? "No achievements yet." : message, "Achievements");
}

void PageLeaderboards::doSubmitScore(int64_t score, const std::string& board) {
    // emplace leaves an existing entry alone, so a first score is stored even when negative; after
    // 120, a 90 changes nothing.
    auto [best, added] = best_.emplace(board, score);
    if (!added) best->second = std::max(best->second, score);
}

void PageLeaderboards::doUnlockAchievement(const std::string& name) {
    unlocked_.insert(name);
}

void PageLeaderboards::doIncrementAchievement(const std::string& name, double steps) {
    steps_[name] += steps;
}
