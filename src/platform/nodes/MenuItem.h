#pragma once
// A tappable item of a `Menu`. The picture item shows its normal picture,
// the selected one while a finger is on it, and calls back with itself as
// the sender when the tap ends on it.

#include <functional>
#include <string>

#include "platform/nodes/Sprite.h"

namespace platform {

class MenuItem : public Node {
  public:
    using Callback = std::function<void(Node* sender)>;

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isSelected() const { return selected_; }
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    // Calls back with this item as the sender.
    virtual void activate();
    void setCallback(Callback callback) { callback_ = std::move(callback); }

    // Whether a point in world space lies on the item's content rectangle.
    bool containsWorldPoint(Vec2 worldPoint) const;

    // Leaving its menu's scene or the menu itself, the item is let go by
    // every finger on it.
    void onExit() override;

  protected:
    MenuItem();

  private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

class MenuItemImage : public MenuItem {
  public:
    static Ref<MenuItemImage> create(const std::string& normalFile, const std::string& selectedFile,
                                     Callback callback);
    static Ref<MenuItemImage> create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback);
    MenuItemImage() = default;

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    Sprite* normalImage() const { return normalImage_; }
    Sprite* selectedImage() const { return selectedImage_; }
    Sprite* disabledImage() const { return disabledImage_; }

  private:
    void showImages();

    Sprite* normalImage_ = nullptr;
    Sprite* selectedImage_ = nullptr;
    Sprite* disabledImage_ = nullptr;
};

}  // namespace platform
