#pragma once
// Per-frame updates and keyed timers of nodes. Updates run in the order they
// were scheduled, then timers fire in the order they were scheduled. Both
// start in the frame after the one that scheduled them and run only while
// their node is in the running scene and not paused.
//
// A timer first fires `delay` seconds after it was scheduled (`interval`
// when there is no delay), then every `interval`, at most once per frame,
// keeping the time it overshot; `repeat` counts the firings after the first
// (-1: until unscheduled). Its callback receives the time since the previous
// firing. The scheduler keeps no node alive: a node lets go of its updates
// and timers when it is cleaned up or released for good.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/nodes/Node.h"

namespace platform {

class Scheduler {
  public:
    static constexpr int kRepeatForever = -1;
    using Callback = std::function<void(float)>;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    void scheduleUpdate(Node* target, uint64_t frame);
    void unscheduleUpdate(Node* target);

    // Replaces a pending timer of the same target and key.
    void schedule(Callback callback, Node* target, double interval, int repeat, double delay,
                  const std::string& key, uint64_t frame);
    void unschedule(const std::string& key, const Node* target);
    void unscheduleAllForTarget(const Node* target);
    bool isScheduled(const std::string& key, const Node* target) const;
    // Seconds until the timer next fires, or a negative value when there is none.
    double timeUntilNextFiring(const std::string& key, const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void runUpdates(float dt, uint64_t frame);
    void fireTimers(double dt, uint64_t frame);
    void clear();

  private:
    struct UpdateEntry {
        Node* target = nullptr;
        uint64_t startFrame = 0;
        bool paused = false;
        bool removed = false;
    };
    struct Timer {
        Node* target = nullptr;
        std::string key;
        Callback callback;
        double interval = 0;
        double delay = 0;
        int repeat = 0;
        double elapsed = 0;
        double sinceLastFiring = 0;
        int timesFired = 0;
        uint64_t startFrame = 0;
        bool paused = false;
        bool removed = false;
        double nextFiring() const;
    };

    void setPaused(const Node* target, bool paused);
    void compact();

    std::vector<UpdateEntry> updates_;
    std::vector<Timer> timers_;
    int iterating_ = 0;
};

}  // namespace platform
