/*
 * Keeps one set of handlers behind a mutex. Each notify function copies out the handler it needs
 * and runs it on the calling thread, or logs when it is empty. Because a notification in progress
 * works on its own copy, a replaced handler may still run shortly after install() returns, so
 * whatever it captured must live that long.
 */
#include "platform/host/NativeCallbacks.h"

#include <mutex>

#include "platform/runtime/Log.h"

namespace platform {

namespace {

std::mutex callbacksMutex;

// Callers hold callbacksMutex for as long as they use the reference, which leads to the shared
// set.
NativeCallbacks& installed() {
    static NativeCallbacks callbacks;
    return callbacks;
}

// Copied under the lock and called outside it, so that a handler may
// install new callbacks or take as long as it likes.
template <typename Handler>
Handler copyOf(Handler NativeCallbacks::*member) {
    std::lock_guard lock(callbacksMutex);
    // The return value is copied before the lock guard is destroyed, so the copy is made under the
    // lock.
    return installed().*member;
}

}  // namespace

void NativeCallbacks::install(NativeCallbacks callbacks) {
    std::lock_guard lock(callbacksMutex);
    // Handlers left empty in the new set are not carried over from the old one; to change just
    // one, start from installedCallbacks().
    installed() = std::move(callbacks);
}

NativeCallbacks NativeCallbacks::installedCallbacks() {
    std::lock_guard lock(callbacksMutex);
    return installed();
}

void NativeCallbacks::notifyUnzipFinished(bool success) {
    auto handler = copyOf(&NativeCallbacks::unzipFinished);
    if (!handler) {
        log("unzip finished (%s) but no handler is installed", success ? "success" : "failure");
        return;
    }
    handler(success);
}

void NativeCallbacks::notifyViewScaleChanged(float ratio) {
    auto handler = copyOf(&NativeCallbacks::viewScaleChanged);
    if (!handler) {
        log("view scale %f asked for but no handler is installed", static_cast<double>(ratio));
        return;
    }
    handler(ratio);
}

void NativeCallbacks::notifyImageDownloaded(bool success) {
    auto handler = copyOf(&NativeCallbacks::imageDownloaded);
    if (!handler) {
        log("image download ended (%s) but no handler is installed",
            success ? "success" : "failure");
        return;
    }
    handler(success);
}

}  // namespace platform
