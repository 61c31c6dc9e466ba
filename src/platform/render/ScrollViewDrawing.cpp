// How a scroll view clips its content to the viewport: it opens the clip
// when drawn itself and its last child closes it.

#include "platform/render/Renderer.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/ScrollViewClipEnd.h"

namespace platform {

void ScrollView::draw(Renderer& renderer, const AffineTransform& toWorld, float) {
    clipPushed_ = clipEnd_->parent() == this;
    if (!clipPushed_) return;
    Size size = contentSize();
    renderer.pushClip(toWorld.applyToRect({0, 0, size.width, size.height}));
}

void ScrollView::ClipEnd::draw(Renderer& renderer, const AffineTransform&, float) {
    auto* owner = dynamic_cast<ScrollView*>(parent());
    if (!owner || !owner->clipPushed_) return;
    renderer.popClip();
    owner->clipPushed_ = false;
}

}  // namespace platform
