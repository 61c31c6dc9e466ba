#pragma once
// The page's input as the game's fingers, queued for the next frame, as the
// desktop's: the mouse is finger 0 and its wheel turns over the point it is
// on; each key that stands for a button (in a run: the arrow keys and A, D
// the lane halves, Escape and P the pause button) is a finger of its own
// (1 to 6) while it is held; every finger on the canvas is a finger of its
// own while it is down (from 7 up). Each touch reaches the game once: the
// touch events are taken before the browser makes mouse events of them.
// When the page loses the focus every finger is let go of, each as a cancel;
// the page going hidden or shown is reported (see FocusLossPause). The
// host's view over the game (an alert) takes touches, clicks, Enter and
// Escape first.

#include <functional>
#include <map>

#include "platform/base/Geometry.h"

namespace platform {
class Node;
}

class PageInput {
  public:
    using VisibilityListener = std::function<void(bool hidden)>;
    // A touch or click beginning at a point (view pixels): true when the
    // host's view over the game took it, and the game never sees it.
    using HostClick = std::function<bool(platform::Vec2 viewPoint)>;
    // Enter or Escape pressed: true when the host's view took the key.
    using HostDismiss = std::function<bool()>;

    // Listens to the canvas, the keyboard and the page from now on.
    PageInput(VisibilityListener visibility, HostClick hostClick, HostDismiss hostDismiss);
    ~PageInput();
    PageInput(const PageInput&) = delete;
    PageInput& operator=(const PageInput&) = delete;

    // Lets go of every finger, each as a cancel; then taps `tapAfter`, if
    // any, as the Escape key's finger (down and up at its centre), in the
    // same frame.
    void letGo(platform::Node* tapAfter = nullptr);

    // The event handlers (C callbacks of the page's events).
    void touch(int phase, long identifier, long cssX, long cssY);
    void mouse(int phase, long cssX, long cssY);
    void mouseReleasedOutside();
    void wheel(long cssX, long cssY, float steps);
    void key(const char* name, bool down, bool repeat);
    void visibility(bool hidden) const { visibility_(hidden); }
    bool dismissHostView() const { return hostDismiss_(); }

  private:
    platform::Vec2 toView(long cssX, long cssY) const;
    int fingerOfTouch(long identifier, bool starting);

    VisibilityListener visibility_;
    HostClick hostClick_;
    HostDismiss hostDismiss_;
    std::map<long, int> touches_;  // the page's touch identifier -> finger
    bool mouseDown_ = false;
    platform::Vec2 mousePoint_;
    std::map<int, platform::Vec2> keysHeld_;  // finger -> where it went down
};
