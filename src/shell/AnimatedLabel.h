#pragma once
// A TTF label whose letters fly past one after another: each crosses in
// from the left, drifts while it swells and shrinks, and leaves to the
// right; the label removes itself when the first letter has left. Its
// letters stand far enough apart not to touch at their largest. The run's
// stage banner.

#include <string>

#include "platform/nodes/Label.h"

class AnimatedLabel : public platform::Label {
  public:
    // Null when the font file cannot be found.
    static platform::Ref<AnimatedLabel> createWithTTF(
        const std::string& text, const std::string& fontFile, float fontSize,
        platform::Size dimensions = {},
        platform::TextHAlignment hAlignment = platform::TextHAlignment::Left,
        platform::TextVAlignment vAlignment = platform::TextVAlignment::Top);

    // 2.6 s from the call to the label's removal; fewer than two letters
    // only write a log line.
    void flyPastAndRemove();

  private:
    void spreadLetters();
};
