#pragma once
// A push button showing its normal, pressed or disabled picture. A tap that
// ends on the button clicks it. Inside a `ScrollView` the button lets the
// touch through to the list, and a finger that travels farther than a tap
// turns the press into a drag of the list: no click follows.

#include <functional>
#include <string>
#include <vector>

#include "platform/nodes/Node.h"
#include "platform/runtime/TouchListener.h"

namespace platform {

struct Picture;
class ScrollView;

class Button : public Node {
  public:
    using ClickListener = std::function<void(Node* sender)>;

    // The pressed and disabled pictures fall back to the normal one when
    // empty or missing. The content size is the normal picture's.
    static Ref<Button> create(const std::string& normalFile, const std::string& pressedFile = {},
                              const std::string& disabledFile = {});
    Button();

    bool isEnabled() const { return enabled_; }
    // A disabled button shows its disabled picture and ignores touches.
    void setEnabled(bool enabled);
    bool isHighlighted() const { return highlighted_; }

    // Listeners are called in the order they were added, with this button.
    void addClickEventListener(ClickListener listener);

    void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) override;

  private:
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void stopTracking();
    // On the button and, inside scroll views, within their viewports.
    bool hits(Vec2 worldPoint) const;
    ScrollView* enclosingScrollView() const;

    const Picture* normal_ = nullptr;
    const Picture* pressed_ = nullptr;
    const Picture* disabled_ = nullptr;
    std::vector<ClickListener> clickListeners_;
    // Owned by the dispatcher, which outlives every claim on it.
    TouchListener* listener_ = nullptr;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool inScrollView_ = false;
    Vec2 touchStart_;
};

}  // namespace platform
