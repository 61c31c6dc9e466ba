#include "web/WebHost.h"

#include <filesystem>
#include <memory>

#include "platform/host/NativeCallbacks.h"
#include "platform/host/OpenableUrl.h"
#include "platform/host/ResourceArchive.h"
#include "platform/runtime/Log.h"
#include "web/PageCalls.h"
#include "web/SlicedWorker.h"

using namespace platform;

WebHost::WebHost(SlicedWorker& worker, std::string cache, std::string archivePath)
    : worker_(worker), cacheFolder_(std::move(cache)), archivePath_(std::move(archivePath)) {
    registerStaticMethod(
        "getCashPath", "()Ljava/lang/String;",
        [this](const std::vector<HostValue>&) { return HostValue{cacheFolder()}; });
    registerStaticMethod("unzipResources", "(Ljava/lang/String;)V",
                         [this](const std::vector<HostValue>& args) {
                             unzipResources(*hostString(args[0]));
                             return HostValue{};
                         });
    registerStaticMethod("showMoreButton", "(I)V", [this](const std::vector<HostValue>&) {
        showMoreButton(true);
        return HostValue{};
    });
    registerStaticMethod("hideMoreButton", "()V", [this](const std::vector<HostValue>&) {
        showMoreButton(false);
        return HostValue{};
    });
    registerStaticMethod("OpenShareActivityWithScore", "(J)V",
                         [this](const std::vector<HostValue>& args) {
                             shareScore(std::get<int64_t>(args[0]));
                             return HostValue{};
                         });
    registerStaticMethod("OpenURL", "(Ljava/lang/String;)V",
                         [](const std::vector<HostValue>& args) {
                             const std::string& url = *hostString(args[0]);
                             if (isOpenableUrl(url)) {
                                 kelvara_page_open_url(url.c_str());
                             } else {
                                 // Not echoed: it may hold anything.
                                 log("OpenURL: refused an address that is not a plain http or "
                                     "https URL");
                             }
                             return HostValue{};
                         });
    registerStaticMethod("isInternetConnection", "()Z", [](const std::vector<HostValue>&) {
        return HostValue{kelvara_page_is_online()};
    });
    registerStaticMethod("saveImageToLibrary", "()V", [](const std::vector<HostValue>&) {
        log("saveImageToLibrary: the browser has no photo library; nothing saved");
        return HostValue{};
    });
}

std::string WebHost::cacheFolder() const {
    std::error_code error;
    std::filesystem::create_directories(cacheFolder_, error);
    if (error) {
        log("getCashPath: cache folder %s cannot be created: %s", cacheFolder_.c_str(),
            error.message().c_str());
        return {};
    }
    return cacheFolder_;
}

void WebHost::unzipResources(const std::string& password) {
    auto unpacker = std::make_shared<ResourceUnpacker>(archivePath_, password, cacheFolder());
    worker_.postSlices([unpacker] {
        if (unpacker->unpackNext()) return true;
        NativeCallbacks::notifyUnzipFinished(unpacker->succeeded());
        return false;
    });
}

void WebHost::showMoreButton(bool shown) {
    moreButtonShown_ = shown;
    kelvara_page_show_more_button(shown);
}

void WebHost::shareScore(int64_t score) {
    std::string text = "I ran " + std::to_string(score) + " KM in Kelvara! Can you beat that?";
    log("share: %s", text.c_str());
    kelvara_page_share(text.c_str());
}
