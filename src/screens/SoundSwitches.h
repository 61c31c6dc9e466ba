#pragma once
// The sound-effect and music switches of the main menu and the pause screen.
// Both live in process-wide globals that start on and are never stored; a
// switch sets the engine's volume, so sounds are still started while off.

#include <string>

namespace platform {
class Sprite;
}

std::string soundSwitchPicture();
std::string musicSwitchPicture();

// Flips the global, shows the matching picture and sets the volume to 1 or 0.
void toggleSound(platform::Sprite* button);
void toggleMusic(platform::Sprite* button);
