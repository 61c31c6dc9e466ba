/*
 * Answers the game's host calls by forwarding them to the page, apart from the cache folder and
 * the unpacking, which run here on the file system and the worker.
 */
#include "web/WebHost.h"

#include <filesystem>
#include <memory>

#include "platform/host/NativeCallbacks.h"
#include "platform/host/ResourceArchive.h"
#include "platform/runtime/Log.h"
#include "web/PageCalls.h"
#include "web/SlicedWorker.h"

using namespace platform;

WebHost::WebHost(SlicedWorker& worker, std::string cache, std::string archivePath)
    : worker_(worker), cacheFolder_(std::move(cache)), archivePath_(std::move(archivePath)) {}

std::string WebHost::cacheFolder() const {
    std::error_code error;
    std::filesystem::create_directories(cacheFolder_, error);
    // The error_code overload does not throw; a folder that already exists is no error, so
    // repeated calls are fine.
    if (error) {
        log("getCashPath: cache folder %s cannot be created: %s", cacheFolder_.c_str(),
            error.message().c_str());
        return {};
    }
    return cacheFolder_;
}

void WebHost::unzipResources(const std::string& password) {
    // Shared because a std::function must be copyable: its copies then carry on with the same
    // unpacker, which lives until the job leaves the queue.
    auto unpacker = std::make_shared<ResourceUnpacker>(archivePath_, password, cacheFolder());
    worker_.postSlices([unpacker] {
        // True asks for another slice. The game is told the result once, from the last slice,
        // after unpackNext() has nothing more to do.
        if (unpacker->unpackNext()) return true;
        NativeCallbacks::notifyUnzipFinished(unpacker->succeeded());
        return false;
    });
}

void WebHost::share(const std::string& text) {
    kelvara_page_share(text.c_str());
}

void WebHost::openUrl(const std::string& url) {
    kelvara_page_open_url(url.c_str());
}

bool WebHost::isInternetConnected() const {
    return kelvara_page_is_online();
}
