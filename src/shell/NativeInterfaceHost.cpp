// The host-activity half of the NativeInterface bridge: host methods are
// called by name and JNI signature; a method the host lacks yields the
// default result and nothing is shown.

#include <cmath>
#include <cstdint>

#include "platform/host/HostActivity.h"
#include "platform/port/Platform.h"
#include "platform/runtime/Log.h"
#include "shell/NativeInterface.h"

using namespace platform;

namespace {

HostValue callHost(const char* name, const char* signature, std::vector<HostValue> args = {}) {
    return Platform::host().callStaticMethod(name, signature, args);
}

}  // namespace

std::string NativeInterface::getCashPath() {
    HostValue result = callHost("getCashPath", "()Ljava/lang/String;");
    const std::string* path = std::get_if<std::string>(&result);
    return path ? *path : std::string();
}

void NativeInterface::unzipResources(const char* password) {
    // A secret: whatever records host calls never writes it down.
    callHost("unzipResources", "(Ljava/lang/String;)V", {HostSecret{password ? password : ""}});
}

void NativeInterface::showMoreButton(int value) {
    callHost("showMoreButton", "(I)V", {static_cast<int32_t>(value)});
}

void NativeInterface::hideMoreButton() {
    callHost("hideMoreButton", "()V");
}

void NativeInterface::OpenShareActivityWithScore(float score) {
    // Truncated toward zero: 12.9 shares 12.
    int64_t whole = std::isfinite(score) ? static_cast<int64_t>(std::trunc(score)) : 0;
    callHost("OpenShareActivityWithScore", "(J)V", {whole});
}

void NativeInterface::OpenURL(const char* url) {
    log("%s, str : %s", "OpenURL", url ? url : "");
    callHost("OpenURL", "(Ljava/lang/String;)V", {std::string(url ? url : "")});
}

bool NativeInterface::isInternetConnected() {
    HostValue result = callHost("isInternetConnection", "()Z");
    const bool* connected = std::get_if<bool>(&result);
    return connected && *connected;
}

void NativeInterface::SaveImageToGallery() {
    callHost("saveImageToLibrary", "()V");
}
