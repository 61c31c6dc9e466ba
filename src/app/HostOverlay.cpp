/*
 * Builds the overlay's views once under one root, then keeps them current by polling: each update
 * reads the host, the simulated ad networks and the alert view, and sets visibility and texts from
 * what it finds. Clicks are judged by what the last update left visible, in the order alert,
 * video, more-games button. The plain node pointers kept as members are borrowed; root_ holds the
 * tree that owns them.
 */
#include "app/HostOverlay.h"

#include <algorithm>

#include "platform/host/AlertQueue.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/MessageBox.h"
#include "platform/port/Platform.h"
#include "platform/runtime/Director.h"
#include "platform/services/SimulatedAdMob.h"
#include "platform/services/SimulatedUnityAds.h"
#include "runner/NodeCentre.h"

using namespace platform;

namespace {

constexpr double kShareNoteSeconds = 3.0;

// The returned pointer is borrowed: when the local Ref goes, the parent's child list keeps the
// layer alive, so the pointer must not be used after the layer leaves its parent.
LayerColor* addBox(Node& parent, Color4 color, Rect box) {
    auto layer = LayerColor::create(color, box.size.width, box.size.height);
    layer->setPosition(box.origin);
    parent.addChild(layer);
    return layer.get();
}

Label* addText(Node& parent, const std::string& text, float size, Vec2 position) {
    auto label = Label::createWithSystemFont(text, "Arial", size);
    label->setPosition(position);
    parent.addChild(label);
    return label.get();
}

// `point` must be in the coordinates of the node's parent, because that is the space of
// boundingBox. A null or hidden node is never hit.
bool hits(const Node* node, Vec2 point) {
    if (!node || !node->isVisible()) return false;
    return node->boundingBox().containsPoint(point);
}

}  // namespace

HostOverlay::HostOverlay(DesktopHost& host, SimulatedAdMob* admob, SimulatedUnityAds* unity,
                         AlertQueue* alerts)
    : root_(Node::create()), host_(host), admob_(admob), unity_(unity) {
    Size visible = Director::instance().visibleSize();

    moreButton_ = addBox(*root_, {40, 40, 90, 230}, {visible.width / 2 - 90, 8, 180, 44});
    addText(*moreButton_, "More games", 24, {90, 22});

    shareNote_ = addBox(*root_, {20, 20, 40, 230}, {40, 70, visible.width - 80, 60});
    shareText_ = addText(*shareNote_, "", 22, {(visible.width - 80) / 2, 30});
    shareNote_->setVisible(false);

    video_ = addBox(*root_, {0, 0, 0, 235}, {0, 0, visible.width, visible.height});
    videoTitle_ = addText(*video_, "", 40, {visible.width / 2, visible.height / 2 + 60});
    videoCountdown_ = addText(*video_, "", 120, {visible.width / 2, visible.height / 2 - 60});
    // As a child of the video layer it hides with it, and its box is in that layer's coordinates.
    closeButton_ =
        addBox(*video_, {200, 60, 60, 255}, {visible.width - 150, visible.height - 80, 130, 56});
    addText(*closeButton_, "Close", 28, {65, 28});
    video_->setVisible(false);

    // Added last, so that alerts are drawn over the video layer too.
    if (alerts) {
        alertView_ = std::make_unique<AlertView>(*alerts);
        root_->addChild(Ref<Node>(&alertView_->root()));
    }
}

void HostOverlay::afterFrame(double seconds) {
    if (admob_) admob_->tick(seconds);
    if (unity_) unity_->tick(seconds);
    update(seconds);
}

void HostOverlay::update(double seconds) {
    if (alertView_) alertView_->update();
    moreButton_->setVisible(host_.isMoreButtonShown());

    const std::string& share = host_.lastShareText();
    // Only a changed text starts the note, so sharing the same text twice in a row does not
    // restart its time. An empty text ends it at once.
    if (share != shownShare_) {
        shownShare_ = share;
        shareText_->setString(share);
        shareLeft_ = share.empty() ? 0 : kShareNoteSeconds;
    }
    // The frame's time comes off in the same update that starts the note: with 0.5 s, 3.0 becomes
    // 2.5.
    shareLeft_ = std::max(0.0, shareLeft_ - seconds);
    shareNote_->setVisible(shareLeft_ > 0);

    AdVideoState state;
    if (admob_ && admob_->videoState().playing) state = admob_->videoState();
    // Read second, so it wins if both networks report a playing video.
    if (unity_ && unity_->videoState().playing) state = unity_->videoState();
    video_->setVisible(state.playing);
    if (state.playing) {
        videoTitle_->setString(state.network + " video");
        // Adding 0.999 before the cast rounds up: 4.2 becomes 5.199 and shows 5, so 0 appears only
        // when less than a thousandth of a second is left.
        videoCountdown_->setString(
            std::to_string(static_cast<int>(state.remainingSeconds + 0.999)));
    }
}

bool HostOverlay::click(Vec2 point) {
    if (alertView_ && alertView_->click(point)) return true;
    if (video_->isVisible()) {
        Vec2 local = video_->convertToNodeSpace(point);
        if (closeButton_->boundingBox().containsPoint(local)) {
            // Nothing here hides the layer; the next update does, once no network reports a
            // playing video.
            if (admob_ && admob_->videoState().playing) admob_->closeEarly();
            if (unity_ && unity_->videoState().playing) unity_->closeEarly();
        }
        return true;
    }
    if (hits(moreButton_, point)) {
        Platform::messageBox().show("More games by the makers of Kelvara are on their way.",
                                    "More games");
        return true;
    }
    return false;
}

Vec2 HostOverlay::videoCloseButton() const {
    return centreInWorld(*closeButton_);
}

// Tested from the top view down, so an alert over a video reports "alert". The answer is as fresh
// as the last update.
std::string HostOverlay::shownView() const {
    if (alertView_ && alertView_->isShown()) return "alert";
    if (video_->isVisible()) return videoTitle_->getString();
    if (shareNote_->isVisible()) return "share note";
    return "";
}
