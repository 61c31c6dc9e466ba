/*
 * Turns touches into presses on menu items. Touches that begin on an item are recorded in presses_
 * under their id, and the later events of that touch look the press up there and do nothing
 * without one. An item's highlight is worked out from all the recorded presses, so presses_ is
 * updated before showSelection() is called.
 */
#include "platform/nodes/Menu.h"

#include <algorithm>

#include "platform/runtime/Director.h"

namespace platform {

Ref<Menu> Menu::create(const std::vector<MenuItem*>& items) {
    auto menu = make<Menu>();
    for (MenuItem* item : items) menu->addChild(item);
    auto listener = TouchListener::create();
    listener->setSwallowTouches(true);
    Menu* raw = menu.get();
    listener->onTouchBegan = [raw](Touch* touch, Event*) { return raw->touchBegan(touch); };
    listener->onTouchMoved = [raw](Touch* touch, Event*) { raw->touchMoved(touch); };
    listener->onTouchEnded = [raw](Touch* touch, Event*) { raw->touchEnded(touch); };
    listener->onTouchCancelled = [raw](Touch* touch, Event*) { raw->touchCancelled(touch); };
    Director::instance().eventDispatcher().addTouchListener(listener, raw);
    return menu;
}

Menu::Menu() = default;

MenuItem* Menu::trackedItem(int touchId) const {
    auto press = presses_.find(touchId);
    return press == presses_.end() ? nullptr : press->second.item;
}

MenuItem* Menu::itemAt(Vec2 worldPoint) const {
    const auto& items = children();
    // Goes from the last child to the first, so where items overlap the one later in the list gets
    // the touch.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() &&
            item->containsWorldPoint(worldPoint)) {
            return item;
        }
    }
    return nullptr;
}

void Menu::showSelection(MenuItem* item) {
    // Two fingers may hold one item: it stays selected until neither is inside. The isSelected()
    // checks keep selected() and unselected() to real changes.
    bool pressed = std::any_of(presses_.begin(), presses_.end(), [&](const auto& entry) {
        return entry.second.item == item && entry.second.inside;
    });
    if (pressed && !item->isSelected()) item->selected();
    if (!pressed && item->isSelected()) item->unselected();
}

bool Menu::touchBegan(Touch* touch) {
    if (!enabled_ || !isVisible()) return false;
    // A hidden ancestor hides the menu too, though the menu's own flag is still set.
    for (const Node* node = parent(); node; node = node->parent()) {
        if (!node->isVisible()) return false;
    }
    MenuItem* item = itemAt(touch->location());
    if (!item) return false;
    presses_.insert_or_assign(touch->id(), Press{item, true});
    showSelection(item);
    return true;
}

void Menu::touchMoved(Touch* touch) {
    auto press = presses_.find(touch->id());
    if (press == presses_.end()) return;
    // Tracks the item first pressed, even over another one; sliding off unselects it and sliding
    // back selects it again.
    press->second.inside = press->second.item->containsWorldPoint(touch->location());
    showSelection(press->second.item);
}

void Menu::touchEnded(Touch* touch) {
    auto press = presses_.find(touch->id());
    if (press == presses_.end()) return;
    // The item's callback may remove it, or this menu; the item stays alive
    // until its tap has been handled.
    Ref<Node> keepItem(press->second.item);
    MenuItem* ended = press->second.item;
    presses_.erase(press);
    bool inside = ended->containsWorldPoint(touch->location());
    showSelection(ended);
    // Comes last because the callback may destroy this menu; no member may be used after it.
    if (inside) ended->activate();
}

void Menu::touchCancelled(Touch* touch) {
    auto press = presses_.find(touch->id());
    if (press == presses_.end()) return;
    MenuItem* item = press->second.item;
    presses_.erase(press);
    showSelection(item);
}

// Drops the item's presses, so that the rest of those touches finds nothing and cannot activate
// it.
void Menu::forgetItem(MenuItem* item) {
    std::erase_if(presses_, [&](const auto& entry) { return entry.second.item == item; });
    if (item->isSelected()) item->unselected();
}

}  // namespace platform
