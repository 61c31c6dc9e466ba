/*
 * Binds each host method name and signature to a lambda that takes its arguments apart and
 * forwards to a virtual the platform overrides, or, for saving an image, only logs. HostRegistry
 * checks the arguments against the signature before a lambda runs, so the lambdas index and read
 * them without checks of their own. Signature and lambda must therefore be changed together.
 */
#include "platform/host/GameHostMethods.h"

#include <vector>

#include "platform/host/OpenableUrl.h"
#include "platform/runtime/Log.h"

namespace platform {

std::string GameHostMethods::shareText(int64_t score) {
    return "I ran " + std::to_string(score) + " KM in Kelvara! Can you beat that?";
}

// The lambdas capture `this` and call the virtuals only when the game calls, by which time the
// derived host is built; calling them from this constructor would not reach its overrides. A copy
// of the object would still call into the original.
GameHostMethods::GameHostMethods() {
    registerStaticMethod(
        "getCashPath", "()Ljava/lang/String;",
        [this](const std::vector<HostValue>&) { return HostValue{cacheFolder()}; });
    registerStaticMethod("unzipResources", "(Ljava/lang/String;)V",
                         [this](const std::vector<HostValue>& args) {
                             // Not null here, because the signature's one String parameter has
                             // been matched; the password may arrive as a plain string or as a
                             // HostSecret.
                             unzipResources(*hostString(args[0]));
                             // A "V" method has to return the empty value, or the registry logs a
                             // wrong result type.
                             return HostValue{};
                         });
    // The int has to be passed for the call to fit "(I)V", but its value is not used.
    registerStaticMethod("showMoreButton", "(I)V", [this](const std::vector<HostValue>&) {
        setMoreButtonShown(true);
        return HostValue{};
    });
    registerStaticMethod("hideMoreButton", "()V", [this](const std::vector<HostValue>&) {
        setMoreButtonShown(false);
        return HostValue{};
    });
    registerStaticMethod("OpenShareActivityWithScore", "(J)V",
                         [this](const std::vector<HostValue>& args) {
                             std::string text = shareText(std::get<int64_t>(args[0]));
                             log("share: %s", text.c_str());
                             share(text);
                             return HostValue{};
                         });
    registerStaticMethod("OpenURL", "(Ljava/lang/String;)V",
                         [this](const std::vector<HostValue>& args) {
                             const std::string& url = *hostString(args[0]);
                             if (isOpenableUrl(url)) {
                                 openUrl(url);
                             } else {
                                 // Not echoed: it may hold anything, line
                                 // breaks included.
                                 log("OpenURL: refused an address that is not a plain http or "
                                     "https URL");
                             }
                             return HostValue{};
                         });
    registerStaticMethod("isInternetConnection", "()Z", [this](const std::vector<HostValue>&) {
        return HostValue{isInternetConnected()};
    });
    registerStaticMethod("saveImageToLibrary", "()V", [](const std::vector<HostValue>&) {
        log("saveImageToLibrary: there is no photo library here; nothing saved");
        return HostValue{};
    });
}

}  // namespace platform
