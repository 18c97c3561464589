#pragma once

#include <array>
#include <string>

#include "game/media/mix_limiter.h"
#include "game/media/sound_device.h"
#include "game/media/sound_effect.h"

struct Mix_Chunk;
// SDL_mixer's own name for the struct behind Mix_Music, declared so that SDL stays out of here.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
struct _Mix_Music;

// SoundDevice on SDL_mixer 1.2.
class SdlSoundDevice : public SoundDevice {
  public:
    SdlSoundDevice() = default;
    ~SdlSoundDevice() override;

    SdlSoundDevice(const SdlSoundDevice&) = delete;
    SdlSoundDevice& operator=(const SdlSoundDevice&) = delete;

    bool startAudio() override;
    bool openMixer() override;
    void closeMixer() override;
    void setVolumes(int music, int effects) override;
    void setChannelVolume(int channel, int volume) override;
    void limitOutput(float gain) override;
    bool loadEffect(int number, const std::string& path) override;
    bool hasEffect(int number) const override;
    void freeEffects() override;
    void playEffect(int number, int channel) override;
    void haltChannel(int channel) override;
    bool isChannelPlaying(int channel) const override;
    bool loadMusic(const std::string& path) override;
    bool hasMusic() const override { return music != nullptr; }
    void freeMusic() override;
    void playMusic() override;
    bool isMusicPlaying() const override;
    void fadeOutMusic(int milliseconds) override;
    void haltMusic() override;
    void setPaused(bool paused) override;

  private:
    // SDL_mixer's post-mix step, on the audio thread.
    static void limitMix(void* limiter, unsigned char* stream, int bytes);
    // Takes the limiter out of the mixer.
    void stopLimiting();

    std::array<Mix_Chunk*, soundSlotCount> chunks{};
    _Mix_Music* music = nullptr;
    // Read by the audio thread while `limiting`; changed only with the audio locked.
    MixLimiter limiter;
    bool limiting = false;
};
