// A script: refused with the line and reason, or parsed into commands whose
// numbers the runner can use as they stand (counts not negative, points
// and ratios finite, files named).

#include <cmath>

#include "FuzzTargets.h"
#include "runner/Script.h"

namespace fuzz {

namespace {

using Kind = ScriptCommand::Kind;

// Gives the first broken rule with the command's line, or "" when there is none. The frame count
// is checked for every kind, the other fields only for the kinds that use them below.
std::string checkCommand(const ScriptCommand& command) {
    std::string at = "line " + std::to_string(command.line) + ": ";
    if (command.frames < 0) return at + "a negative frame count";
    switch (command.kind) {
        case Kind::Tap:
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
            if (!std::isfinite(command.x) || !std::isfinite(command.y))
                return at + "a point off the plane";
            break;
        case Kind::ScaleCallback:
            // The ratio travels in x; an infinite one is refused as well as NaN.
            if (!std::isfinite(command.x)) return at + "a ratio that is not a number";
            break;
        case Kind::Screenshot:
        case Kind::DumpScene:
        case Kind::DumpStore:
        case Kind::Journal:
            if (command.text.empty()) return at + "no file name";
            break;
        default:
            break;
    }
    return "";
}

}  // namespace

std::string runScript(std::string_view input) {
    ScriptParseResult result = parseScript(std::string(input));
    if (result.errorLine != 0 || !result.error.empty()) {
        if (result.errorLine < 1 || result.error.empty()) return "refused without line or reason";
        if (!result.commands.empty()) return "refused, yet commands are left to run";
        return "";
    }
    int lastLine = 0;
    for (const ScriptCommand& command : result.commands) {
        if (command.line <= lastLine) return "commands out of line order";
        lastLine = command.line;
        if (std::string problem = checkCommand(command); !problem.empty()) return problem;
    }
    return "";
}

}  // namespace fuzz
