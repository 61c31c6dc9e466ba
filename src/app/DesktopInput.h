#pragma once
// The desktop's own fingers: the window's mouse, wheel and key events as
// the director's inputs, in the game's pixel space (the window may show the
// game scaled, between bars). The mouse is finger 0
// and its wheel turns over the point it is on; each key that stands for a
// button (in a run: the lane halves and the pause button) is a finger of its
// own, down at the button's centre while the key is held, so a mouse held on
// one button while a key presses another is two fingers. Losing focus lets
// go of every finger through the director, each as a cancel of its own.

#include <SDL.h>

#include <functional>
#include <map>

#include "platform/base/Geometry.h"
#include "platform/nodes/Node.h"

class DesktopInput {
  public:
    static constexpr int kMouseFinger = 0;
    // The node a key stands for right now, or null.
    using KeyButtons = std::function<platform::Node*(SDL_Keycode key)>;
    // Where a point of the window falls in the game's pixels.
    using WindowToFrame = std::function<platform::Vec2(int x, int y)>;
    // Whether the host's own views take a click (design coordinates).
    using HostClick = std::function<bool(platform::Vec2 point)>;
    // Whether the host's own views take a press of Enter or Escape (an
    // alert closes on either), before the game sees the key.
    using HostDismiss = std::function<bool()>;

    DesktopInput(WindowToFrame toFrame, KeyButtons keyButtons, HostClick hostClick,
                 HostDismiss hostDismiss = {})
        : toFrame_(std::move(toFrame)),
          keyButtons_(std::move(keyButtons)),
          hostClick_(std::move(hostClick)),
          hostDismiss_(std::move(hostDismiss)) {}

    // Mouse, wheel and key events; others are not the input's.
    void handle(const SDL_Event& event);
    // Every finger is cancelled; then `tapAfter`, if any, is tapped (down
    // and up at its centre, as the Escape key's finger), in the same frame.
    void loseFocus(platform::Node* tapAfter = nullptr);

    // The finger a key is while held, or -1 for a key that stands for none.
    static int fingerOfKey(SDL_Keycode key);

  private:
    void keyTouch(SDL_Keycode key, bool down);
    platform::Vec2 pixels(int x, int y) const { return toFrame_(x, y); }

    WindowToFrame toFrame_;
    KeyButtons keyButtons_;
    HostClick hostClick_;
    HostDismiss hostDismiss_;
    bool mouseDown_ = false;
    // The keys whose touches are down, with the point each went down at.
    std::map<SDL_Keycode, platform::Vec2> keysHeld_;
};
