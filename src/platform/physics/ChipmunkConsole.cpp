#include "platform/physics/ChipmunkConsole.h"

#include <chipmunk/chipmunk.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "platform/runtime/Log.h"
#include "platform/runtime/RepeatedMessages.h"

namespace {

std::string formatted(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) return "";
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<size_t>(length));
}

// What the first space printed on stdout, read back from a file that stood
// in for stdout meanwhile; empty where stdout could not be held.
std::string printedByFirstSpace(cpSpace*& space) {
    std::fflush(stdout);
    FILE* held = std::tmpfile();
    int saved = held ? dup(STDOUT_FILENO) : -1;
    if (saved < 0 || dup2(fileno(held), STDOUT_FILENO) < 0) {
        if (saved >= 0) close(saved);
        if (held) std::fclose(held);
        space = cpSpaceNew();
        return "";
    }
    space = cpSpaceNew();
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    std::string text;
    std::rewind(held);
    char buffer[256];
    size_t read;
    while ((read = std::fread(buffer, 1, sizeof buffer, held)) > 0) text.append(buffer, read);
    std::fclose(held);
    return text;
}

std::string oneLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at))
        text.replace(at, 1, "; ");
    return text;
}

}  // namespace

// Chipmunk's own reporting function, called through the dynamic linker, so
// this definition is the one its checks reach. An error is followed by
// Chipmunk's abort, so it is never held back.
extern "C" void cpMessage(const char* condition, const char* file, int line, int isError,
                          int /*isHardError*/, const char* message, ...) {
    static platform::RepeatedMessages repeats;
    uint64_t count = 1;
    if (!isError) {
        count = repeats.countToLog(std::string(file) + ":" + std::to_string(line));
        if (count == 0) return;
    }
    va_list args;
    va_start(args, message);
    std::string text = formatted(message, args);
    va_end(args);
    platform::log("physics: Chipmunk %s: %s (%s, at %s:%d)%s", isError ? "error" : "warning",
                  text.c_str(), condition, file, line, platform::repeatNote(count).c_str());
}

namespace platform {

cpSpace* newQuietSpace() {
    static std::once_flag first;
    cpSpace* space = nullptr;
    std::call_once(first, [&space] {
        std::string banner = oneLine(printedByFirstSpace(space));
        if (!banner.empty()) log("physics: %s", banner.c_str());
    });
    return space ? space : cpSpaceNew();
}

}  // namespace platform
