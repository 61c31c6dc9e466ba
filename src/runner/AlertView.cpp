/*
 * Builds a hidden shade and panel under one root, then mirrors the front of the alert queue in
 * them. update() sets what is visible and lays the panel out when the alert changes; click() and
 * dismiss() act on what the last update() showed. The member pointers do not own their nodes: the
 * tree held by root_ keeps them alive.
 */
#include "runner/AlertView.h"

#include <algorithm>

#include "platform/runtime/Director.h"
#include "runner/NodeCentre.h"

using namespace platform;

namespace {

constexpr float kPanelWidth = 600;
constexpr float kMargin = 32;
constexpr float kGap = 24;
constexpr Size kButtonSize{180, 64};
constexpr const char* kFont = "Arial";

Label* addText(Node& parent, float size, Size dimensions, Color3 color) {
    auto label = Label::createWithSystemFont("", kFont, size, dimensions, TextHAlignment::Center);
    label->setColor(color);
    parent.addChild(label);
    return label.get();
}

}  // namespace

AlertView::AlertView(AlertQueue& alerts) : root_(Node::create()), alerts_(alerts) {
    Size visible = Director::instance().visibleSize();
    // The panel beside the shade, not in it: a layer's alpha fades its children.
    root_->setContentSize(visible);
    auto shade = LayerColor::create({0, 0, 0, 150}, visible.width, visible.height);
    root_->addChild(shade);
    shade_ = shade.get();
    float width = std::min(kPanelWidth, visible.width - 2 * kMargin);
    auto panel = LayerColor::create({30, 32, 66, 255}, width, 100);
    root_->addChild(panel);
    panel_ = panel.get();
    title_ = addText(*panel_, 36, {}, {255, 214, 120});
    message_ = addText(*panel_, 28, {width - 2 * kMargin, 0}, {255, 255, 255});
    auto ok = LayerColor::create({245, 150, 30, 255}, kButtonSize.width, kButtonSize.height);
    panel_->addChild(ok);
    okButton_ = ok.get();
    Label* okText = addText(*okButton_, 30, {}, {30, 20, 10});
    okText->setString("OK");
    okText->setPosition(kButtonSize.width / 2, kButtonSize.height / 2);
    shade_->setVisible(false);
    panel_->setVisible(false);
}

void AlertView::update() {
    std::optional<Alert> alert = alerts_.front();
    shade_->setVisible(alert.has_value());
    panel_->setVisible(alert.has_value());
    if (alert && alert != shown_) layOut(*alert);
    shown_ = alert;
}

void AlertView::layOut(const Alert& alert) {
    // The texts go in first, because the heights below are read back from the labels.
    title_->setString(alert.title);
    message_->setString(alert.message);
    // For a title 40 high and a message 60 high: titleHeight 64, height 276, top 244. The title
    // centres at 224 and the message at 150, whose lower edge at 120 stays one gap above the
    // button's top at 96.
    float titleHeight = alert.title.empty() ? 0 : title_->contentSize().height + kGap;
    float messageHeight = message_->contentSize().height;
    float width = panel_->contentSize().width;
    float height = kMargin + titleHeight + messageHeight + kGap + kButtonSize.height + kMargin;
    Size visible = root_->contentSize();
    panel_->setContentSize({width, height});
    panel_->setPosition((visible.width - width) / 2, (visible.height - height) / 2);
    float top = height - kMargin;
    title_->setPosition(width / 2, top - title_->contentSize().height / 2);
    message_->setPosition(width / 2, top - titleHeight - messageHeight / 2);
    okButton_->setPosition((width - kButtonSize.width) / 2, kMargin);
}

bool AlertView::click(Vec2 point) {
    if (!isShown()) return false;
    Vec2 local = panel_->convertToNodeSpace(point);
    // The button's box is in the panel's space, hence the converted point. A click beside the
    // button is still swallowed.
    if (okButton_->boundingBox().containsPoint(local)) dismiss();
    return true;
}

bool AlertView::dismiss() {
    if (!isShown()) return false;
    alerts_.dismiss();
    // Refreshing at once brings up the next alert or hides the view without waiting for the next
    // frame.
    update();
    return true;
}

Vec2 AlertView::okButton() const {
    return centreInWorld(*okButton_);
}
