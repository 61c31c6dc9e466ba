#pragma once
// One letter of a label as a node of its own, placed where the letter is
// drawn and drawn from its label's text picture, so that it can run actions
// of its own.

#include "platform/nodes/Label.h"

namespace platform {

class Label::Letter : public Node {
  public:
    Letter() { setAnchorPoint({0.5f, 0.5f}); }

    void setGlyph(Rect glyph) {
        glyph_ = glyph;
        setContentSize(glyph.size);
    }

    void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) override;

  private:
    Rect glyph_;
};

}  // namespace platform
