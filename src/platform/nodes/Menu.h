#pragma once
// A layer of tappable items. Every touch that begins on an enabled, visible
// item is claimed and swallowed (the layers behind never see it), also while
// other fingers hold other items, and activates its own item when it ends
// inside it: two fingers on two items press both. A cancelled touch, or one
// whose item left the menu, is forgotten, so the menu works again afterwards.

#include <map>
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
    // The item that finger is on right now, if any.
    MenuItem* trackedItem(int touchId) const;

  private:
    friend class MenuItem;
    struct Press {
        MenuItem* item;
        bool inside;
    };

    MenuItem* itemAt(Vec2 worldPoint) const;
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled(Touch* touch);
    // An item is shown selected while a finger that began on it is inside it.
    void showSelection(MenuItem* item);
    // The item left this menu: the fingers on it let go without a tap.
    void forgetItem(MenuItem* item);

    std::map<int, Press> presses_;  // by touch id
    bool enabled_ = true;
};

}  // namespace platform
