#pragma once
// The host methods the game calls, registered once with their names and JNI
// signatures and the checks every platform makes the same way (which URLs
// may be opened, the text a score is shared with). A platform's host (the
// desktop's, the browser's) answers each in its own way.

#include <cstdint>
#include <string>

#include "platform/host/HostRegistry.h"

namespace platform {

class GameHostMethods : public HostRegistry {
  public:
    // The cache folder "getCashPath" answers, created; empty when there is
    // none to be had.
    virtual std::string cacheFolder() const = 0;

    // What "OpenShareActivityWithScore" shares.
    static std::string shareText(int64_t score);

  protected:
    // Registers "getCashPath", "unzipResources", "showMoreButton",
    // "hideMoreButton", "OpenShareActivityWithScore", "OpenURL",
    // "isInternetConnection" and "saveImageToLibrary".
    GameHostMethods();

    // Unpacks the resource archive into the cache folder and answers with
    // NativeCallbacks::notifyUnzipFinished, never inside this call.
    virtual void unzipResources(const std::string& password) = 0;
    virtual void setMoreButtonShown(bool shown) = 0;
    virtual void share(const std::string& text) = 0;
    // Given only a URL that isOpenableUrl lets through.
    virtual void openUrl(const std::string& url) = 0;
    virtual bool isInternetConnected() const = 0;
};

}  // namespace platform
