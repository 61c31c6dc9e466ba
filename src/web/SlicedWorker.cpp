/*
 * Holds every job as a slice in one queue and runs the front one until it returns false.
 */
#include "web/SlicedWorker.h"

#include <emscripten.h>

void SlicedWorker::post(std::function<void()> job) {
    jobs_.push_back([job = std::move(job)] {
        job();
        // Done after one call, so runSlice() drops it at once.
        return false;
    });
}

void SlicedWorker::postSlices(Slice slice) {
    jobs_.push_back(std::move(slice));
}

void SlicedWorker::waitUntilIdle() {
    while (isBusy()) runSlice();
}

void SlicedWorker::runFor(double budgetMs) {
    const double deadline = emscripten_get_now() + budgetMs;
    do {
        if (!isBusy()) return;
        // The time is checked only between slices: with a budget of 4 ms and slices of 3 ms, two
        // run and it ends at 6.
        runSlice();
    } while (emscripten_get_now() < deadline);
}

void SlicedWorker::runSlice() {
    // A slice may post another job: it joins the queue behind this one.
    Slice& slice = jobs_.front();
    if (!slice()) jobs_.pop_front();
}
