#include "achievements/ObjectiveText.h"

#include "shell/ScreenStyle.h"

namespace {

// Below this the text is no longer legible; it is left to overflow instead.
constexpr float kSmallestSize = 14;

}  // namespace

void setObjectiveText(platform::Label& label, const std::string& text, float fontSize,
                      platform::Size wrapping, platform::TextHAlignment alignment,
                      float rowHeight) {
    for (float size = fontSize; size >= kSmallestSize; size -= 1) {
        label.initWithTTF(text, kScreenFont, size, wrapping, alignment);
        if (label.contentSize().height <= rowHeight) return;
    }
}
