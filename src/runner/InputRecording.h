#pragma once
// A run's input as a file: every touch (whoever made it: the mouse, a key,
// a script or the autoplay) and every host callback, each with the frame in
// which the game received it, under a header with the seed, the clock, the
// window and the ad setting. Replaying the file with the same build gives
// the same run, frame for frame: the simulated ad networks run on game time,
// so their callbacks follow from the rest.
//
// The format is text, one input a line:
//   kelvara-input 1
//   seed 7
//   clock 1798000000
//   window 768 1024
//   ads both
//   <frame> touch began|moved|ended|cancelled <id> <x> <y>   (window pixels)
//   <frame> unzip true|false
//   <frame> scale <ratio>
//   <frame> image true|false

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/runtime/Director.h"

struct RecordedInput {
    enum class Kind { Touch, Unzip, Scale, Image };
    uint64_t frame = 0;
    Kind kind = Kind::Touch;
    platform::TouchPhase phase = platform::TouchPhase::Began;
    int id = 0;
    platform::Vec2 point;
    bool flag = false;
    float ratio = 1;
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

  private:
    std::ofstream out_;
};

class InputReplay {
  public:
    // False with a message (naming the line) when the file cannot be used.
    bool load(const std::string& path, std::string& error);
    const RecordingHeader& header() const { return header_; }
    // The inputs of `frame`, in the order they arrived, once each.
    std::vector<RecordedInput> takeFrame(uint64_t frame);

  private:
    RecordingHeader header_;
    std::vector<RecordedInput> inputs_;
    size_t next_ = 0;
};
