#pragma once
// Where host work runs (unpacking the resources), so that it never blocks the
// frame loop: jobs run one at a time, in the order they were posted. The
// desktop runs them on a thread of their own (ThreadWorker); a platform
// without threads runs them between frames. A job reports back through the
// native callbacks or `Director::post`, never by touching the scene graph.

#include <functional>

namespace platform {

class BackgroundWorker {
  public:
    virtual ~BackgroundWorker() = default;

    virtual void post(std::function<void()> job) = 0;
    // Returns when every job posted so far has finished. A scripted run
    // waits before each frame, so that a job started in one frame has posted
    // its callback before the next one starts: it lands in the same frame in
    // every run.
    virtual void waitUntilIdle() = 0;
};

}  // namespace platform
