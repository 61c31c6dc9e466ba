#pragma once
// A run's input as a file: every input the director delivered (touches of
// every finger, cancels included, whoever made them: the mouse, a key, a
// script or the autoplay; turns of the wheel), every host callback, and the
// answers a script gave for the video networks, each with the frame in
// which the game received it, under a header with the seed, the clock, the
// window and the ad setting. Replaying the file with the same build gives
// the same run, frame for frame: simulated ad networks run on game time, so
// their callbacks follow from the rest; a scripted run's networks answer
// what the script answered.
//
// The format is text, one input a line:
//   kelvara-input 1
//   seed 7
//   clock 1798000000
//   window 768 1024
//   ads both
//   0 networks scripted|simulated                               (simulated if absent)
//   <frame> touch began|moved|ended|cancelled <finger> <x> <y>  (window pixels)
//   <frame> wheel <x> <y> <steps>
//   <frame> unzip true|false
//   <frame> scale <ratio>
//   <frame> image true|false
//   <frame> admob reward|dismiss|fail
//   <frame> unity completed|skipped <placement, the rest of the line>
//   <frame> ads admob|unity|both|none

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/runtime/Director.h"

struct RecordedInput {
    enum class Kind { Touch, Unzip, Scale, Image, Wheel, Networks, AdMob, Unity, Ads };
    uint64_t frame = 0;
    Kind kind = Kind::Touch;
    platform::TouchPhase phase = platform::TouchPhase::Began;
    int id = 0;  // the finger
    platform::Vec2 point;
    bool flag = false;  // host callbacks' success; a unity video completed
    float ratio = 1;
    float steps = 0;   // the wheel
    std::string text;  // networks, admob event, unity placement, ads setting
};

struct RecordingHeader {
    uint64_t seed = 0;
    double clock = 0;
    int windowWidth = 768;
    int windowHeight = 1024;
    std::string ads = "both";
};

class InputRecorder {
  public:
    bool open(const std::string& path, const RecordingHeader& header);
    void write(const RecordedInput& input);
    // False when a line or the close did not reach the file (a full disk).
    bool close();

  private:
    // A line whose last word is text of any length.
    void writeWords(const RecordedInput& input);

    std::ofstream out_;
};

class InputReplay {
  public:
    // False with a message (naming the line) when the file cannot be used.
    bool load(const std::string& path, std::string& error);
    const RecordingHeader& header() const { return header_; }
    // Whether the recorded run's video networks answered as its script said.
    bool scriptedNetworks() const { return scriptedNetworks_; }
    // The inputs of `frame`, in the order they arrived, once each.
    std::vector<RecordedInput> takeFrame(uint64_t frame);

  private:
    RecordingHeader header_;
    bool scriptedNetworks_ = false;
    std::vector<RecordedInput> inputs_;
    size_t next_ = 0;
};
