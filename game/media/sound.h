#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/media/sound_device.h"
#include "game/media/sound_effect.h"

// The game's ten sound effects, each on its fixed mixer channel, and one music track at a time.
// Sound is off for the whole run when the setting "noSound" is true or the audio device cannot
// be opened; every operation then does nothing. One per program: the constructor registers it
// as the object getInstance() returns.
class Sound {
  public:
    static constexpr std::int32_t fadeTime = 1280;
    // The mixer's volumes, from 0 to 128 (as loud as the files). SDL_mixer adds the music and
    // the channels sample by sample and cuts the sum off at full scale, so these keep the
    // worst case below it: the music's loudest sample at musicVolume plus, on each channel the
    // game plays effects on (0, 1 and 3), its loudest effect at effectVolume. The effects stay
    // well above the music in loudness.
    static constexpr int musicVolume = 40;
    static constexpr int effectVolume = 48;

    // Reads "noSound" (a missing or non-numeric value raises the reader's ConversionError),
    // opens the audio through SDL_mixer and loads the effects named by the resource keys.
    Sound();
    // The same on another device (tests).
    explicit Sound(std::unique_ptr<SoundDevice> device);
    // Frees the music and the effects and halts channels 0 to 7.
    virtual ~Sound();

    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // The Sound made last that still exists.
    static Sound& getInstance();

    // Halts the music and closes the audio device; sound is off from then on.
    virtual void close();
    // Replaces the loaded music by data/sounds/<name>.
    virtual void loadMusic(const std::string& name);
    virtual void playMusic();
    virtual void fadeOutMusic();
    virtual void haltMusic();
    // Plays effect `number` (a SoundEffect) once on its channel; other numbers are ignored.
    virtual void playSe(int number);
    virtual void haltChannel(int channel);
    virtual void haltSe(int number);
    // The game's pause holds the music and the effects; false plays them on.
    virtual void setPaused(bool paused);

    bool isNoSound() const { return noSound; }
    // The mixer channel that effect `number` (a SoundEffect) plays on; -1 for other numbers.
    static int channelOf(int number);

  private:
    void open();
    void loadEffects();
    static bool isEffect(int number) { return number >= 0 && number < soundEffectCount; }

    std::unique_ptr<SoundDevice> device;
    bool noSound = false;
    // The Sound that getInstance() returned before this one, given back on destruction.
    Sound* previous;
};
