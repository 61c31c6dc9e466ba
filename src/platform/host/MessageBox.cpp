/*
 * Keeps one process-wide pointer to a message box it does not own; while that is null, alerts go
 * to a recorder that shows nothing.
 */
#include "platform/host/MessageBox.h"

#include <atomic>

#include "platform/host/RecordingMessageBox.h"

namespace platform {

namespace {
std::atomic<MessageBox*> installedBackend{nullptr};
}  // namespace

MessageBox& MessageBox::instance() {
    static RecordingMessageBox recorder;
    // Loaded once, so that a concurrent setInstance(nullptr) cannot slip in between the test and
    // the use.
    MessageBox* backend = installedBackend.load();
    return backend ? *backend : recorder;
}

void MessageBox::setInstance(MessageBox* backend) {
    installedBackend.store(backend);
}

}  // namespace platform
