#pragma once
// The page's input as the game's touches, queued for the next frame: every
// finger on the canvas is a touch of its own, with an id of its own while it
// is down (from 2 up; the mouse is touch 0, a key touch 1); the mouse's left
// button is a finger; during a run the arrow keys (and A, D) tap the lane
// halves and Escape (or P) the pause button, as on the desktop. Each touch
// reaches the game once: the touch events are taken before the browser
// makes mouse events of them. The page going hidden or shown is reported.

#include <functional>
#include <map>

#include "platform/base/Geometry.h"

class PageInput {
  public:
    using VisibilityListener = std::function<void(bool hidden)>;

    // Listens to the canvas, the keyboard and the page from now on.
    explicit PageInput(VisibilityListener visibility);
    ~PageInput();
    PageInput(const PageInput&) = delete;
    PageInput& operator=(const PageInput&) = delete;

    // Every touch the page holds is dropped (the game cancels its own).
    void forgetTouches();

    // The event handlers (C callbacks of the page's events).
    void finger(int phase, long identifier, long cssX, long cssY);
    void mouse(int phase, long cssX, long cssY);
    void mouseReleasedOutside();
    void key(const char* name, bool down, bool repeat);
    void visibility(bool hidden) const { visibility_(hidden); }

  private:
    platform::Vec2 toView(long cssX, long cssY) const;
    int fingerId(long identifier, bool starting);

    VisibilityListener visibility_;
    std::map<long, int> fingers_;  // the page's touch identifier -> touch id
    bool mouseDown_ = false;
    platform::Vec2 mousePoint_;
    int keyHeld_ = 0;  // the key whose touch is down, if any
    platform::Vec2 keyPoint_;
};
