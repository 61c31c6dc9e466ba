/*
 * Sets the button to scale 0 at once, so it stays hidden while the sequence waits to grow it.
 */
#include "screens/PopIn.h"

#include "platform/action/DelayTime.h"
#include "platform/action/Scale.h"
#include "platform/action/Sequence.h"

using namespace platform;

void popIn(Node* button, double wait) {
    button->setScale(0);
    button->runAction(Sequence::create(DelayTime::create(wait), ScaleTo::create(0.2, 1.2f),
                                       ScaleTo::create(0.2, 1.0f)));
}
