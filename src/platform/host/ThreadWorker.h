#pragma once
// The desktop's background worker: one thread that runs the jobs in the
// order they were posted.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/host/BackgroundWorker.h"

namespace platform {

class ThreadWorker final : public BackgroundWorker {
  public:
    ThreadWorker();
    // Runs the jobs still queued, then joins the thread.
    ~ThreadWorker() override;
    ThreadWorker(const ThreadWorker&) = delete;
    ThreadWorker& operator=(const ThreadWorker&) = delete;

    void post(std::function<void()> job) override;
    void waitUntilIdle() override;

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once the state above exists
};

}  // namespace platform
