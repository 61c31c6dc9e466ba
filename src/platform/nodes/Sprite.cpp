/*
 * Loads a sprite's picture through the shared texture cache and sizes the node to match.
 */
#include "platform/nodes/Sprite.h"

namespace platform {

Ref<Sprite> Sprite::create(const std::string& fileName) {
    auto sprite = make<Sprite>();
    sprite->setTexture(fileName);
    return sprite;
}

Ref<Sprite> Sprite::create() {
    return make<Sprite>();
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

void Sprite::setTexture(const std::string& fileName) {
    pictureFile_ = fileName;
    picture_ = TextureCache::instance().load(fileName);
    if (picture_) {
        setContentSize(picture_->size());
    } else {
        setContentSize(fileName.empty() ? Size{} : kStandInSize);
    }
}

}  // namespace platform
