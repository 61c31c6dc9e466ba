/*
 * Writes a run's inputs as text lines and reads them back in the order they were written. The
 * recorder starts with five header lines and then appends one flushed line for each input, with
 * the kinds that end in a free word or text going through writeWords. InputReplay::load checks the
 * header in the same order and turns each later line into a RecordedInput, and takeFrame hands
 * these out through a cursor that only moves forward. Keys, kind words and field order must agree
 * between the two sides, because the reader refuses a key or kind it does not know.
 */
#include "runner/InputRecording.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <sstream>

#include "platform/files/WholeFile.h"
#include "runner/InputBounds.h"

using platform::TouchPhase;

namespace {

// Compares against touchPhaseName, which the recorder also writes with, so the words cannot drift
// apart. An unknown name leaves phase as it was.
bool parsePhase(const std::string& name, TouchPhase& phase) {
    for (TouchPhase p :
         {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended, TouchPhase::Cancelled}) {
        if (name == touchPhaseName(p)) {
            phase = p;
            return true;
        }
    }
    return false;
}

// A whole number of the word alone: no sign, no fraction, nothing after it.
template <typename Number>
bool parseWhole(const std::string& word, Number& number) {
    // from_chars succeeds as soon as it has read some digits: for "12x" it gives 12 and leaves end
    // at the x. Only the comparison with the word's end turns that down. A value too large for
    // Number comes back as an error and does not wrap.
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    return error == std::errc() && end == word.data() + word.size() && !word.empty();
}

// The words of a header line after its key, and nothing after them.
bool exactly(std::istringstream& words, std::initializer_list<std::string*> out) {
    for (std::string* word : out) {
        if (!(words >> *word)) return false;
    }
    // One more readable word means the line is too long: "window 768 1024 5" fails here, while
    // trailing blanks pass.
    std::string extra;
    return !(words >> extra);
}

// Only the two spellings the recorder writes are taken, so "1" or "True" fails and leaves flag
// alone.
bool parseFlag(const std::string& text, bool& flag) {
    if (text != "true" && text != "false") return false;
    flag = text == "true";
    return true;
}

bool isOneOf(const std::string& word, std::initializer_list<const char*> words) {
    for (const char* allowed : words) {
        if (word == allowed) return true;
    }
    return false;
}

// Covers just the four kinds that write sends to writeWords. The words must equal those load
// compares with, or a recording could not be read back.
const char* kindName(RecordedInput::Kind kind) {
    switch (kind) {
        case RecordedInput::Kind::Networks:
            return "networks";
        case RecordedInput::Kind::AdMob:
            return "admob";
        case RecordedInput::Kind::Ads:
            return "ads";
        case RecordedInput::Kind::Unity:
            return "unity";
        default:
            return "";
    }
}

}  // namespace

bool InputRecorder::open(const std::string& path, const RecordingHeader& header) {
    // Truncating drops whatever an earlier run left at this path.
    out_.open(path, std::ios::trunc);
    if (!out_) return false;
    // Room for any double written out in full, so that every clock reads back.
    char clock[400];
    // Fixed notation keeps all the digits: streamed with the default precision, 1798000123 would
    // become 1.798e+09. The largest double takes 309 digits, a point and 6 decimals, well within
    // the buffer.
    std::snprintf(clock, sizeof clock, "%.6f", header.clock);
    out_ << "kelvara-input 1\nseed " << header.seed << "\nclock " << clock << "\nwindow "
         << header.windowWidth << ' ' << header.windowHeight << "\nads " << header.ads << '\n';
    // Flushed before the state is read, so that a header that could not be written makes open
    // return false.
    out_.flush();
    return bool(out_);
}

