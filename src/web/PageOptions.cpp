/*
 * Turns the query into a PageOptions in one pass, pair by pair, starting from the defaults. Each
 * value is decoded first and then checked by the branch of its name; the first bad one ends the
 * parse with an error and no options. When an option is repeated the later value wins, while trace
 * kinds add up.
 */
#include "web/PageOptions.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

// %XX and '+' of a query value; nothing for a broken %.
std::optional<std::string> decoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // Both digits must be there: in "a%4" the % is at 1 and 1 + 2 reaches the size 3, so
            // it is refused, while "%41" becomes "A". The casts matter because isxdigit is
            // undefined for negative chars.
            if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
                return std::nullopt;
            }
            out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(c == '+' ? ' ' : c);
        }
    }
    return out;
}

bool toUnsigned(const std::string& text, uint64_t& out) {
    // strtoull would skip leading spaces and take a sign, turning "-1" into a huge number, so the
    // first character must be a digit.
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    // Overflow shows only in errno, which strtoull never clears, so an old error would otherwise
    // refuse a good number.
    errno = 0;
    char* end = nullptr;
    unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    if (errno || *end) return false;
    out = value;
    return true;
}

bool toSize(const std::string& text, int& width, int& height) {
    // Splits at the first x: "1280x720" gives 1280 and 720, while "800x600x2" leaves "600x2",
    // which toUnsigned refuses. The outputs are written only when both numbers are good.
    size_t x = text.find('x');
    uint64_t w = 0, h = 0;
    if (x == std::string::npos || !toUnsigned(text.substr(0, x), w) ||
        !toUnsigned(text.substr(x + 1), h)) {
        return false;
    }
    // Checked while still 64 bits wide, so a huge number cannot wrap into range when narrowed to
    // int.
    if (w < 1 || h < 1 || w > 8192 || h > 8192) return false;
    width = int(w);
    height = int(h);
    return true;
}

}  // namespace

PageOptionsResult parsePageOptions(const std::string& query) {
    PageOptions options;
    std::stringstream pairs(query.starts_with('?') ? query.substr(1) : query);
    std::string pair;
    while (std::getline(pairs, pair, '&')) {
        if (pair.empty()) continue;
        size_t equals = pair.find('=');
        std::string name = pair.substr(0, equals);
        // Without '=' the value is empty, so "fresh" and "fresh=" mean the same. Only the value is
        // decoded, not the name, and a broken escape is an error even in an option that would be
        // ignored.
        std::optional<std::string> maybeValue =
            equals == std::string::npos ? "" : decoded(pair.substr(equals + 1));
        auto bad = [&](const std::string& what) {
            return PageOptionsResult{std::nullopt, "option " + name + ": " + what};
        };
        if (!maybeValue) return bad("has a broken %-escape");
        const std::string& value = *maybeValue;
        if (name == "script") {
            if (value.empty()) return bad("needs a file name");
            options.script = value;
        } else if (name == "seed") {
            uint64_t seed = 0;
            if (!toUnsigned(value, seed)) return bad("needs a whole number");
            options.seed = seed;
        } else if (name == "clock") {
            char* end = nullptr;
            double clock = std::strtod(value.c_str(), &end);
            // strtod also reads "inf" and "nan", hence isfinite; *end catches text left over, as
            // in "1.5s".
            if (value.empty() || *end || !std::isfinite(clock) || clock < 0) {
                return bad("needs a number of seconds");
            }
            options.clock = clock;
        } else if (name == "ads") {
            if (value != "admob" && value != "unity" && value != "both" && value != "none") {
                return bad("needs admob, unity, both or none");
            }
            options.ads = value;
        } else if (name == "videos") {
            if (value != "simulated" && value != "scripted") {
                return bad("needs simulated or scripted");
            }
            options.simulatedVideos = value == "simulated";
        } else if (name == "renderer") {
            if (value == "best") {
                options.drawing = CanvasDrawing::Best;
            } else if (value == "webgl") {
                options.drawing = CanvasDrawing::WebGl;
            } else if (value == "software") {
                options.drawing = CanvasDrawing::Software;
            } else {
                return bad("needs best, webgl or software");
            }
        } else if (name == "window") {
            if (!toSize(value, options.windowWidth, options.windowHeight)) {
                return bad("needs WIDTHxHEIGHT in pixels");
            }
        } else if (name == "autoplay" || name == "fresh") {
            if (!value.empty()) return bad("takes no value");
            (name == "autoplay" ? options.autoplay : options.fresh) = true;
        } else if (name == "trace") {
            std::stringstream kinds(value);
            std::string kind;
            // An empty value yields no kinds and is accepted without turning on a trace.
            while (std::getline(kinds, kind, ',')) {
                if (kind == "store") {
                    options.traceStore = true;
                } else if (kind == "touches") {
                    options.traceTouches = true;
                } else {
                    return bad("knows store and touches");
                }
            }
        }
        // Any other option is not ours (a link's own parameters): ignored.
    }
    return {options, ""};
}
