#include "game/media/sound.h"

#include "common/game_log.h"
#include "common/game_rc.h"
#include "common/registered.h"
#include "game/media/sdl_sound_device.h"

namespace {

const char* const soundFolder = "data/sounds/";

struct EffectSlot {
    const char* key;
    int channel;
};

// A new sound on a channel cuts off the one playing there.
// In SoundEffect order.
const EffectSlot effects[soundEffectCount] = {
    {"sePlayerShot", 0},    {"sePlayerLaser", 0},        {"sePlayerRok", 1},
    {"sePlayerBarrier", 0}, {"sePlayerBarrierAtack", 0}, {"sePlayerDead", 0},
    {"sePlayerShotHit", 2}, {"seSmallEnemyDestroy", 3},  {"seMiddleEnemyDestroy", 4},
    {"seBossDestroy", 4},
};

const int mixerChannels = 8;

}  // namespace

Sound::Sound() : Sound(std::make_unique<SdlSoundDevice>()) {}

Sound::Sound(std::unique_ptr<SoundDevice> device)
    : device(std::move(device)), previous(Registered<Sound>::find()) {
    Registered<Sound>::set(*this);
    noSound = getRc().getBool("noSound");
    if (!noSound) {
        open();
    }
}

Sound::~Sound() {
    if (!noSound) {
        if (device->hasMusic()) {
            device->haltMusic();
            device->freeMusic();
        }
        device->freeEffects();
        for (int channel = 0; channel < mixerChannels; ++channel) {
            device->haltChannel(channel);
        }
    }
    Registered<Sound>::clear(*this, previous);
}

Sound& Sound::getInstance() {
    return Registered<Sound>::get("no sound object");
}

void Sound::open() {
    if (!device->startAudio()) {
        noSound = true;
        logWarnSdl("Unable to initialize SDL_AUDIO");
        return;
    }
    if (!device->openMixer()) {
        noSound = true;
        logWarnSdl("Couldn't open audio");
        return;
    }
    device->setVolumes(musicVolume, effectVolume);
    loadEffects();
}

int Sound::channelOf(int number) {
    return isEffect(number) ? effects[number].channel : -1;
}

void Sound::loadEffects() {
    for (int number = 0; number < soundEffectCount; ++number) {
        const std::string path = soundFolder + getRc().get(effects[number].key);
        if (!device->loadEffect(number, path)) {
            logWarnSdl("Couldn't load: " + path);
        }
    }
}

void Sound::close() {
    if (noSound) {
        return;
    }
    if (device->isMusicPlaying()) {
        device->haltMusic();
    }
    device->closeMixer();
    // SDL_mixer's channels are gone with it: a later call would reach freed memory. The
    // device frees the music and the effects it still holds when it is destroyed.
    noSound = true;
}

void Sound::loadMusic(const std::string& name) {
    if (noSound) {
        return;
    }
    if (device->hasMusic()) {
        device->haltMusic();
        device->freeMusic();
    }
    const std::string path = soundFolder + name;
    if (!device->loadMusic(path)) {
        logWarnSdl("Couldn't load: " + path);
    }
}

void Sound::playMusic() {
    if (!noSound && device->hasMusic()) {
        device->playMusic();
    }
}

void Sound::fadeOutMusic() {
    if (!noSound) {
        device->fadeOutMusic(fadeTime);
    }
}

void Sound::haltMusic() {
    if (!noSound && device->isMusicPlaying()) {
        device->haltMusic();
    }
}

void Sound::playSe(int number) {
    if (!noSound && isEffect(number) && device->hasEffect(number)) {
        device->playEffect(number, channelOf(number));
    }
}

void Sound::haltChannel(int channel) {
    if (!noSound) {
        device->haltChannel(channel);
    }
}

void Sound::haltSe(int number) {
    if (!noSound && isEffect(number)) {
        device->haltChannel(channelOf(number));
    }
}

void Sound::setPaused(bool paused) {
    if (!noSound) {
        device->setPaused(paused);
    }
}
