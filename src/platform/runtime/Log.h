#pragma once
// The engine's log: printf-style lines, no levels. Goes to stderr unless a
// sink is installed (tests capture lines through one).

#include <functional>
#include <string>

namespace platform {

using LogSink = std::function<void(const std::string& line)>;

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces where log lines go; an empty sink restores stderr.
void setLogSink(LogSink sink);

}  // namespace platform