void InputRecorder::write(const RecordedInput& input) {
    if (!out_.is_open()) return;
    // The longest touch line needs about 80 characters: up to 20 for the frame, 11 for the finger
    // and 15 for each coordinate.
    char line[160];
    switch (input.kind) {
        case RecordedInput::Kind::Touch:
            // Nine significant digits are enough for a float to read back as exactly the same
            // value, which a replay depends on.
            std::snprintf(line, sizeof line, "%llu touch %s %d %.9g %.9g",
                          static_cast<unsigned long long>(input.frame), touchPhaseName(input.phase),
                          input.id, static_cast<double>(input.point.x),
                          static_cast<double>(input.point.y));
            break;
        case RecordedInput::Kind::Unzip:
        case RecordedInput::Kind::Image:
            std::snprintf(line, sizeof line, "%llu %s %s",
                          static_cast<unsigned long long>(input.frame),
                          input.kind == RecordedInput::Kind::Unzip ? "unzip" : "image",
                          input.flag ? "true" : "false");
            break;
        case RecordedInput::Kind::Scale:
            std::snprintf(line, sizeof line, "%llu scale %.9g",
                          static_cast<unsigned long long>(input.frame),
                          static_cast<double>(input.ratio));
            break;
        case RecordedInput::Kind::Wheel:
            std::snprintf(line, sizeof line, "%llu wheel %.9g %.9g %.9g",
                          static_cast<unsigned long long>(input.frame),
                          static_cast<double>(input.point.x), static_cast<double>(input.point.y),
                          static_cast<double>(input.steps));
            break;
        case RecordedInput::Kind::Networks:
        case RecordedInput::Kind::AdMob:
        case RecordedInput::Kind::Ads:
        case RecordedInput::Kind::Unity:
            writeWords(input);
            // writeWords has already written and flushed its line. Going on would stream the
            // buffer, which these kinds never fill.
            return;
    }
    // Flushed line by line: a run that is killed keeps what it received.
    out_ << line << '\n';
    out_.flush();
}

void InputRecorder::writeWords(const RecordedInput& input) {
    out_ << input.frame << ' ' << kindName(input.kind) << ' ';
    // The outcome goes before the placement because the placement may hold blanks and so has to
    // come last, as in "900 unity skipped main menu".
    if (input.kind == RecordedInput::Kind::Unity) {
        out_ << (input.flag ? "completed" : "skipped") << ' ';
    }
    // Written whole, whatever its length.
    out_ << input.text << '\n';
    out_.flush();
}

bool InputRecorder::close() {
    // A recorder that was never opened has lost nothing, so this counts as success.
    if (!out_.is_open()) return true;
    // Stream errors stick, so this covers every line since open. The close still has buffered
    // bytes to hand over and can fail by itself, hence the second check.
    const bool written = bool(out_);
    out_.close();
    return written && !out_.fail();
}

