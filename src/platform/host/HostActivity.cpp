/*
 * Keeps one process-wide pointer to a host it does not own; while that is null, callers get an
 * empty registry that finds no method.
 */
#include "platform/host/HostActivity.h"

#include <atomic>

#include "platform/host/HostRegistry.h"

namespace platform {

namespace {
std::atomic<HostActivity*> installedHost{nullptr};
}  // namespace

HostActivity& HostActivity::current() {
    static HostRegistry emptyHost;
    HostActivity* host = installedHost.load();
    return host ? *host : emptyHost;
}

void HostActivity::setCurrent(HostActivity* host) {
    installedHost.store(host);
}

}  // namespace platform
