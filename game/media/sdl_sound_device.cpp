/*
 * Plays one piece of music and numbered effects through SDL_mixer, and can pass the mixed output
 * through a limiter. The mixer has to be open before sounds are played. The limiter runs in the
 * audio callback while other calls adjust it, so limitOutput touches it only under SDL's audio
 * lock. Loaded sounds are held here until they are replaced or freed.
 */
#include "game/media/sdl_sound_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>

// The callback goes first, since it holds a pointer to this object's limiter.
SdlSoundDevice::~SdlSoundDevice() {
    stopLimiting();
    freeMusic();
    freeEffects();
}

bool SdlSoundDevice::startAudio() {
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

bool SdlSoundDevice::openMixer() {
    // One buffer of 4096 samples lasts about 93 ms. limitMix depends on the sample format and
    // single channel, and the limiter's time constants on the 44100 Hz rate.
    return Mix_OpenAudio(44100, AUDIO_S16, 1, 4096) == 0;
}

void SdlSoundDevice::closeMixer() {
    stopLimiting();
    Mix_CloseAudio();
}

void SdlSoundDevice::setVolumes(int music, int effects) {
    Mix_VolumeMusic(music);
    // Channel -1 means all channels, so this overrides earlier setChannelVolume levels.
    Mix_Volume(-1, effects);
}

void SdlSoundDevice::setChannelVolume(int channel, int volume) {
    Mix_Volume(channel, volume);
}

void SdlSoundDevice::limitOutput(float gain) {
    SDL_LockAudio();
    if (limiting) {
        // A running limiter only gets the new gain; a fresh one would drop the 64 samples still
        // held back.
        limiter.setGain(gain);
    } else {
        limiter = MixLimiter(gain);
        Mix_SetPostMix(limitMix, &limiter);
        limiting = true;
    }
    SDL_UnlockAudio();
}

void SdlSoundDevice::stopLimiting() {
    if (limiting) {
        Mix_SetPostMix(nullptr, nullptr);
        limiting = false;
    }
}

void SdlSoundDevice::limitMix(void* limiter, Uint8* stream, int bytes) {
    // The mixer was opened with signed 16-bit mono samples.
    static_cast<MixLimiter*>(limiter)->process(reinterpret_cast<std::int16_t*>(stream),
                                               static_cast<std::size_t>(bytes) / 2);
}

bool SdlSoundDevice::loadEffect(int number, const std::string& path) {
    if (chunks[number] != nullptr) {
        Mix_FreeChunk(chunks[number]);
    }
    // Cleared before the file is opened, so that a failed load leaves an empty slot and not a
    // pointer to the freed chunk.
    chunks[number] = nullptr;
    // Opened here so that a missing file leaves SDL's own "Couldn't open" text.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    // The 1 makes SDL_mixer close the file.
    chunks[number] = Mix_LoadWAV_RW(file, 1);
    return chunks[number] != nullptr;
}

bool SdlSoundDevice::hasEffect(int number) const {
    return chunks[number] != nullptr;
}

void SdlSoundDevice::freeEffects() {
    for (Mix_Chunk*& chunk : chunks) {
        if (chunk != nullptr) {
            Mix_FreeChunk(chunk);
            chunk = nullptr;
        }
    }
}

void SdlSoundDevice::playEffect(int number, int channel) {
    Mix_PlayChannel(channel, chunks[number], 0);
}

void SdlSoundDevice::haltChannel(int channel) {
    Mix_HaltChannel(channel);
}

bool SdlSoundDevice::isChannelPlaying(int channel) const {
    return Mix_Playing(channel) != 0;
}

bool SdlSoundDevice::loadMusic(const std::string& path) {
    // The old music is freed first, so a failed load leaves none.
    freeMusic();
    music = Mix_LoadMUS(path.c_str());
    return music != nullptr;
}

void SdlSoundDevice::freeMusic() {
    if (music != nullptr) {
        Mix_FreeMusic(music);
        music = nullptr;
    }
}

void SdlSoundDevice::playMusic() {
    // The -1 repeats the music until it is stopped, while the 0 for effects plays them once.
    Mix_PlayMusic(music, -1);
}

bool SdlSoundDevice::isMusicPlaying() const {
    return Mix_PlayingMusic() != 0;
}

// Returns at once; the music counts as playing until the fade ends.
void SdlSoundDevice::fadeOutMusic(int milliseconds) {
    Mix_FadeOutMusic(milliseconds);
}

void SdlSoundDevice::haltMusic() {
    Mix_HaltMusic();
}

// Paused sounds still count as playing in isChannelPlaying and isMusicPlaying.
void SdlSoundDevice::setPaused(bool paused) {
    if (paused) {
        Mix_PauseMusic();
        Mix_Pause(-1);
    } else {
        Mix_ResumeMusic();
        Mix_Resume(-1);
    }
}
