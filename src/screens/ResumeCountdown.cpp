/*
 * Creates the three countdown digits hidden at scale 0 and later gives each its own delayed
 * action, so no timer has to step from one to the next.
 */
#include "screens/ResumeCountdown.h"

#include <string>

#include "platform/action/DelayTime.h"
#include "platform/action/Instant.h"
#include "platform/action/Scale.h"
#include "platform/action/Sequence.h"
#include "platform/nodes/Label.h"
#include "shell/ScreenStyle.h"
#include "shell/ScreenToolkit.h"

using namespace platform;

CountdownDigits createCountdownDigits(Node* screen) {
    CountdownDigits digits{};
    for (int n = 1; n <= 3; ++n) {
        digits[n] = createLabelWithTTF(screen, std::to_string(n), kScreenFont, {384, 512}, 200,
                                       kWhite, 0, 100);
        digits[n]->setScale(0);
    }
    return digits;
}

void startCountdown(const CountdownDigits& digits) {
    for (int n = 1; n <= 3; ++n) {
        if (!digits[n]) continue;
        // Delays lie one second apart and growing takes one second, so a digit leaves as the next
        // begins.
        digits[n]->runAction(Sequence::create(DelayTime::create(0.3 + (3 - n)),
                                              ScaleTo::create(1.0, 1.0f), RemoveSelf::create()));
    }
}
