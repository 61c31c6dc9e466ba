#include "platform/host/DesktopHost.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>
#include <utility>

#include "platform/host/BackgroundWorker.h"
#include "platform/host/NativeCallbacks.h"
#include "platform/host/ResourceArchive.h"
#include "platform/port/Platform.h"
#include "platform/runtime/Log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string defaultCacheFolder() {
    // The XDG rules ignore a relative $XDG_CACHE_HOME.
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && cache[0] == '/') {
        return std::string(cache) + "/kelvara";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::string(home) + "/.cache/kelvara";
    }
    return {};
}

bool hasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// Looked up before forking: between fork and exec only async-signal-safe
// calls are allowed, and a PATH search is not one of them.
std::string findInPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::string folder = folders.substr(start, end - start);
        if (!folder.empty()) {
            std::string candidate = folder + "/" + program;
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return {};
}

// The URL is one argument of the opener, never part of a command line. The
// opener runs in a grandchild that init adopts, so no zombie is left behind
// and nothing waits for the browser.
void launchUrlOpener(const std::string& url) {
    std::string opener = findInPath("xdg-open");
    if (opener.empty()) {
        log("OpenURL: xdg-open is not installed");
        return;
    }
    char* const argv[] = {const_cast<char*>(opener.c_str()), const_cast<char*>(url.c_str()),
                          nullptr};
    pid_t child = fork();
    if (child < 0) {
        log("OpenURL: cannot start xdg-open");
        return;
    }
    if (child == 0) {
        pid_t grandchild = fork();
        if (grandchild == 0) {
            execv(argv[0], argv);
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    waitpid(child, nullptr, 0);
}

// The CPUs this process may run on, one left to the game's own start (the
// window, the splash's first frame); past eight threads the unpack waits on
// the disk more than on the key derivations.
int defaultUnpackThreads() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    int cpus = sched_getaffinity(0, sizeof allowed, &allowed) == 0
                   ? CPU_COUNT(&allowed)
                   : static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cpus - 1, 1, 8);
}

}  // namespace

// Touched only by the worker's jobs, one at a time, after it is posted.
struct DesktopHost::EarlyUnpack {
    std::string archive;
    std::string folder;
    std::string password;
    std::optional<bool> outcome;

    // What it unpacked is what the game asks for.
    bool answers(const std::string& askedArchive, const std::string& askedFolder,
                 const std::string& askedPassword) const {
        return outcome && archive == askedArchive && folder == askedFolder &&
               password == askedPassword;
    }
};

DesktopHost::DesktopHost() : unpackThreads_(defaultUnpackThreads()) {}

std::string DesktopHost::cacheFolder() const {
    std::string folder = cacheFolder_.empty() ? defaultCacheFolder() : cacheFolder_;
    if (folder.empty()) {
        log("getCashPath: neither XDG_CACHE_HOME nor HOME is set; no cache folder");
        return {};
    }
    return makeCacheFolder(folder) ? folder : std::string();
}

void DesktopHost::startUnpacking(const std::string& password, BackgroundWorker& worker) {
    auto early = std::make_shared<EarlyUnpack>();
    early->archive = archivePath_;
    early->folder = cacheFolder();
    early->password = password;
    early_ = early;
    worker.post([early, threads = unpackThreads_] {
        early->outcome =
            !early->folder.empty() &&
            unpackResourceArchive(early->archive, early->password, early->folder, threads);
    });
}

void DesktopHost::unzipResources(const std::string& password) {
    // Everything the job needs is copied now: the settings may change while
    // it runs. The early unpack's job came first, so it is done by then.
    Platform::worker().post([early = std::exchange(early_, nullptr), archive = archivePath_,
                             password, folder = cacheFolder(), threads = unpackThreads_] {
        bool success =
            early && early->answers(archive, folder, password)
                ? *early->outcome
                : !folder.empty() && unpackResourceArchive(archive, password, folder, threads);
        NativeCallbacks::notifyUnzipFinished(success);
    });
}

void DesktopHost::openUrl(const std::string& url) {
    if (!hasDisplay()) {
        log("OpenURL: no display to open %s on", url.c_str());
        return;
    }
    launchUrlOpener(url);
}

}  // namespace platform
