// How a label draws its text: the whole text picture at once, or, once its
// letters have been asked for, each letter its own part of that picture.

#include "platform/nodes/Label.h"
#include "platform/nodes/LabelLetter.h"
#include "platform/render/Renderer.h"

namespace platform {

void Label::draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) {
    if (separateLetters_) return;
    const Picture* picture = textPicture();
    if (!picture) return;
    renderer.drawPicture(
        picture, {0, 0, static_cast<float>(picture->width), static_cast<float>(picture->height)},
        contentSize(), toWorld, tintWithOpacity(color(), opacity));
}

void Label::Letter::draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) {
    auto* label = dynamic_cast<Label*>(parent());
    if (!label) return;
    renderer.drawPicture(label->textPicture(), glyph_, contentSize(), toWorld,
                         tintWithOpacity(color(), opacity));
}

}  // namespace platform
