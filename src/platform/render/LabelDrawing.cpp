// How a label draws its text: the whole text picture at once, or, once its
// letters have been asked for, each letter its own part of that picture.

#include <algorithm>

#include "platform/nodes/Label.h"
#include "platform/nodes/LabelLetter.h"
#include "platform/render/Renderer.h"

namespace platform {

void Label::setOutline(Color3 color, float width) {
    outlineColor_ = color;
    outlineWidth_ = std::max(0.0f, width);
}

void Label::draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) {
    if (separateLetters_) return;
    const Picture* picture = textPicture();
    if (!picture) return;
    Rect whole{0, 0, static_cast<float>(picture->width), static_cast<float>(picture->height)};
    if (outlineWidth_ > 0) {
        // The text in the outline's colour, shifted every eighth of a turn
        // by the width: together a rim around each letter.
        const float w = outlineWidth_, diagonal = outlineWidth_ * 0.7071f;
        const Vec2 shifts[] = {{w, 0},
                               {-w, 0},
                               {0, w},
                               {0, -w},
                               {diagonal, diagonal},
                               {-diagonal, diagonal},
                               {diagonal, -diagonal},
                               {-diagonal, -diagonal}};
        for (Vec2 shift : shifts) {
            AffineTransform shifted = toWorld * AffineTransform{1, 0, 0, 1, shift.x, shift.y};
            renderer.drawPicture(picture, whole, contentSize(), shifted,
                                 tintWithOpacity(outlineColor_, opacity));
        }
    }
    renderer.drawPicture(picture, whole, contentSize(), toWorld, tintWithOpacity(color(), opacity));
}

void Label::Letter::draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) {
    auto* label = dynamic_cast<Label*>(parent());
    if (!label) return;
    renderer.drawPicture(label->textPicture(), glyph_, contentSize(), toWorld,
                         tintWithOpacity(color(), opacity));
}

}  // namespace platform
