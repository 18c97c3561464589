#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "game/media/sound_device.h"
#include "game/media/sound_effect.h"

// The game's ten sound effects, each on its fixed mixer channel, and one music track at a time.
// Sound is off for the whole run when the setting "noSound" is true or the audio device cannot
// be opened; every operation then does nothing. One per program: the constructor registers it
// as the object getInstance() returns.
//
// It plays the design's mix (the fixed volumes below) until usePlayerMix() switches on the
// player's: volumes of their own choice that never clip, and a varied pop.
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

    // The player's volumes run from 0 (silent) to this (as loud as the files).
    static constexpr int loudestVolume = 100;
    // The channels the game plays effects on: 0 to effectChannels - 1.
    static constexpr int effectChannels = 5;
    // The mixer's volume of the player's louder source: the music and every effect channel,
    // each at full scale, add up to no more than full scale, so the mixer never cuts its sum
    // off; the limiter then brings the sum to the player's level.
    static constexpr int headroomVolume = 128 / (1 + effectChannels);
    // What the mixer plays the player's volumes at: the louder of the two at headroomVolume, the
    // other in proportion, and the limiter's gain that raises them to their own level (a volume
    // v sounds v / 100 as loud as its files).
    struct MixerLevels {
        int music = 0;
        int effects = 0;
        float gain = 0;
    };
    static MixerLevels mixerLevels(int music, int effects);
    // In the player's mix a pop or a release of homing shots that cuts off the one before it
    // (hits or releases coming faster than the sound lasts) plays at this share of the effects'
    // volume, so that a hail of them does not bury the music; and every pop plays at a random
    // share from tickJitter to 1 of that.
    static constexpr float hailLevel = 0.35f;
    static constexpr float tickJitter = 0.7f;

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

    // Switches on the player's mix for the rest of the run (plays started at the title): the
    // volumes of the settings "musicVolume" and "effectsVolume" (0 to 100; a value outside is
    // warned about and played at the nearer end, a missing or non-numeric one raises the
    // reader's ConversionError), a limiter on the mixer's output that keeps every pair of
    // volumes from clipping, and a small enemy's pop varied in pitch and level, so that a
    // stream of hits is not one steady tick. Also with sound off, so that the volumes are known.
    void usePlayerMix();
    // The player's volumes while playing (each brought into 0 to 100), as the options set them.
    // Before usePlayerMix() they are only kept: the design's mix plays on.
    void setVolumes(int music, int effects);
    bool isPlayerMix() const { return playerMix; }
    int getMusicVolume() const { return playerMusic; }
    int getEffectsVolume() const { return playerEffects; }

    bool isNoSound() const { return noSound; }
    // The mixer channel that effect `number` (a SoundEffect) plays on; -1 for other numbers.
    static int channelOf(int number);

  private:
    void open();
    void loadEffects();
    void loadTickVariants();
    void applyVolumes();
    // A pop or a release of homing shots in the player's mix.
    void playRepeating(int number);
    // The slot of the pop to play next.
    int nextTick();
    static bool isEffect(int number) { return number >= 0 && number < soundEffectCount; }

    std::unique_ptr<SoundDevice> device;
    bool noSound = false;
    bool playerMix = false;
    int playerMusic = 0;
    int playerEffects = 0;
    MixerLevels levels;
    // The pop's slot played last, and the pop's own draws: the play's generator stays the
    // world's, so that a replay plays the same.
    int lastTick = SeSmallEnemyDestroy;
    std::minstd_rand tickRandom;
    // The Sound that getInstance() returned before this one, given back on destruction.
    Sound* previous;
};
