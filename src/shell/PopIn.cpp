/*
 * Sets the button to scale 0 at once, then runs a single sequence for the wait and the two
 * scalings, so buttons given staggered waits appear one after another.
 */
#include "shell/PopIn.h"

#include "platform/action/DelayTime.h"
#include "platform/action/Scale.h"
#include "platform/action/Sequence.h"
#include "platform/nodes/Sprite.h"
#include "shell/ScreenToolkit.h"

using namespace platform;

void popIn(Node* button, double wait) {
    // The sequence does not touch the scale during its wait, so the button must be hidden here.
    button->setScale(0);
    button->runAction(Sequence::create(DelayTime::create(wait), ScaleTo::create(0.2, 1.2f),
                                       ScaleTo::create(0.2, 1.0f)));
}

Sprite* popInButton(Node* parent, const std::string& picture, Vec2 position, double wait) {
    Sprite* button = createSprite(parent, picture, position, 0, 0);
    popIn(button, wait);
    return button;
}
