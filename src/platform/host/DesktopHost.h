#pragma once
// The host activity of the desktop build: the host methods the game calls,
// answered on this machine. The cache folder is in the user's cache
// directory; the resources are unpacked from the archive on a worker thread;
// the more-games button and the share text are state the desktop overlay
// draws; URLs go to the system's opener.

#include <string>
#include <vector>

#include "platform/host/BackgroundWorker.h"
#include "platform/host/HostRegistry.h"

namespace platform {

class DesktopHost : public HostRegistry {
  public:
    // Registers "getCashPath", "unzipResources", "showMoreButton",
    // "hideMoreButton", "OpenShareActivityWithScore", "OpenURL",
    // "isInternetConnection" and "saveImageToLibrary".
    DesktopHost();

    // --cache-dir; without it $XDG_CACHE_HOME/kelvara or ~/.cache/kelvara.
    void setCacheFolder(std::string folder) { cacheFolder_ = std::move(folder); }
    // The folder, created; empty when there is none to be had.
    std::string cacheFolder() const;
    // The password-protected resource archive "unzipResources" unpacks.
    void setArchivePath(std::string path) { archivePath_ = std::move(path); }
    void setInternetConnected(bool connected) { internetConnected_ = connected; }

    // Returns when every unpacking asked for so far has finished and its
    // callback has been made.
    void waitForPendingWork() { worker_.waitUntilIdle(); }

    bool isMoreButtonShown() const { return moreButtonShown_; }
    // Empty until the game shares a score.
    const std::string& lastShareText() const { return lastShareText_; }

  private:
    void unzipResources(const std::string& password);
    void shareScore(int64_t score);

    std::string cacheFolder_;
    std::string archivePath_;
    bool internetConnected_ = false;
    bool moreButtonShown_ = false;
    std::string lastShareText_;
    // Last, so that it is joined before the rest goes away.
    BackgroundWorker worker_;
};

}  // namespace platform
