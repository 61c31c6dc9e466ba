/*
 * Turns an item's enabled and selected flags into what is seen and what a tap does. The picture
 * item keeps up to three child sprites and, after each change of state, shows the one that fits.
 * Taps reach the callback through activate, and leaving the scene releases the menu's fingers.
 */
#include "platform/nodes/MenuItem.h"

#include "platform/nodes/Menu.h"

namespace platform {

MenuItem::MenuItem() {
    setAnchorPoint({0.5f, 0.5f});
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove the item; keep it alive through the call.
    Ref<Node> self(this);
    // A copy, since the callback may call setCallback on this item and so replace the function
    // while it runs.
    Callback callback = callback_;
    callback(this);
}

void MenuItem::onExit() {
    // The parent is still set here, because detachChild clears it only after the exit hooks.
    if (auto* menu = dynamic_cast<Menu*>(parent())) menu->forgetItem(this);
    Node::onExit();
}

bool MenuItem::containsWorldPoint(Vec2 worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0, 0, contentSize().width, contentSize().height).containsPoint(local);
}

Ref<MenuItemImage> MenuItemImage::create(const std::string& normalFile,
                                         const std::string& selectedFile, Callback callback) {
    return create(normalFile, selectedFile, "", std::move(callback));
}

Ref<MenuItemImage> MenuItemImage::create(const std::string& normalFile,
                                         const std::string& selectedFile,
                                         const std::string& disabledFile, Callback callback) {
    auto item = make<MenuItemImage>();
    item->setCallback(std::move(callback));
    auto place = [&](const std::string& file) -> Sprite* {
        if (file.empty()) return nullptr;
        auto sprite = Sprite::create(file);
        sprite->setAnchorPoint({0, 0});
        item->addChild(sprite);
        // The item's child list owns the sprite; the raw pointer is good only while it stays a
        // child.
        return sprite.get();
    };
    item->normalImage_ = place(normalFile);
    item->selectedImage_ = place(selectedFile);
    item->disabledImage_ = place(disabledFile);
    if (item->normalImage_) item->setContentSize(item->normalImage_->contentSize());
    item->showImages();
    return item;
}

void MenuItemImage::showImages() {
    bool useSelected = isEnabled() && isSelected() && selectedImage_;
    // Without a disabled picture this stays false, so a disabled item keeps showing its normal
    // one.
    bool useDisabled = !isEnabled() && disabledImage_;
    if (normalImage_) normalImage_->setVisible(!useSelected && !useDisabled);
    if (selectedImage_) selectedImage_->setVisible(useSelected);
    if (disabledImage_) disabledImage_->setVisible(useDisabled);
}

void MenuItemImage::selected() {
    MenuItem::selected();
    showImages();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    showImages();
}

void MenuItemImage::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showImages();
}

}  // namespace platform
