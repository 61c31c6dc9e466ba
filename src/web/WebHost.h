#pragma once
// The host activity of the browser build: the same host methods as the
// desktop's, answered by the page. The cache folder is in the page's memory
// file system; the resource archive, preloaded into that file system, is
// unpacked by the same C++ one entry a slice between frames; the more-games
// button is the page's; a shared score goes to the browser's share sheet
// where there is one, else to a note; URLs open in a new tab.

#include <string>

#include "platform/host/HostRegistry.h"

class SlicedWorker;

class WebHost : public platform::HostRegistry {
  public:
    // Registers "getCashPath", "unzipResources", "showMoreButton",
    // "hideMoreButton", "OpenShareActivityWithScore", "OpenURL",
    // "isInternetConnection" and "saveImageToLibrary".
    WebHost(SlicedWorker& worker, std::string cacheFolder, std::string archivePath);

    // The folder, created; empty when it cannot be.
    std::string cacheFolder() const;
    bool isMoreButtonShown() const { return moreButtonShown_; }

  private:
    void unzipResources(const std::string& password);
    void showMoreButton(bool shown);
    void shareScore(int64_t score);

    SlicedWorker& worker_;
    std::string cacheFolder_;
    std::string archivePath_;
    bool moreButtonShown_ = false;
};
