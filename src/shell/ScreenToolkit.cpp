#include "shell/ScreenToolkit.h"

#include "platform/core/Sprite.h"
#include "platform/runtime/Clock.h"

using namespace platform;

Sprite* createSprite(Node* parent, const std::string& fileName, Vec2 position, int tag, int z) {
    auto sprite = Sprite::create(fileName);
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    sprite->setTag(tag);
    return sprite.get();
}

float fgRangeRand(float min, float max) {
    double r = static_cast<double>(Clock::rand48()) / 2147483648.0;
    return static_cast<float>(min + r * (max - min));
}
