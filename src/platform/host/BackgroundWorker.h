#pragma once
// One thread that runs jobs in the order they were handed over, so that host
// work (unpacking the resources) never blocks the frame loop. A scripted run
// calls `waitUntilIdle` before each frame, so a job started in one frame has
// finished, and posted its callback, before the next frame starts: the
// callback arrives at the same frame in every run.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

class BackgroundWorker {
  public:
    BackgroundWorker();
    // Runs the jobs still queued, then joins the thread.
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    void post(std::function<void()> job);
    // Returns when every job handed over so far has finished.
    void waitUntilIdle();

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
