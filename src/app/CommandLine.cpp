/*
 * Turns the argument list into options or one error message. A single pass reads the arguments
 * from left to right and returns at the first bad one; then folders are made absolute and options
 * that contradict each other are refused. Those last checks wait until everything is read, so the
 * order of the options does not matter to them. A repeated option overwrites its earlier value,
 * and --help does not end the pass, so a bad option after it is still an error.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/render/WindowChoice.h"
#include "runner/InputBounds.h"

namespace {

// Splits at the first x, so 1080x1920 gives 1080 and 1920. A missing side as in 1080x fails, and
// so does 10x20x30, whose second part is not a number to its end.
bool parseWindow(std::string_view text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    auto parse = [](std::string_view part, int& out) {
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
        // from_chars succeeds on a leading number and stops there, so without the end check 768p
        // would pass as 768. The range is tested last, when out is known to hold a parsed value.
        return error == std::errc() && end == part.data() + part.size() &&
               InputBounds::isWindowSide(out);
    };
    return parse(text.substr(0, x), width) && parse(text.substr(x + 1), height);
}

// from_chars takes no leading space or plus sign, and no minus sign for an unsigned type, so -1 is
// refused instead of wrapping to a huge number. A value of 2^64 or more is an error too.
bool parseWholeNumber(std::string_view text, uint64_t& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// An empty text must be caught first: strtod would leave end on the terminator and it would pass
// as 0. strtod also accepts forms such as 1e3, inf and nan, so callers put the result through a
// range check of their own.
bool parseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0';
}

}  // namespace

// Kept in step with parseCommandLine by hand; an option added there needs its line here.
std::string CommandLine::usage() {
    return "usage: kelvara [options]\n"
           "  --headless             no window; draw offscreen for screenshots\n"
           "  --autoplay             play runs by itself\n"
           "  --monkey               play runs by itself and tap at random on every other\n"
           "                         screen (now and then the pause button in a run);\n"
           "                         picks the videos' answers at random (from --seed)\n"
           "  --frames N             stop after N frames\n"
           "  --soak-report          check the store and the log while it runs, and print\n"
           "                         runs, screens, errors and memory at the end; exit 1\n"
           "                         on any error\n"
           "  --window WxH           pixel size the game sees, portrait (default 768x1024)\n"
           "  --zoom F               desktop window scale (default: 1, or less to fit\n"
           "                         the display)\n"
           "  --data-dir DIR         where the progress store and logs live\n"
           "  --cache-dir DIR        where the resources are unpacked\n"
           "  --seed N               seed of the engine's random numbers\n"
           "  --clock SECONDS        fixed wall clock start; advances 1/60 s per frame\n"
           "  --ads admob|unity|both|none   which simulated video networks have ads\n"
           "  --renderer best|gpu|software|sdl-software   what draws the window (best: GL\n"
           "                         on a GPU, else the software renderer)\n"
           "  --script FILE          run a script of frames, taps and checks\n"
           "  --record FILE          write every input with its frame number\n"
           "  --replay FILE          play a recording back: the same run, frame for frame\n"
           "  --flush-log FILE       write a line before and after each commit of the store\n"
           "  --help                 this text\n";
}

CommandLineResult parseCommandLine(int argc, const char* const* argv) {
    CommandLine options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument whatever it looks like, so --data-dir --headless names a folder
        // called --headless. Moving i forward keeps the loop from reading the value as an option.
        // At the end of the list it returns false and leaves out untouched.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--monkey") {
            options.monkey = true;
        } else if (arg == "--soak-report") {
            options.soakReport = true;
        } else if (arg == "--frames") {
            uint64_t frames = 0;
            if (!value(text)) return {std::nullopt, "--frames needs a number"};
            if (!parseWholeNumber(text, frames) || frames == 0 || !InputBounds::isFrame(frames)) {
                // The limit in the message comes from the same constants as the bounds check's
                // header, so it is not typed a second time here.
                return {std::nullopt, "--frames needs a positive whole number up to " +
                                          std::to_string(InputBounds::kMaxFrame) + ", got '" +
                                          text + "'"};
            }
            options.frames = frames;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--window") {
            // The sides go straight into the options; if only the width parses, the half-filled
            // options are dropped with the error.
            if (!value(text) || !parseWindow(text, options.windowWidth, options.windowHeight)) {
                return {std::nullopt, "--window needs WIDTHxHEIGHT, e.g. 1080x1920"};
            }
            // A square is refused too: 1024x1024 fails just as 1920x1080 does.
            if (options.windowWidth >= options.windowHeight) {
                return {std::nullopt, "--window " + text +
                                          " is not portrait: the game is laid out for a screen "
                                          "taller than wide, e.g. 768x1024 or 1080x1920"};
            }
        } else if (arg == "--zoom") {
            double zoom = 0;
            if (!value(text) || !parseNumber(text, zoom) || !InputBounds::isZoom(zoom)) {
                return {std::nullopt, "--zoom needs a number between 0 and 8"};
            }
            // Narrowed to float only after the range was tested on the double.
            options.zoom = static_cast<float>(zoom);
        } else if (arg == "--data-dir") {
            // A shell can pass an empty argument. An empty string means "not given" in the checks
            // after the loop, so it is refused here, as it is for the file options below.
            if (!value(options.dataDir) || options.dataDir.empty()) {
                return {std::nullopt, "--data-dir needs a folder"};
            }
        } else if (arg == "--cache-dir") {
            if (!value(options.cacheDir) || options.cacheDir.empty()) {
                return {std::nullopt, "--cache-dir needs a folder"};
            }
        } else if (arg == "--seed") {
            uint64_t seed = 0;
            if (!value(text)) return {std::nullopt, "--seed needs a number"};
            if (!parseWholeNumber(text, seed)) {
                return {std::nullopt, "--seed needs a whole number, got '" + text + "'"};
            }
            // 0 is a seed like any other; the optional tells it apart from no seed given.
            options.seed = seed;
        } else if (arg == "--clock") {
            double start = 0;
            if (!value(text) || !parseNumber(text, start) || !InputBounds::isClock(start)) {
                return {std::nullopt, "--clock needs seconds since the epoch, up to the year 9999"};
            }
            options.clock = start;
        } else if (arg == "--ads") {
            if (!value(options.ads) || (options.ads != "admob" && options.ads != "unity" &&
                                        options.ads != "both" && options.ads != "none")) {
                return {std::nullopt, "--ads needs admob, unity, both or none"};
            }
        } else if (arg == "--renderer") {
            // The window code's own lookup decides which names are valid; the names in the message
            // and in the usage text are written out by hand.
            if (!value(options.renderer) || !platform::windowDrawingNamed(options.renderer)) {
                return {std::nullopt, "--renderer needs best, gpu, software or sdl-software"};
            }
        } else if (arg == "--script") {
            if (!value(options.script) || options.script.empty()) {
                return {std::nullopt, "--script needs a file"};
            }
        } else if (arg == "--record") {
            if (!value(options.record) || options.record.empty()) {
                return {std::nullopt, "--record needs a file"};
            }
        } else if (arg == "--replay") {
            if (!value(options.replay) || options.replay.empty()) {
                return {std::nullopt, "--replay needs a file"};
            }
        } else if (arg == "--flush-log") {
            if (!value(options.flushLog) || options.flushLog.empty()) {
                return {std::nullopt, "--flush-log needs a file"};
            }
        } else {
            return {std::nullopt, "unknown option '" + arg + "'"};
        }
    }
    // Folders are made absolute now: the game looks files up from wherever
    // the host's cache path is used, not from the starting directory.
    std::error_code error;
    // A folder that was not given stays empty. With /games as the starting directory, saves
    // becomes /games/saves. The overload with an error code is used because the plain one throws
    // on failure, while parsing reports through its result.
    for (std::string* folder : {&options.dataDir, &options.cacheDir}) {
        if (!folder->empty()) *folder = std::filesystem::absolute(*folder, error).string();
    }
    if (!options.record.empty() && !options.replay.empty()) {
        return {std::nullopt, "--record and --replay cannot go together"};
    }
    // frames is tested for being present, not for its value. --autoplay and --seed remain allowed
    // with a script.
    if (!options.script.empty() && (options.monkey || options.frames || options.soakReport)) {
        return {std::nullopt, "--monkey, --frames and --soak-report do not go with --script"};
    }
    // Only --monkey is refused here; --frames and --soak-report may accompany a replay.
    if (!options.replay.empty() && options.monkey) {
        return {std::nullopt, "--monkey and --replay cannot go together"};
    }
    // Callers can tell success by options being set; each failure above leaves it empty and
    // carries a message.
    return {options, ""};
}
