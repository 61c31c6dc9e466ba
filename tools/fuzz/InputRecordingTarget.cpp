// A recorded run's input file: refused with the file and line named, or
// loaded into inputs in frame order that come back once each, and that a
// recorder writes out again into a file that loads to the same run.

#include <cmath>
#include <limits>

#include "FuzzTargets.h"
#include "ScratchFolder.h"
#include "runner/InputRecording.h"

namespace fuzz {

namespace {

bool sameInput(const RecordedInput& a, const RecordedInput& b) {
    return a.frame == b.frame && a.kind == b.kind && a.phase == b.phase && a.id == b.id &&
           a.point.x == b.point.x && a.point.y == b.point.y && a.flag == b.flag &&
           a.ratio == b.ratio && a.steps == b.steps && a.text == b.text;
}

bool sameHeader(const RecordingHeader& a, const RecordingHeader& b) {
    // The recorder keeps the clock to the microsecond.
    return a.seed == b.seed &&
           std::abs(a.clock - b.clock) <= 1e-6 * std::max(1.0, std::abs(a.clock)) &&
           a.windowWidth == b.windowWidth && a.windowHeight == b.windowHeight && a.ads == b.ads;
}

std::vector<RecordedInput> everyInput(InputReplay& replay) {
    return replay.takeFrame(std::numeric_limits<uint64_t>::max());
}

}  // namespace

std::string runInputRecording(std::string_view input) {
    ScratchFolder& scratch = ScratchFolder::instance();
    std::string path = scratch.write("input.txt", input);
    InputReplay replay;
    std::string error;
    if (!replay.load(path, error)) {
        return error.find(path) == 0 ? "" : "refused without naming the file: " + error;
    }
    std::vector<RecordedInput> inputs = everyInput(replay);
    for (size_t i = 1; i < inputs.size(); ++i) {
        if (inputs[i].frame < inputs[i - 1].frame) return "inputs out of frame order";
    }
    if (!everyInput(replay).empty()) return "inputs handed out twice";

    std::string copy = scratch.pathOf("input-again.txt");
    InputRecorder recorder;
    if (!recorder.open(copy, replay.header())) return "cannot record again";
    for (const RecordedInput& recorded : inputs) recorder.write(recorded);
    InputReplay again;
    if (!again.load(copy, error)) return "its recording again does not load: " + error;
    if (!sameHeader(replay.header(), again.header())) return "its header comes back different";
    std::vector<RecordedInput> reloaded = everyInput(again);
    if (reloaded.size() != inputs.size()) return "inputs lost in recording again";
    for (size_t i = 0; i < inputs.size(); ++i) {
        if (!sameInput(inputs[i], reloaded[i])) {
            return "input " + std::to_string(i) + " comes back different";
        }
    }
    return "";
}

}  // namespace fuzz
