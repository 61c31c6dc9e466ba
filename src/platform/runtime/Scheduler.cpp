/*
 * Keeps per-frame updates and keyed timers in two lists and walks each by index, so entries
 * appended during a walk do not upset it. Removing only marks an entry; compact() drops the marked
 * ones once no walk is running. An entry is skipped until the frame number passes the one it was
 * scheduled with.
 */
#include "platform/runtime/Scheduler.h"

#include <algorithm>

#include "platform/action/Action.h"
#include "platform/base/TakeOut.h"

namespace platform {

Scheduler::~Scheduler() {
    clear();
}

// An entry already marked removed does not count, so a node unscheduled and scheduled again during
// a walk gets a new entry at the end.
void Scheduler::scheduleUpdate(Node* target, uint64_t frame) {
    for (UpdateEntry& entry : updates_) {
        if (entry.target == target && !entry.removed) return;
    }
    updates_.push_back({target, frame, false, false});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (UpdateEntry& entry : updates_) {
        if (entry.target == target) entry.removed = true;
    }
    compact();
}

// The delay counts for the first firing only: delay 2 and interval 0.5 fire at 2, 2.5 and 3
// seconds.
double Scheduler::Timer::nextFiring() const {
    if (timesFired == 0 && delay > 0) return delay;
    return interval;
}

// The replacement joins the end of the list, unpaused and with no time elapsed. Negative intervals
// and delays become 0.
void Scheduler::schedule(Callback callback, Node* target, double interval, int repeat, double delay,
                         const std::string& key, uint64_t frame) {
    unschedule(key, target);
    Timer timer;
    timer.target = target;
    timer.key = key;
    timer.callback = std::move(callback);
    timer.interval = std::max(0.0, interval);
    timer.delay = std::max(0.0, delay);
    timer.repeat = repeat;
    timer.startFrame = frame;
    timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
    for (Timer& timer : timers_) {
        if (!timer.removed && timer.target == target && timer.key == key) {
            timer.removed = true;
        }
    }
    compact();
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    for (Timer& timer : timers_) {
        if (timer.target == target) timer.removed = true;
    }
    for (UpdateEntry& entry : updates_) {
        if (entry.target == target) entry.removed = true;
    }
    compact();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& timer) {
        return !timer.removed && timer.target == target && timer.key == key;
    });
}

double Scheduler::timeUntilNextFiring(const std::string& key, const Node* target) const {
    for (const Timer& timer : timers_) {
        if (!timer.removed && timer.target == target && timer.key == key) {
            // Elapsed time can exceed the interval, as a timer fires once per frame: interval 0.1
            // after a 0.25 step keeps 0.15, and the answer is 0.
            return std::max(0.0, timer.nextFiring() - timer.elapsed);
        }
    }
    return -1;
}

void Scheduler::pauseTarget(const Node* target) {
    setPaused(target, true);
}

void Scheduler::resumeTarget(const Node* target) {
    setPaused(target, false);
}

void Scheduler::setPaused(const Node* target, bool paused) {
    for (Timer& timer : timers_) {
        if (timer.target == target) timer.paused = paused;
    }
    for (UpdateEntry& entry : updates_) {
        if (entry.target == target) entry.paused = paused;
    }
}

void Scheduler::runUpdates(float dt, uint64_t frame) {
    ++iterating_;
    for (size_t i = 0; i < updates_.size(); ++i) {
        const UpdateEntry& entry = updates_[i];
        if (entry.removed || entry.paused || entry.startFrame >= frame) continue;
        if (!entry.target->isRunning()) continue;
        // The update may take the node from its last owner.
        Ref<Node> target(entry.target);
        target->update(dt);
    }
    --iterating_;
    compact();
}

void Scheduler::fireTimers(double dt, uint64_t frame) {
    ++iterating_;
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer& timer = timers_[i];
        if (timer.removed || timer.paused || timer.startFrame >= frame) continue;
        if (!timer.target->isRunning()) continue;
        timer.elapsed += dt;
        timer.sinceLastFiring += dt;
        if (timer.elapsed + Action::kTimeEpsilon < timer.nextFiring()) continue;

        // Carries the overshoot over: 1.05 elapsed of 1.0 leaves 0.05. The clamp covers a firing
        // let through slightly early by the epsilon. This must come before timesFired grows, since
        // nextFiring() depends on it.
        timer.elapsed = std::max(0.0, timer.elapsed - timer.nextFiring());
        float since = static_cast<float>(timer.sinceLastFiring);
        timer.sinceLastFiring = 0;
        ++timer.timesFired;
        // A repeat of 2 gives three firings. Marking the last one before the call lets the
        // callback schedule the same key anew.
        bool last = timer.repeat != kRepeatForever && timer.timesFired > timer.repeat;
        if (last) timer.removed = true;
        // The callback may schedule, unschedule or remove nodes: keep what it
        // needs alive and never touch `timer` after the call.
        Ref<Node> target(timer.target);
        // A copy, because scheduling inside the call can grow timers_ and move the stored function
        // while it runs.
        Callback callback = timer.callback;
        callback(since);
    }
    --iterating_;
    compact();
}

// The counter covers nested walks; the outermost one compacts when it ends.
void Scheduler::compact() {
    if (iterating_) return;
    auto deadUpdates = takeOut(updates_, [](const UpdateEntry& e) { return e.removed; });
    auto deadTimers = takeOut(timers_, [](const Timer& t) { return t.removed; });
}

void Scheduler::clear() {
    for (Timer& timer : timers_) timer.removed = true;
    for (UpdateEntry& entry : updates_) entry.removed = true;
    compact();
}

}  // namespace platform
