/*
 * Starts the game as a child process and follows it through two descriptors: a pidfd that turns
 * readable when the child ends, and an inotify watch on the flush log. One loop sleeps on both,
 * counts the commits begun in newly appended log text, and leaves when the child has ended or the
 * kill is due. The child is then killed if needed, reaped, and its status turned into a
 * SessionEnd. The watch has to exist before the child starts, and the log is read whole only after
 * the child is reaped.
 */
#include "KillableSession.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Clamped at zero, because ppoll rejects a negative timeout; a moment already past makes the poll
// return at once.
timespec untilThen(Clock::time_point then) {
    auto left = std::max(Clock::duration::zero(), then - Clock::now());
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds);
    return {static_cast<time_t>(seconds.count()), static_cast<long>(nanoseconds.count())};
}

// Bytes appended to `fd` since `offset`.
std::string readNew(int fd, off_t& offset) {
    std::string added;
    char buffer[4096];
    ssize_t count;
    // pread leaves the descriptor's own position alone, so the caller's `offset` alone marks what
    // has been seen; a return of 0 is the present end of the log.
    while ((count = pread(fd, buffer, sizeof buffer, offset)) > 0) {
        added.append(buffer, static_cast<size_t>(count));
        offset += count;
    }
    return added;
}

}  // namespace

SessionEnd runSession(const std::vector<std::string>& arguments, const std::string& flushLogPath,
                      const std::string& outputPath, std::optional<KillMoment> kill,
                      const std::vector<std::string>& environment) {
    SessionEnd end;
    // The game truncates the file it finds, so the watch stays on its inode.
    ::close(::open(flushLogPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    int log = ::open(flushLogPath.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(watch, 0);
    EXPECT_GE(log, 0);
    inotify_add_watch(watch, flushLogPath.c_str(), IN_MODIFY);

    const std::string executable = std::string(KELVARA_BINARY_DIR) + "/src/kelvara";
    std::vector<std::string> words{executable};
    words.insert(words.end(), arguments.begin(), arguments.end());
    words.insert(words.end(), {"--flush-log", flushLogPath});
    std::vector<char*> argv;
    // These pointers reach into the strings of `words`, which must not grow or change until the
    // spawn is done. `variables` below is a copy for the same use, as the spawn wants writable
    // char pointers.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables(environment);
    // Ahead of this process's own, so that they win over the same names.
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    for (char** variable = environ; *variable; ++variable) envp.push_back(*variable);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Comes after the open of 1, so that errors land in the same file as the output.
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    const Clock::time_point start = Clock::now();
    pid_t child = -1;
    int spawned =
        posix_spawn(&child, executable.c_str(), &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    EXPECT_EQ(spawned, 0) << "cannot start " << executable;
    // The caller gets the default end: not killed, exit status -1, empty log.
    if (spawned != 0) return end;
    // The child is not reaped before waitpid below, so its pid still names it here even if it has
    // already ended; the pidfd is then readable from the start.
    int exited = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    EXPECT_GE(exited, 0);

    // Follows the log until the game ends, or until the kill is due.
    bool ended = false;
    auto waitForLog = [&](const timespec* timeout) {
        pollfd fds[2] = {{exited, POLLIN, 0}, {watch, POLLIN, 0}};
        int ready = ppoll(fds, 2, timeout, nullptr);
        if (ready > 0 && (fds[0].revents & POLLIN)) ended = true;
        return ready > 0 && (fds[1].revents & POLLIN);
    };
    const bool atCommit = kill && kill->atCommit > 0;
    const Clock::time_point moment = start + (kill ? kill->after : Clock::duration::zero());
    off_t offset = 0;
    char events[4096];
    while (!ended) {
        const Clock::time_point now = Clock::now();
        // A kill at commit 3 breaks once three begin lines have been counted; a timed kill goes by
        // the clock alone.
        if (atCommit ? static_cast<int>(end.flushesBegunAt.size()) >= kill->atCommit
                     : kill && now >= moment) {
            break;
        }
        timespec left = untilThen(moment);
        // Only a timed kill needs a timeout; otherwise the log or the child's end wakes the poll.
        // A wake without log news goes back to the loop's head, which tests the end and the moment
        // again.
        if (!waitForLog(kill && !atCommit ? &left : nullptr)) continue;
        // The events' content does not matter, only that they are drained before the log is read:
        // a write that comes after the draining raises a new event, so its text is read on the
        // next turn.
        while (read(watch, events, sizeof events) > 0) {
        }
        const std::string added = readNew(log, offset);
        const auto seen =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
        // Begin lines found in one read share one time, that of the read.
        for (size_t at = added.find("{\"begin\""); at != std::string::npos;
             at = added.find("{\"begin\"", at + 1)) {
            end.flushesBegunAt.push_back(seen);
        }
    }
    if (kill && !ended) {
        ::kill(child, SIGKILL);
        end.killed = true;
    }
    int status = 0;
    waitpid(child, &status, 0);
    end.lasted = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    if (WIFEXITED(status)) {
        end.exitStatus = WEXITSTATUS(status);
        // The child may end by itself between the last poll and the kill; its wait status decides,
        // so such a session counts as run to its end.
        end.killed = false;
    } else if (WIFSIGNALED(status)) {
        end.signal = WTERMSIG(status);
    }
    for (int fd : {exited, watch, log}) ::close(fd);
    end.flushLog = readAll(flushLogPath);
    return end;
}
