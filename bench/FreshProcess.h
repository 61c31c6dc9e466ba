#pragma once
// Runs a measurement in a child process of its own, so that it starts as the
// game does: no singleton made, no font open, no picture loaded, the peak
// memory not yet raised by an earlier measurement. The parent must not have
// started the engine itself. The child hands back a plain struct of figures.

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <type_traits>

template <class Figures, class Measure>
std::optional<Figures> inFreshProcess(Measure measure) {
    static_assert(std::is_trivially_copyable_v<Figures>);
    int channel[2];
    if (pipe(channel) != 0) return std::nullopt;
    pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        return std::nullopt;
    }
    if (child == 0) {
        close(channel[0]);
        std::optional<Figures> figures = measure();
        bool sent = figures && write(channel[1], &*figures, sizeof(Figures)) ==
                                   static_cast<ssize_t>(sizeof(Figures));
        // No exit handlers: they belong to the parent's copy of the program.
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    Figures figures;
    size_t received = 0;
    while (received < sizeof figures) {
        ssize_t count = read(channel[0], reinterpret_cast<char*>(&figures) + received,
                             sizeof figures - received);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        received += static_cast<size_t>(count);
    }
    close(channel[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    bool good = WIFEXITED(status) && WEXITSTATUS(status) == 0 && received == sizeof figures;
    if (!good) return std::nullopt;
    return figures;
}