// The members are filled while the lines are read, so after a false the header and the inputs may
// be partly set and must not be used.
bool InputReplay::load(const std::string& path, std::string& error) {
    // Only a regular file of a bounded size: a device or a pipe could give
    // bytes without end.
    std::error_code status;
    // With the error_code overload a missing path gives false here, where the other overload could
    // throw.
    if (!std::filesystem::is_regular_file(path, status)) {
        error = "the recording " + path + " is not a regular file that can be read";
        return false;
    }
    std::optional<std::string> text =
        platform::readWholeFile(path, InputBounds::kMaxRecordingBytes);
    if (!text) {
        error = "cannot read the recording " + path + " (at most " +
                std::to_string(InputBounds::kMaxRecordingBytes >> 20) + " MiB)";
        return false;
    }
    std::istringstream in(std::move(*text));
    std::string line;
    int number = 0;
    // Takes number by reference, so a message names the line being read: a third line with the
    // wrong key gives "run.txt:3: expected 'clock'". It returns false so that callers can report
    // and leave in one statement.
    auto fail = [&](const std::string& why) {
        error = path + ":" + std::to_string(number) + ": " + why;
        return false;
    };
    const char* headerKeys[] = {"kelvara-input", "seed", "clock", "window", "ads"};
    for (const char* key : headerKeys) {
        // Counted before the read, so a header that ends early is reported at the line that should
        // have been there.
        ++number;
        if (!std::getline(in, line)) return fail("the header ends early");
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word != key) return fail(std::string("expected '") + key + "'");
        bool ok = true;
        std::string first, second;
        if (word == "kelvara-input") {
            int version = 0;
            ok = exactly(words, {&first}) && parseWhole(first, version) && version == 1;
        } else if (word == "seed") {
            ok = exactly(words, {&first}) && parseWhole(first, header_.seed);
        } else if (word == "clock") {
            // Checked like --clock: no NaN, no infinity, within the clock's years.
            char* end = nullptr;
            ok = exactly(words, {&first});
            if (ok) header_.clock = std::strtod(first.c_str(), &end);
            // strtod stops at the first character it cannot use, so "12x" leaves end at the x and
            // fails. When the word itself was missing, ok is already false and the null end is not
            // followed.
            ok = ok && end && *end == '\0' && InputBounds::isClock(header_.clock);
        } else if (word == "window") {
            ok = exactly(words, {&first, &second}) && parseWhole(first, header_.windowWidth) &&
                 parseWhole(second, header_.windowHeight) &&
                 InputBounds::isWindowSide(header_.windowWidth) &&
                 InputBounds::isWindowSide(header_.windowHeight);
        } else {
            ok = exactly(words, {&header_.ads});
        }
        if (!ok) return fail("bad " + word + " line");
    }
    uint64_t lastFrame = 0;
    while (std::getline(in, line)) {
        ++number;
        // Blank lines are skipped but still counted, so that messages keep the file's own
        // numbering.
        if (line.empty()) continue;
        std::istringstream words(line);
        RecordedInput input;
        std::string frame, kind;
        if (!(words >> frame >> kind)) return fail("expected FRAME KIND");
        if (!parseWhole(frame, input.frame) || !InputBounds::isFrame(input.frame)) {
            return fail("bad frame '" + frame + "'");
        }
        // Equal frames pass, since one frame can bring several inputs. takeFrame stops at the
        // first later frame, so with frames 5, 9, 7 the input of 7 would be held back until 9.
        if (input.frame < lastFrame) return fail("frames go back in time");
        lastFrame = input.frame;
        std::string value;
        if (kind == "touch") {
            std::string phase;
            input.kind = RecordedInput::Kind::Touch;
            if (!(words >> phase >> input.id >> input.point.x >> input.point.y) ||
                !parsePhase(phase, input.phase)) {
                return fail("bad touch");
            }
        } else if (kind == "unzip" || kind == "image") {
            input.kind = kind == "unzip" ? RecordedInput::Kind::Unzip : RecordedInput::Kind::Image;
            if (!(words >> value) || !parseFlag(value, input.flag)) return fail("bad " + kind);
        } else if (kind == "scale") {
            input.kind = RecordedInput::Kind::Scale;
            if (!(words >> input.ratio)) return fail("bad scale");
        } else if (kind == "wheel") {
            input.kind = RecordedInput::Kind::Wheel;
            if (!(words >> input.point.x >> input.point.y >> input.steps)) {
                return fail("bad wheel");
            }
        } else if (kind == "networks") {
            input.kind = RecordedInput::Kind::Networks;
            if (!(words >> input.text) || !isOneOf(input.text, {"scripted", "simulated"})) {
                return fail("bad networks");
            }
            // Takes effect for the lines after it, so the networks line has to stand before the
            // first answer; without one the networks count as simulated.
            scriptedNetworks_ = input.text == "scripted";
        } else if (kind == "admob") {
            input.kind = RecordedInput::Kind::AdMob;
            if (!(words >> input.text) || !isOneOf(input.text, {"reward", "dismiss", "fail"})) {
                return fail("bad admob");
            }
        } else if (kind == "ads") {
            input.kind = RecordedInput::Kind::Ads;
            if (!(words >> input.text) ||
                !isOneOf(input.text, {"admob", "unity", "both", "none"})) {
                return fail("bad ads");
            }
        } else if (kind == "unity") {
            input.kind = RecordedInput::Kind::Unity;
            if (!(words >> value) || !isOneOf(value, {"completed", "skipped"})) {
                return fail("bad unity");
            }
            input.flag = value == "completed";
            // The placement is the rest of the line after one blank.
            std::getline(words, input.text);
            if (!input.text.empty() && input.text.front() == ' ') input.text.erase(0, 1);
        } else {
            return fail("unknown input '" + kind + "'");
        }
        bool answer = input.kind == RecordedInput::Kind::AdMob ||
                      input.kind == RecordedInput::Kind::Unity ||
                      input.kind == RecordedInput::Kind::Ads;
        if (answer && !scriptedNetworks_) {
            return fail("a script's answer for the video networks, but they are not scripted");
        }
        inputs_.push_back(input);
    }
    return true;
}

// Taking earlier frames too means that inputs of a frame nobody asked for are delivered late, not
// lost: after takeFrame(6), takeFrame(8) gives those of 7 and 8. Call it with rising frames,
// because the cursor does not go back. A frame without inputs gives an empty vector.
std::vector<RecordedInput> InputReplay::takeFrame(uint64_t frame) {
    std::vector<RecordedInput> inputs;
    while (next_ < inputs_.size() && inputs_[next_].frame <= frame) {
        inputs.push_back(inputs_[next_++]);
    }
    return inputs;
}
