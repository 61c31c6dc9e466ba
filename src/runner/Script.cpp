/*
 * Turns script text into a list of commands, one line at a time: the line is split into words, the
 * first word picks the branch that checks the others, and the checked values land in a
 * ScriptCommand stamped with its line number. The first bad line ends the parse with its number, a
 * message and an empty list, so a caller gets the whole script or none of it. A separate test
 * tells which kinds of command count as input to the game.
 */
#include "runner/Script.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <sstream>

#include "runner/InputBounds.h"

namespace {

using Kind = ScriptCommand::Kind;

// Splits a line into words; false when a quote is left open.
bool splitWords(const std::string& line, std::vector<std::string>& words) {
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (char c : line) {
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else {
                word.push_back(c);
            }
        } else if (c == '"') {
            quoted = true;
            // The opening quote alone starts a word, which is how "" yields an empty one. Quotes
            // do not split words either: ab"c d" is the single word abc d.
            inWord = true;
        } else if (c == '#') {
            // Reached only outside quotes, so a quoted # stays part of its word. A word begun
            // right before the sign is still added after the loop: tap#x gives tap.
            break;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word.push_back(c);
            inWord = true;
        }
    }
    if (quoted) return false;
    if (inWord) words.push_back(word);
    return true;
}

// Writes `out` only on success, as do toCount and toBool, so a default set beforehand survives a
// refusal.
bool toFloat(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtod also accepts "nan" and "inf". The range test below is written as a negated <= because
    // every comparison with NaN is false, so NaN is refused along with the infinities. Trailing
    // characters, as in "12px", leave `end` short of the terminator and are refused too.
    double value = std::strtod(text.c_str(), &end);
    // A number too big for a float is refused rather than made an infinity.
    if (!end || *end != '\0' || !(std::abs(value) <= std::numeric_limits<float>::max())) {
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

bool toCount(const std::string& text, int& out) {
    // Nine digits reach 999999999 at most, which fits a 32-bit int, so atoi cannot overflow.
    // Leading zeros count towards the nine, and a sign is refused below.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    out = std::atoi(text.c_str());
    return true;
}

bool toBool(const std::string& text, bool& out) {
    if (text == "true") return out = true, true;
    if (text == "false") return out = false, true;
    return false;
}

// The error for one line, or empty when it parsed into `command`.
std::string parseLine(const std::vector<std::string>& w, ScriptCommand& command) {
    static const std::map<std::string, Kind> simple = {
        {"background", Kind::Background}, {"foreground", Kind::Foreground}, {"quit", Kind::Quit}};
    static const std::map<std::string, Kind> touches = {
        {"tap", Kind::Tap}, {"down", Kind::Down}, {"move", Kind::Move}, {"up", Kind::Up}};
    static const std::map<std::string, Kind> files = {{"screenshot", Kind::Screenshot},
                                                      {"dump-scene", Kind::DumpScene},
                                                      {"dump-store", Kind::DumpStore},
                                                      {"journal", Kind::Journal}};
    const std::string& verb = w[0];
    // The number of arguments, without the verb. parseScript skips lines without words, so w[0]
    // exists; each branch tests n before it reads further words.
    size_t n = w.size() - 1;
    if (auto it = simple.find(verb); it != simple.end()) {
        if (n != 0) return verb + " takes no arguments";
        command.kind = it->second;
        return "";
    }
    if (auto it = touches.find(verb); it != touches.end()) {
        if (n < 2 || n > 3 || !toFloat(w[1], command.x) || !toFloat(w[2], command.y) ||
            (n == 3 && !toCount(w[3], command.finger))) {
            return verb + " needs X Y as numbers and an optional whole FINGER";
        }
        command.kind = it->second;
        return "";
    }
    if (verb == "wheel") {
        if (n != 3 || !toFloat(w[1], command.x) || !toFloat(w[2], command.y) ||
            !toFloat(w[3], command.steps)) {
            return "wheel needs X Y STEPS as numbers";
        }
        command.kind = Kind::Wheel;
        return "";
    }
    if (auto it = files.find(verb); it != files.end()) {
        if (n != 1 || w[1].empty()) return verb + " needs one FILE";
        command.kind = it->second;
        command.text = w[1];
        return "";
    }
    if (verb == "frames") {
        if (n != 1 || !toCount(w[1], command.frames)) return "frames needs a whole number N";
        command.kind = Kind::Frames;
        return "";
    }
    if (verb == "seconds") {
        float seconds = 0;
        // The upper limit keeps the conversion below within an int: 1e6 seconds are 60,000,000
        // frames.
        if (n != 1 || !toFloat(w[1], seconds) || seconds < 0 || seconds > 1e6) {
            return "seconds needs a number S >= 0";
        }
        command.kind = Kind::Seconds;
        // Rounds to the nearest frame at 60 a second: 0.5 gives 30, 0.01 gives 0.6 and so 1, and
        // 0.005 gives 0.3 and so no frame at all.
        command.frames = static_cast<int>(std::lround(seconds * 60.0));
        return "";
    }
    if (verb == "unzip-callback" || verb == "image-callback") {
        if (n != 1 || !toBool(w[1], command.flag)) return verb + " needs true or false";
        command.kind = verb == "unzip-callback" ? Kind::UnzipCallback : Kind::ImageCallback;
        return "";
    }
    if (verb == "scale-callback") {
        if (n != 1 || !toFloat(w[1], command.x) || !InputBounds::isScaleRatio(command.x)) {
            return "scale-callback needs a ratio R above 0, at most 8";
        }
        command.kind = Kind::ScaleCallback;
        return "";
    }
    if (verb == "ads") {
        if (n != 1 || (w[1] != "admob" && w[1] != "unity" && w[1] != "both" && w[1] != "none")) {
            return "ads needs admob, unity, both or none";
        }
        command.kind = Kind::Ads;
        command.text = w[1];
        return "";
    }
    if (verb == "ad") {
        if (n == 2 && w[1] == "admob" &&
            (w[2] == "reward" || w[2] == "dismiss" || w[2] == "fail")) {
            command.kind = Kind::AdMob;
            command.text = w[2];
            return "";
        }
        if (n == 4 && w[1] == "unity" && w[2] == "finish" &&
            (w[4] == "completed" || w[4] == "skipped")) {
            command.kind = Kind::UnityFinish;
            command.text = w[3];
            command.state = w[4];
            return "";
        }
        return "ad needs 'admob reward|dismiss|fail' or "
               "'unity finish PLACEMENT completed|skipped'";
    }
    if (verb == "until") {
        // The default limit, a minute at 60 frames a second, has to be set before the test, since
        // toCount overwrites it when a third word is given.
        command.frames = 3600;
        if (n < 1 || n > 2 || w[1].empty() || (n == 2 && !toCount(w[2], command.frames))) {
            return "until needs a TYPE and an optional whole MAX_FRAMES";
        }
        command.kind = Kind::Until;
        command.text = w[1];
        return "";
    }
    return "unknown command '" + verb + "'";
}

}  // namespace

ScriptParseResult parseScript(const std::string& source) {
    ScriptParseResult result;
    std::istringstream lines(source);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::vector<std::string> words;
        if (!splitWords(line, words)) {
            result.errorLine = number;
            result.error = "a quote is not closed";
            result.commands.clear();
            return result;
        }
        // Blank lines and pure comments give no command but have been counted, so reported line
        // numbers match the script as written.
        if (words.empty()) continue;
        ScriptCommand command{};
        command.line = number;
        std::string error = parseLine(words, command);
        if (!error.empty()) {
            result.errorLine = number;
            result.error = error;
            // Drops the commands already parsed, so a script with a mistake further down cannot
            // run halfway.
            result.commands.clear();
            return result;
        }
        result.commands.push_back(std::move(command));
    }
    return result;
}

bool addsInput(const ScriptCommand& command) {
    switch (command.kind) {
        case Kind::Tap:
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
        case Kind::Wheel:
        case Kind::UnzipCallback:
        case Kind::ScaleCallback:
        case Kind::ImageCallback:
        case Kind::AdMob:
        case Kind::UnityFinish:
        case Kind::Ads:
            return true;
        // Waiting, files, quit, and also background and foreground end up here. A kind newly added
        // to the enum does too, until it is listed above.
        default:
            return false;
    }
}
