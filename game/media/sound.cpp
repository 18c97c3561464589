/*
 * Turns the game's sound requests into calls on a SoundDevice. One table gives each effect its
 * file key and channel, and an effect's number is both its row there and its slot in the device.
 * The constructor registers the object, then opens the audio and loads the effects; if the audio
 * or the mixer fails to open, or after close(), noSound keeps later requests away from the device.
 * usePlayerMix() replaces the fixed volumes by scaled ones with a limiter, and from then on pops
 * and homing releases go through playRepeating().
 */
#include "game/media/sound.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/decimal.h"
#include "common/game_log.h"
#include "common/game_rc.h"
#include "common/registered.h"
#include "game/media/sdl_sound_device.h"

namespace {

const char* const soundFolder = "data/sounds/";

// A new effect needs its row at the place of its enum value: a row left out at the end still
// compiles, with a null key on channel 0.
struct EffectSlot {
    const char* key;
    int channel;
};

// A new sound on a channel cuts off the one playing there.
// In SoundEffect order.
constexpr EffectSlot effects[soundEffectCount] = {
    {"sePlayerShot", 0},    {"sePlayerLaser", 0},        {"sePlayerRok", 1},
    {"sePlayerBarrier", 0}, {"sePlayerBarrierAtack", 0}, {"sePlayerDead", 0},
    {"sePlayerShotHit", 2}, {"seSmallEnemyDestroy", 3},  {"seMiddleEnemyDestroy", 4},
    {"seBossDestroy", 4},
};

const int mixerChannels = 8;

// headroomVolume is 21 because six sources, the music and five channels, then add up to 126 of
// 128. An effect on a sixth channel would make that 147 and could clip, so such a row stops the
// build.
constexpr bool onEffectChannels() {
    for (const EffectSlot& effect : effects) {
        if (effect.channel < 0 || effect.channel >= Sound::effectChannels) {
            return false;
        }
    }
    return true;
}
static_assert(onEffectChannels(), "the player's mix leaves room for the effect channels only");

// "small_destroy.wav" moved by 2 semitones is "small_destroy+2.wav".
std::string variantName(const std::string& name, int semitones) {
    const std::size_t dot = name.rfind('.');
    const std::size_t stem = dot == std::string::npos ? name.size() : dot;
    return name.substr(0, stem) + (semitones > 0 ? "+" : "") + toDecimal(semitones) +
           name.substr(stem);
}

int readVolume(const std::string& key) {
    const std::int32_t value = getRc().getInt(key);
    const std::int32_t kept = std::clamp<std::int32_t>(value, 0, Sound::loudestVolume);
    if (kept != value) {
        logWarn(key + " " + getRc().get(key) + " is outside 0 to " +
                toDecimal(Sound::loudestVolume) + "; using " + toDecimal(kept));
    }
    return kept;
}

}  // namespace

// Music 25 and effects 100 give a step of 0.21, so the mixer plays them at 5 and 21, and the gain
// of 128 / 21, about 6.1, restores the level. With both at 0 the defaults stay, which avoids a
// division by zero.
Sound::MixerLevels Sound::mixerLevels(int music, int effects) {
    const int louder = std::max(music, effects);
    MixerLevels levels;
    if (louder > 0) {
        const double step = static_cast<double>(headroomVolume) / louder;
        levels.music = static_cast<int>(std::lround(step * music));
        levels.effects = static_cast<int>(std::lround(step * effects));
        levels.gain = static_cast<float>(louder) / loudestVolume * 128 / headroomVolume;
    }
    return levels;
}

Sound::Sound() : Sound(std::make_unique<SdlSoundDevice>()) {}

// `previous` is looked up before set() registers this object; the other way round it would find
// this object itself.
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

// The mixer must be open before the effects load, as SDL_mixer converts each WAV file to the
// output format while loading.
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

// The old track goes first, so after a failed load there is no music and playMusic() does nothing.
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
    if (noSound || !isEffect(number)) {
        return;
    }
    if (playerMix && (number == SeSmallEnemyDestroy || number == SePlayerRok)) {
        playRepeating(number);
    } else if (device->hasEffect(number)) {
        device->playEffect(number, channelOf(number));
    }
}

void Sound::haltChannel(int channel) {
    if (!noSound) {
        device->haltChannel(channel);
    }
}

// Halts the whole channel, whatever plays there: halting the player's shot also silences the
// laser, since both use channel 0.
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

// Both settings are read before anything changes, so a ConversionError leaves the design's mix in
// place. playerMix must be true before setVolumes(), which otherwise only stores the values. A
// second call rereads the volumes but does not load the variants again.
void Sound::usePlayerMix() {
    const int music = readVolume("musicVolume");
    const int effects = readVolume("effectsVolume");
    if (!playerMix && !noSound) {
        loadTickVariants();
    }
    playerMix = true;
    setVolumes(music, effects);
}

void Sound::setVolumes(int music, int effects) {
    playerMusic = std::clamp(music, 0, loudestVolume);
    playerEffects = std::clamp(effects, 0, loudestVolume);
    if (playerMix && !noSound) {
        applyVolumes();
    }
}

void Sound::applyVolumes() {
    levels = mixerLevels(playerMusic, playerEffects);
    device->setVolumes(levels.music, levels.effects);
    device->limitOutput(levels.gain);
}

// The variants take slots 10 to 15, right after the ten effects. One that fails to load leaves its
// slot empty, and nextTick() passes over it.
void Sound::loadTickVariants() {
    const std::string pop = getRc().get(effects[SeSmallEnemyDestroy].key);
    for (int i = 0; i < tickVariantCount; ++i) {
        const std::string path = soundFolder + variantName(pop, tickVariantSemitones[i]);
        if (!device->loadEffect(soundEffectCount + i, path)) {
            logWarnSdl("Couldn't load: " + path);
        }
    }
}

int Sound::nextTick() {
    // The pop or one of its variants: another one than the last while there are others.
    std::array<int, 1 + tickVariantCount> choices{};
    int count = 0;
    for (int i = 0; i <= tickVariantCount; ++i) {
        // Choice 0 is the pop in slot 7; choices 1 to 6 are slots 10 to 15.
        const int slot = i == 0 ? SeSmallEnemyDestroy : soundEffectCount + i - 1;
        if (device->hasEffect(slot) && slot != lastTick) {
            choices[count++] = slot;
        }
    }
    if (count > 0) {
        lastTick = choices[std::uniform_int_distribution<int>(0, count - 1)(tickRandom)];
    }
    // With no other slot loaded the last one is repeated. It may itself be empty, so the caller
    // checks it.
    return lastTick;
}

// Changes the volume of the whole channel, which works because the pop and the homing release each
// have a channel to themselves (3 and 1). Another effect put there would play at whatever level
// was set last.
void Sound::playRepeating(int number) {
    const bool tick = number == SeSmallEnemyDestroy;
    const int slot = tick ? nextTick() : number;
    if (!device->hasEffect(slot)) {
        return;
    }
    const int channel = channelOf(number);
    // Asked before playEffect(), after which the channel would count as playing anyway. At an
    // effects level of 21, a pop that cuts off another with a random share of 0.8 plays at 21 *
    // 0.35 * 0.8, rounded to 6.
    float level = device->isChannelPlaying(channel) ? hailLevel : 1.0f;
    if (tick) {
        level *= std::uniform_real_distribution<float>(tickJitter, 1)(tickRandom);
    }
    device->setChannelVolume(
        channel, static_cast<int>(std::lround(static_cast<float>(levels.effects) * level)));
    device->playEffect(slot, channel);
}
