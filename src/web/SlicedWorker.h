#pragma once
// The browser's background worker: no threads (shared memory needs a
// cross-origin-isolated page, which a phone on plain http never gets), so
// jobs run on the page's one thread in slices between animation frames. A
// job posted as a whole is one slice; a long one is posted as a slice that
// is called again until it says it is done. Jobs run one at a time in the
// order they were posted.

#include <deque>
#include <functional>

#include "platform/host/BackgroundWorker.h"

class SlicedWorker final : public platform::BackgroundWorker {
  public:
    // Does a bounded piece of the job; false once the job is done.
    using Slice = std::function<bool()>;

    void post(std::function<void()> job) override;
    void postSlices(Slice slice);
    // Runs every slice still to come, now; for the end of the page's life.
    void waitUntilIdle() override;

    bool isBusy() const { return !jobs_.empty(); }
    // Runs slices until the queue is empty or `budgetMs` of wall time has
    // gone by; at least one slice when there is one.
    void runFor(double budgetMs);

  private:
    void runSlice();

    std::deque<Slice> jobs_;
};
