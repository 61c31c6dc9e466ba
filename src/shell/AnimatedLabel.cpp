/*
 * Builds a text label with its letters moved apart, then on request sends each letter across the
 * screen with its own actions. Creation spreads the letters once, and the flight uses those spread
 * positions as the places it passes through. The label is removed by a callback at the end of the
 * first letter's sequence.
 */
#include "shell/AnimatedLabel.h"

#include <vector>

#include "platform/action/Cloning.h"
#include "platform/action/DelayTime.h"
#include "platform/action/Ease.h"
#include "platform/action/Instant.h"
#include "platform/action/Move.h"
#include "platform/action/Scale.h"
#include "platform/action/Sequence.h"
#include "platform/action/Spawn.h"
#include "platform/files/FileUtils.h"
#include "platform/runtime/Director.h"
#include "platform/runtime/Log.h"

using namespace platform;

Ref<AnimatedLabel> AnimatedLabel::createWithTTF(const std::string& text,
                                                const std::string& fontFile, float fontSize,
                                                Size dimensions, TextHAlignment hAlignment,
                                                TextVAlignment vAlignment) {
    if (FileUtils::instance().fullPathForFilename(fontFile).empty()) return nullptr;
    auto label = make<AnimatedLabel>();
    if (!label->initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment)) {
        return nullptr;
    }
    label->spreadLetters();
    return label;
}

void AnimatedLabel::spreadLetters() {
    // Each letter swells to kSwell times its size about its centre as it
    // flies: neighbours stand apart by the extra half-widths, about the
    // middle of the text, so that the swollen letters never overlap.
    constexpr float kSwell = 1.5f;
    size_t n = letterCount();
    std::vector<float> shift(n, 0.0f);
    for (size_t i = 1; i < n; ++i) {
        float previous = letterAt(i - 1)->contentSize().width;
        float current = letterAt(i)->contentSize().width;
        // Swelling adds a quarter of its width to each side of a letter. Three letters 20 wide get
        // shifts 0, 10 and 20, then -10, 0 and 10 once the middle is taken off.
        shift[i] = shift[i - 1] + (kSwell - 1) / 2 * (previous + current);
    }
    // An empty text has no last shift to read, hence the test.
    float middle = n ? shift[n - 1] / 2 : 0;
    for (size_t i = 0; i < n; ++i) {
        Node* letter = letterAt(i);
        letter->setPosition(letter->position() + Vec2(shift[i] - middle, 0));
    }
}

void AnimatedLabel::flyPastAndRemove() {
    size_t n = letterCount();
    // The stagger below divides by n - 1, so a single letter cannot fly.
    if (n < 2) {
        log("flyPastAndRemove: \"%s\" has fewer than two letters", getString().c_str());
        return;
    }
    float width = Director::instance().visibleSize().width;
    // Letter positions lie inside the label, so its own scale is divided out to make the moves
    // span the visible width.
    float s = 1.0f / scaleX();
    float across = width * s;
    float d = 0.05f * width * s;
    float h = d / 2;

    // The three moves add up to 2 * across, with the slow drift centred on the letter's place. For
    // across = 768: 748.8 + 38.4 + 748.8 = 1536, in 0.5 + 0.9 + 0.5 = 1.9 s.
    auto flight = Sequence::create(
        Ref<FiniteTimeAction>(EaseExponentialInOut::create(MoveBy::create(0.5, {across - h, 0}))),
        Ref<FiniteTimeAction>(
            Spawn::create(Ref<FiniteTimeAction>(MoveBy::create(0.9, {d, 0})),
                          Ref<FiniteTimeAction>(Sequence::create(
                              Ref<FiniteTimeAction>(ScaleTo::create(0.45, 1.5f)),
                              Ref<FiniteTimeAction>(ScaleTo::create(0.45, 1.0f)))))),
        Ref<FiniteTimeAction>(EaseExponentialInOut::create(MoveBy::create(0.5, {across - h, 0}))));

    for (size_t i = 0; i < n; ++i) {
        Node* letter = letterAt(i);
        if (!letter) continue;
        letter->setPosition(letter->position() - Vec2(across, 0));
        // The last letter leaves at once and the first after 0.7 s; with three letters the waits
        // are 0.7, 0.35 and 0.
        double wait = 0.7 * static_cast<double>(n - 1 - i) / static_cast<double>(n - 1);
        std::vector<Ref<FiniteTimeAction>> steps = {
            DelayTime::create(wait),
            CallFunc::create([letter] {
                letter->setColor({243, 109, 5});
            }),
            cloneOf(*flight),
        };
        // The first letter starts last; its end is the label's end.
        if (i == 0) steps.push_back(CallFunc::create([this] { removeFromParent(); }));
        letter->runAction(Sequence::create(std::move(steps)));
    }
}
