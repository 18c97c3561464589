#pragma once

#include <string>

// The audio calls Sound makes, so that its rules can be tested without a sound card. The
// device holds the loaded sounds (by slot: an effect's number, then the pop's variants, see
// sound_effect.h) and the one loaded music.
class SoundDevice {
  public:
    virtual ~SoundDevice() = default;

    // Starts the audio subsystem; false on failure (SDL's error text tells why).
    virtual bool startAudio() = 0;
    // 44100 Hz, signed 16-bit samples, mono, a buffer of 4096 samples (about 93 ms); false on
    // failure.
    virtual bool openMixer() = 0;
    virtual void closeMixer() = 0;
    // Volumes from 0 to 128 (as loud as the files) of the music and of every effect channel.
    virtual void setVolumes(int, int) {}
    // The volume of one effect channel, from 0 to 128, until the next setVolumes.
    virtual void setChannelVolume(int, int) {}
    // From now on the mixed output is raised by `gain` and held below full scale by a limiter
    // (MixLimiter) before it reaches the audio device.
    virtual void limitOutput(float) {}

    // Loads a WAV file into slot `number` (below soundSlotCount); false when it does not load.
    virtual bool loadEffect(int number, const std::string& path) = 0;
    virtual bool hasEffect(int number) const = 0;
    virtual void freeEffects() = 0;
    // Plays slot `number` once on `channel`, cutting off what plays there.
    virtual void playEffect(int number, int channel) = 0;
    virtual void haltChannel(int channel) = 0;
    // True while a sound plays on `channel`.
    virtual bool isChannelPlaying(int) const { return false; }

    // Loads music; false when it does not load (no music is loaded then).
    virtual bool loadMusic(const std::string& path) = 0;
    virtual bool hasMusic() const = 0;
    virtual void freeMusic() = 0;
    // Plays the loaded music looping forever.
    virtual void playMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void fadeOutMusic(int milliseconds) = 0;
    virtual void haltMusic() = 0;
    // Holds (true) or resumes (false) the music and every channel where they are.
    virtual void setPaused(bool) {}
};
