/*
 * Makes nodes, attaches them to a parent and starts ready-made scale actions on them. The create
 * helpers return a bare pointer from a local reference, so it is the parent that keeps the node
 * alive, and the pointer must not be used once the node is removed and released.
 */
#include "shell/ScreenToolkit.h"

#include <cmath>

#include "platform/action/Ease.h"
#include "platform/action/Repeat.h"
#include "platform/action/Scale.h"
#include "platform/action/Sequence.h"
#include "platform/nodes/Label.h"
#include "platform/nodes/Sprite.h"
#include "platform/runtime/Clock.h"
#include "platform/widgets/ParticleSystem.h"

using namespace platform;

Sprite* createSprite(Node* parent, const std::string& fileName, Vec2 position, int tag, int z) {
    auto sprite = Sprite::create(fileName);
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    sprite->setTag(tag);
    return sprite.get();
}

Label* createLabelWithTTF(Node* parent, const std::string& text, const std::string& fontFile,
                          Vec2 position, float size, Color3 color, int tag, int z) {
    auto label = Label::createWithTTF(text, fontFile, size);
    label->setPosition(position);
    label->setScale(1.0f);
    label->setColor(color);
    label->setTag(tag);
    parent->addChild(label, z);
    return label.get();
}

ParticleSystem* AddParticle(Node* parent, const std::string& plistFile, Vec2 position, bool stopped,
                            bool autoRemove, int z) {
    auto particles = ParticleSystem::create(plistFile);
    particles->setPosition(position);
    parent->addChild(particles, z);
    particles->setAutoRemoveOnFinish(autoRemove);
    if (stopped) particles->stopSystem();
    return particles.get();
}

// The ease wraps only the second scaling, which therefore overshoots 1.0 before it settles.
void SmartJellyEffect(Node* node) {
    node->runAction(Sequence::create(
        Ref<FiniteTimeAction>(ScaleTo::create(0.2, 1.0f, 0.4f)),
        Ref<FiniteTimeAction>(EaseBackOut::create(ScaleTo::create(0.4, 1.0f, 1.0f)))));
}

// This action never ends, so isButtonHit must be told idleActions 1 for a button that pulses.
void ScaleInOutEffect(Node* node) {
    node->runAction(
        RepeatForever::create(Sequence::create(Ref<FiniteTimeAction>(ScaleTo::create(0.2, 1.1f)),
                                               Ref<FiniteTimeAction>(ScaleTo::create(0.2, 1.0f)))));
}

float fgRangeRand(float min, float max) {
    // The sum is done in double and narrowed once. From 0 to 1 the highest draw is 2147483647 /
    // 2147483648, which narrows to 1.0f and is then moved down to about 0.99999994.
    double r = static_cast<double>(Clock::rand48()) / 2147483648.0;
    float value = static_cast<float>(min + r * (max - min));
    // The highest draws fall within half a float step of max, and the
    // narrowing rounds them up onto it.
    if (value >= max && min < max) value = std::nextafter(max, min);
    // With min equal to max the step down is skipped and that one value is returned.
    return value;
}
