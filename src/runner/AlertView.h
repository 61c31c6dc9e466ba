#pragma once
// A host's alert drawn over the game: the oldest alert of an AlertQueue,
// its title and message on a panel over the dimmed game, with an OK button.
// While one is up it takes every click, and Enter or Escape (the host turns
// its keys into dismiss()) closes it as OK does. Any host that draws the
// game can put it over the game's frame.

#include <optional>

#include "platform/host/AlertQueue.h"
#include "platform/nodes/Label.h"
#include "platform/nodes/LayerColor.h"

class AlertView {
  public:
    explicit AlertView(platform::AlertQueue& alerts);

    // Shows the queue's oldest alert, or none; once per frame.
    void update();
    // True when an alert is up: the click (design coordinates) is its,
    // and one on OK dismisses it.
    bool click(platform::Vec2 point);
    // Dismisses the alert that is up; false when none is.
    bool dismiss();
    bool isShown() const { return shade_->isVisible(); }
    // Where a click presses OK (design coordinates).
    platform::Vec2 okButton() const;

    platform::Node& root() { return *root_; }

  private:
    void layOut(const platform::Alert& alert);

    platform::Ref<platform::Node> root_;
    platform::AlertQueue& alerts_;
    std::optional<platform::Alert> shown_;
    platform::LayerColor* shade_ = nullptr;
    platform::LayerColor* panel_ = nullptr;
    platform::Label* title_ = nullptr;
    platform::Label* message_ = nullptr;
    platform::LayerColor* okButton_ = nullptr;
};
