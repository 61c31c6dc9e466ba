/*
 * Turns two global flags into button pictures and flips them on request. A toggle changes its flag
 * first, because both the picture and the volume are then chosen from the new value.
 */
#include "screens/SoundSwitches.h"

#include "platform/audio/AudioEngine.h"
#include "platform/nodes/Sprite.h"
#include "platform/port/Platform.h"
#include "shell/Globals.h"

using namespace platform;

std::string soundSwitchPicture() {
    return isSoundOn ? "btn_sound_on.png" : "btn_sound_off.png";
}

std::string musicSwitchPicture() {
    return isMusicOn ? "btn_music_on.png" : "btn_music_off.png";
}

void toggleSound(Sprite* button) {
    isSoundOn = !isSoundOn;
    button->setTexture(soundSwitchPicture());
    Platform::audio().setEffectsVolume(isSoundOn ? 1.0f : 0.0f);
}

void toggleMusic(Sprite* button) {
    isMusicOn = !isMusicOn;
    button->setTexture(musicSwitchPicture());
    Platform::audio().setBackgroundMusicVolume(isMusicOn ? 1.0f : 0.0f);
}
