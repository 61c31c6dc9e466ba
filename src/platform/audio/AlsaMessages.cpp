#include "platform/audio/AlsaMessages.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "platform/runtime/Log.h"
#include "platform/runtime/RepeatedMessages.h"

namespace platform {

namespace {

// ALSA's C interface, found in the library SDL loaded rather than linked,
// so that a build without ALSA's headers or a machine without ALSA is the same.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                              const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler handler);
using ErrorText = const char* (*)(int error);

struct Routing {
    std::mutex mutex;
    bool opening = false;
    std::vector<std::string> heldWhileOpening;
    RepeatedMessages repeats;
    ErrorText errorText = nullptr;
};

Routing& routing() {
    static Routing instance;
    return instance;
}

void handle(const char* file, int line, const char* /*function*/, int error, const char* format,
            ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Routing& r = routing();
    std::string message = text;
    if (error != 0 && r.errorText) message += std::string(": ") + r.errorText(error);
    {
        std::lock_guard lock(r.mutex);
        if (r.opening) {
            auto& held = r.heldWhileOpening;
            if (std::find(held.begin(), held.end(), message) == held.end()) held.push_back(message);
            return;
        }
    }
    uint64_t count = r.repeats.countToLog(std::string(file) + ":" + std::to_string(line));
    if (count > 0) log("AudioEngine: ALSA: %s%s", message.c_str(), repeatNote(count).c_str());
}

// Installs the handler in the libasound already loaded; false when there
// is none (SDL plays through another driver, or loads ALSA when it starts).
bool route() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    auto setHandler =
        alsa ? reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))
             : nullptr;
    if (!setHandler) {
        if (alsa) dlclose(alsa);
        return false;
    }
    routing().errorText = reinterpret_cast<ErrorText>(dlsym(alsa, "snd_strerror"));
    setHandler(handle);
    // The handle stays open: the handler must outlive every call into ALSA.
    return true;
}

}  // namespace

void openWithAlsaMessagesLogged(const std::function<void()>& opening) {
    Routing& r = routing();
    {
        std::lock_guard lock(r.mutex);
        r.opening = true;
    }
    bool routed = route();
    opening();
    if (!routed) route();
    std::vector<std::string> held;
    {
        std::lock_guard lock(r.mutex);
        r.opening = false;
        held.swap(r.heldWhileOpening);
    }
    std::string line;
    for (const std::string& message : held) line += (line.empty() ? "" : "; ") + message;
    if (!line.empty()) log("AudioEngine: ALSA: %s", line.c_str());
}

}  // namespace platform
