#pragma once
// The host activity of the browser build: the same host methods as the
// desktop's, answered by the page. The cache folder is in the page's memory
// file system; the resource archive, preloaded into that file system, is
// unpacked by the same C++ one entry a slice between frames; the more-games
// button is the page's; a shared score goes to the browser's share sheet
// where there is one, else to a note; URLs open in a new tab.

#include <string>

#include "platform/host/GameHostMethods.h"

class SlicedWorker;

class WebHost : public platform::GameHostMethods {
  public:
    WebHost(SlicedWorker& worker, std::string cacheFolder, std::string archivePath);

    std::string cacheFolder() const override;
    // Whether the game wants the more-games button (the page's, over the
    // canvas, which WebPlatform shows).
    bool isMoreButtonShown() const { return moreButtonShown_; }

  private:
    void unzipResources(const std::string& password) override;
    void setMoreButtonShown(bool shown) override { moreButtonShown_ = shown; }
    void share(const std::string& text) override;
    void openUrl(const std::string& url) override;
    bool isInternetConnected() const override;

    SlicedWorker& worker_;
    std::string cacheFolder_;
    std::string archivePath_;
    bool moreButtonShown_ = false;
};
