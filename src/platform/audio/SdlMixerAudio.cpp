#include "platform/audio/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AlsaMessages.h"
#include "platform/runtime/Log.h"

namespace platform {

namespace {

// Enough for the effects of a busy frame to overlap.
constexpr int kChannels = 16;
// The mix's own headroom below full scale: the game's volumes are 0 or 1
// and its gains 1, so the music and the effects that overlap it would add
// up past full scale and clip at the device.
constexpr int kMasterLevel = MIX_MAX_VOLUME * 7 / 10;

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlMixerAudio::SdlMixerAudio() {
    // Stopped within, when no device opens: SDL's audio would go on looking
    // for devices on a thread of its own, and ALSA complains each time.
    openWithAlsaMessagesLogged([this] {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log("AudioEngine: no sound device (%s); sound is off", SDL_GetError());
            return;
        }
        if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
            log("AudioEngine: no MP3 decoder (%s); MP3 files will not play", Mix_GetError());
        }
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            log("AudioEngine: cannot open the sound device (%s); sound is off", Mix_GetError());
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        deviceOpen_ = true;
    });
    if (!deviceOpen_) return;
    Mix_MasterVolume(kMasterLevel);
    Mix_AllocateChannels(kChannels);
    channelGains_.assign(kChannels, 1.0f);
}

SdlMixerAudio::~SdlMixerAudio() {
    if (deviceOpen_) {
        Mix_HaltChannel(-1);
        releaseMusic();
        for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlMixerAudio::playBackgroundMusic(const std::string& file, bool loop) {
    // Checked with or without a device, as the recording backend does.
    std::string fullPath = report_.playablePath(file);
    if (fullPath.empty() || !deviceOpen_ || unplayableMusic_.count(fullPath)) return;
    if (fullPath != musicPath_) {
        Mix_Music* music = Mix_LoadMUS(fullPath.c_str());
        if (!music) {
            unplayableMusic_.insert(fullPath);
            report_.unplayable(fullPath, Mix_GetError());
            return;
        }
        releaseMusic();
        music_ = music;
        musicPath_ = fullPath;
    }
    if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0) report_.unplayable(fullPath, Mix_GetError());
}

void SdlMixerAudio::stopBackgroundMusic(bool releaseData) {
    if (!deviceOpen_) return;
    Mix_HaltMusic();
    if (releaseData) releaseMusic();
}

void SdlMixerAudio::releaseMusic() {
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicPath_.clear();
}

void SdlMixerAudio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (deviceOpen_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

bool SdlMixerAudio::isBackgroundMusicPlaying() const {
    return deviceOpen_ && Mix_PlayingMusic() != 0;
}

Mix_Chunk* SdlMixerAudio::chunkFor(const std::string& fullPath) {
    auto cached = chunks_.find(fullPath);
    if (cached != chunks_.end()) return cached->second;
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
    if (!chunk) report_.unplayable(fullPath, Mix_GetError());
    chunks_.emplace(fullPath, chunk);
    return chunk;
}

unsigned SdlMixerAudio::playEffect(const std::string& file, bool loop, float /*pitch*/, float pan,
                                   float gain) {
    std::string fullPath = report_.playablePath(file);
    if (fullPath.empty() || !deviceOpen_) return 0;
    Mix_Chunk* chunk = chunkFor(fullPath);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return 0;

    channelGains_[static_cast<size_t>(channel)] = std::clamp(gain, 0.0f, 1.0f);
    applyChannelVolume(channel);
    // Panning stays with the channel, so a centred effect must reset it.
    pan = std::clamp(pan, -1.0f, 1.0f);
    auto side = [](float share) { return static_cast<Uint8>(std::lround(255.0f * share)); };
    Mix_SetPanning(channel, side(pan > 0.0f ? 1.0f - pan : 1.0f),
                   side(pan < 0.0f ? 1.0f + pan : 1.0f));
    return ++lastEffectId_;
}

void SdlMixerAudio::applyChannelVolume(int channel) {
    Mix_Volume(channel, mixerVolume(effectsVolume_ * channelGains_[static_cast<size_t>(channel)]));
}

void SdlMixerAudio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (!deviceOpen_) return;
    for (int channel = 0; channel < kChannels; ++channel) applyChannelVolume(channel);
}

void SdlMixerAudio::stopAllEffects() {
    if (deviceOpen_) Mix_HaltChannel(-1);
}

}  // namespace platform
