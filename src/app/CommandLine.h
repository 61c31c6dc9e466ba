#pragma once
// The desktop executable's options. Parsing never exits: it returns the
// options or an error message for the caller to print.

#include <cstdint>
#include <optional>
#include <string>

struct CommandLine {
    bool headless = false;
    bool autoplay = false;
    bool monkey = false;      // random taps on every screen but the run
    bool soakReport = false;  // watch the run and print a soak report at the end
    bool help = false;
    int windowWidth = 768;  // the pixel size the game sees
    int windowHeight = 1024;
    // Desktop window scale on top of that; without one the window is as
    // large as it can be up to scale 1 and still fit on the display.
    std::optional<float> zoom;
    std::string dataDir;
    std::string cacheDir;
    // The resource archive the host unpacks at launch; empty: the build's own.
    // No option sets it: a test lays an archive of its own here.
    std::string resourceArchive;
    std::optional<uint64_t> seed;
    std::optional<double> clock;
    std::optional<uint64_t> frames;  // stop after this many frames
    std::string ads = "both";        // admob | unity | both | none
    std::string renderer = "best";   // best | gpu | software | sdl-software
    std::string script;
    std::string record;    // write every input to this file
    std::string replay;    // play the inputs of this file back
    std::string flushLog;  // a line about each commit of the store, for crash tests

    static std::string usage();
};

struct CommandLineResult {
    std::optional<CommandLine> options;
    std::string error;
};

CommandLineResult parseCommandLine(int argc, const char* const* argv);
