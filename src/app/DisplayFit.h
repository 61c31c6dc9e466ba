#pragma once
// How large a window opens: the largest scale up to 1 at which a window for
// a frame of `width` x `height` fits the display's usable area with room for
// its title bar and edges, so that no part of the game opens off the screen.

float fittingZoom(int width, int height);
