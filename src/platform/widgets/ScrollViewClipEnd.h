#pragma once
// The scroll view's last child: drawn after every other child, it closes the
// clip the scroll view opened in its own draw.

#include "platform/widgets/ScrollView.h"

namespace platform {

class ScrollView::ClipEnd : public Node {
  public:
    void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) override;
};

}  // namespace platform
