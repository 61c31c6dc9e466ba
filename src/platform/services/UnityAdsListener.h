#pragma once
// What Unity Ads tells about its videos, by placement ("" is the default
// placement). Callbacks arrive on the frame-loop thread; a shown video
// starts, then finishes completed, skipped or with an error. Every callback
// does nothing unless overridden.

#include <string>

namespace platform {

enum class UnityAdsFinishState { Error, Skipped, Completed };
enum class UnityAdsPlacementState { Ready, NotAvailable, Disabled, Waiting, NoFill };

class UnityAdsListener {
  public:
    virtual ~UnityAdsListener() = default;

    virtual void unityAdsReady(const std::string& /*placement*/) {}
    virtual void unityAdsStarted(const std::string& /*placement*/) {}
    virtual void unityAdsFinished(const std::string& /*placement*/, UnityAdsFinishState) {}
    virtual void unityAdsError(const std::string& /*message*/) {}
    virtual void unityAdsPlacementStateChanged(const std::string& /*placement*/,
                                               UnityAdsPlacementState /*from*/,
                                               UnityAdsPlacementState /*to*/) {}
    virtual void unityAdsClicked(const std::string& /*placement*/) {}
};

}  // namespace platform
