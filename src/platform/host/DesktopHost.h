#pragma once
// The host activity of the desktop build: the host methods the game calls,
// answered on this machine. The cache folder is in the user's cache
// directory; the resources are unpacked from the archive on the platform's
// background worker (started at launch, before the game asks); the
// more-games button and the share text are state the desktop overlay draws;
// URLs go to the system's opener.

#include <memory>
#include <string>
#include <vector>

#include "platform/host/GameHostMethods.h"

namespace platform {

class BackgroundWorker;

class DesktopHost : public GameHostMethods {
  public:
    DesktopHost();

    // --cache-dir; without it $XDG_CACHE_HOME/kelvara or ~/.cache/kelvara.
    void setCacheFolder(std::string folder) { cacheFolder_ = std::move(folder); }
    std::string cacheFolder() const override;
    // The password-protected resource archive "unzipResources" unpacks.
    void setArchivePath(std::string path) { archivePath_ = std::move(path); }
    void setInternetConnected(bool connected) { internetConnected_ = connected; }

    // Starts unpacking now on `worker` (the platform's, once installed) with
    // the host's own copy of the password, so that the resources are in
    // place when the game asks. The game's first "unzipResources" with the
    // same password is answered with this outcome; with another password it
    // unpacks again. Either way the answer is posted to the worker, never
    // given inside the game's call.
    void startUnpacking(const std::string& password, BackgroundWorker& worker);

    bool isMoreButtonShown() const { return moreButtonShown_; }
    // Empty until the game shares a score.
    const std::string& lastShareText() const { return lastShareText_; }

  private:
    struct EarlyUnpack;

    void unzipResources(const std::string& password) override;
    void setMoreButtonShown(bool shown) override { moreButtonShown_ = shown; }
    void share(const std::string& text) override { lastShareText_ = text; }
    // With the system's opener, where there is a display to open it on.
    void openUrl(const std::string& url) override;
    bool isInternetConnected() const override { return internetConnected_; }

    std::string cacheFolder_;
    std::string archivePath_;
    // Threads a cold unpack runs on: one fewer than the CPUs the process may
    // use, at least 1 and at most 8.
    int unpackThreads_;
    // Shared with the worker's jobs, which may outlive a call's frame.
    std::shared_ptr<EarlyUnpack> early_;
    bool internetConnected_ = false;
    bool moreButtonShown_ = false;
    std::string lastShareText_;
};

}  // namespace platform
