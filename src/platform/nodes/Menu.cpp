#include "platform/nodes/Menu.h"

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
    listener->onTouchCancelled = [raw](Touch*, Event*) { raw->touchCancelled(); };
    Director::instance().eventDispatcher().addTouchListener(listener, raw);
    return menu;
}

Menu::Menu() = default;

MenuItem* Menu::itemAt(Vec2 worldPoint) const {
    const auto& items = children();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() &&
            item->containsWorldPoint(worldPoint)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    if (!enabled_ || !isVisible() || tracked_) return false;
    for (const Node* node = parent(); node; node = node->parent()) {
        if (!node->isVisible()) return false;
    }
    tracked_ = itemAt(touch->location());
    if (!tracked_) return false;
    tracked_->selected();
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (!tracked_) return;
    bool inside = tracked_->containsWorldPoint(touch->location());
    if (inside && !tracked_->isSelected()) tracked_->selected();
    if (!inside && tracked_->isSelected()) tracked_->unselected();
}

void Menu::touchEnded(Touch* touch) {
    if (!tracked_) return;
    // The item's callback may remove it, or this menu; the item stays alive
    // until its tap has been handled.
    Ref<Node> item(tracked_);
    MenuItem* ended = tracked_;
    tracked_ = nullptr;
    bool inside = ended->containsWorldPoint(touch->location());
    ended->unselected();
    if (inside) ended->activate();
}

void Menu::touchCancelled() {
    if (tracked_) tracked_->unselected();
    tracked_ = nullptr;
}

}  // namespace platform
