#pragma once
// A layer of tappable items. A touch that begins on an enabled, visible item
// is swallowed (the layers behind never see it) and the item is activated
// when the touch ends inside it. A cancelled touch is forgotten, so the
// menu works again afterwards.

#include <vector>

#include "platform/nodes/Layer.h"
#include "platform/nodes/MenuItem.h"
#include "platform/runtime/Touch.h"

namespace platform {

class Menu : public Layer {
  public:
    static Ref<Menu> create(const std::vector<MenuItem*>& items);
    Menu();

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // The item a finger is on right now, if any.
    MenuItem* trackedItem() const { return tracked_; }

  private:
    MenuItem* itemAt(Vec2 worldPoint) const;
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled();

    MenuItem* tracked_ = nullptr;
    bool enabled_ = true;
};

}  // namespace platform
