// The player's mix on a device that keeps what Sound set: the volumes of the settings, the
// mixer's levels that leave room for every source at once, the limiter's gain, and the varied
// pop; without it, the design's mix as it always was.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/game_rc.h"
#include "game/media/sound.h"
#include "tests/support/test_game.h"

namespace {

// One playEffect call as the device received it. The volume is the one its channel had at that
// moment, so a level that Sound sets for a single play shows up here.
struct Played {
    int slot;
    int channel;
    int volume;
};

// Keeps the volumes, the limiter's gain, the loaded paths and every play; loads succeed unless
// the path is in `missing`. `busyChannel` plays on for ever.
class MixDevice : public SoundDevice {
  public:
    bool startAudio() override { return true; }
    bool openMixer() override { return true; }
    void closeMixer() override {}
    void setVolumes(int music, int effects) override {
        musicVolume = music;
        // Every channel takes the effects' volume, which replaces any level set for a single
        // channel before; setChannelVolume then changes one of them again.
        channelVolumes.fill(effects);
    }
    void setChannelVolume(int channel, int volume) override { channelVolumes[channel] = volume; }
    void limitOutput(float raise) override { gain = raise; }
    bool loadEffect(int number, const std::string& path) override {
        // The path is kept even when the load then fails, so a test can see what was asked for;
        // hasEffect has to look in `missing` again for that reason.
        paths[number] = path;
        return missing.count(path) == 0;
    }
    bool hasEffect(int number) const override {
        return paths.count(number) == 1 && missing.count(paths.at(number)) == 0;
    }
    void freeEffects() override {}
    void playEffect(int number, int channel) override {
        plays.push_back({number, channel, channelVolumes[channel]});
    }
    void haltChannel(int) override {}
    bool isChannelPlaying(int channel) const override { return channel == busyChannel; }
    bool loadMusic(const std::string&) override { return true; }
    bool hasMusic() const override { return false; }
    void freeMusic() override {}
    void playMusic() override {}
    bool isMusicPlaying() const override { return false; }
    void fadeOutMusic(int) override {}
    void haltMusic() override {}

    std::set<std::string> missing;
    // Channels are numbered from 0, so -1 means that no channel is playing and the next effect
    // cuts nothing off.
    int busyChannel = -1;
    // The -1 here and in `gain` marks a value that Sound has not set; the tests compare with it to
    // show that a call was not made.
    int musicVolume = -1;
    std::array<int, 8> channelVolumes{};
    float gain = -1;
    std::map<int, std::string> paths;
    std::vector<Played> plays;
};

class PlayerMixTest : public ::testing::Test {
  protected:
    // Runs after the fixture's TestGame is built. With noSound at 1 Sound leaves the device alone,
    // and the tests would have no volumes or plays to look at.
    void SetUp() override { getRc().set("noSound", "0"); }

    // A Sound on a fresh device, which stays reachable as `device`.
    std::unique_ptr<Sound> makeSound(std::set<std::string> missing = {}) {
        // `missing` is filled before Sound gets the device, so that it already counts for the
        // first load. Sound owns the device afterwards: `device` is valid only while the returned
        // Sound lives, and another makeSound points it at the new one.
        auto made = std::make_unique<MixDevice>();
        made->missing = std::move(missing);
        device = made.get();
        return std::make_unique<Sound>(std::move(made));
    }

    TestGame game;
    MixDevice* device = nullptr;
};

// How loud the mixer's levels make a source: a share of its file's level.
double loudness(int mixerVolume, float gain) {
    // 128 is SDL_mixer's full volume. A mixer volume of 32 raised by a gain of 2 gives 32 * 2 /
    // 128 = 0.5, half the file's level.
    return mixerVolume * static_cast<double>(gain) / 128.0;
}

TEST_F(PlayerMixTest, WithoutItTheDesignsMixPlaysOn) {
    auto sound = makeSound();
    // Asks for volumes that the design's mix must not follow: the checks below still expect
    // Sound's own constants on the device.
    sound->setVolumes(100, 100);
    for (int i = 0; i < 20; ++i) {
        sound->playSe(SeSmallEnemyDestroy);
        sound->playSe(SePlayerRok);
    }
    EXPECT_FALSE(sound->isPlayerMix());
    EXPECT_EQ(device->musicVolume, Sound::musicVolume);
    EXPECT_EQ(device->gain, -1);  // no limiter
    EXPECT_EQ(device->paths.size(), static_cast<std::size_t>(soundEffectCount));
    for (const Played& played : device->plays) {
        const bool pop = played.slot == SeSmallEnemyDestroy;
        EXPECT_EQ(played.slot, pop ? SeSmallEnemyDestroy : SePlayerRok);
        EXPECT_EQ(played.channel, pop ? 3 : 1);
        EXPECT_EQ(played.volume, Sound::effectVolume);
    }
}

TEST_F(PlayerMixTest, TakesTheVolumesOfTheSettingsAndChangesThemWhilePlaying) {
    getRc().set("musicVolume", "60");
    getRc().set("effectsVolume", "35");
    auto sound = makeSound();
    sound->usePlayerMix();
    EXPECT_TRUE(sound->isPlayerMix());
    EXPECT_EQ(sound->getMusicVolume(), 60);
    EXPECT_EQ(sound->getEffectsVolume(), 35);
    // Music is the louder of the two at 60 against 35, so it sits at headroomVolume and the gain
    // brings it to its exact level. The effects get a whole number of mixer steps relative to
    // that, hence the wider tolerance of 0.02.
    EXPECT_EQ(device->musicVolume, Sound::headroomVolume);
    EXPECT_NEAR(loudness(device->musicVolume, device->gain), 0.60, 1e-6);
    EXPECT_NEAR(loudness(device->channelVolumes[0], device->gain), 0.35, 0.02);
    // Now the effects are the louder, cut from 130 to 100, so the exact match moves to them and
    // the music takes the rounding.
    sound->setVolumes(20, 130);
    EXPECT_EQ(sound->getMusicVolume(), 20);
    EXPECT_EQ(sound->getEffectsVolume(), 100);
    EXPECT_NEAR(loudness(device->musicVolume, device->gain), 0.20, 0.02);
    EXPECT_NEAR(loudness(device->channelVolumes[0], device->gain), 1.0, 1e-6);
    // The negative volume counts as 0. With both at 0 there is no louder one to bring up to its
    // level, and the gain has to be 0 as well.
    sound->setVolumes(-4, 0);
    EXPECT_EQ(sound->getMusicVolume(), 0);
    EXPECT_EQ(device->gain, 0);
    // The pop's variants, named after the pop's file.
    std::vector<std::string> variants;
    for (int slot = soundEffectCount; slot < soundSlotCount; ++slot) {
        // A slot that was not loaded would add an empty string here and fail the comparison, which
        // also fixes the order of the slots, from -3 up to +3 without a 0.
        variants.push_back(device->paths[slot]);
    }
    EXPECT_EQ(variants, (std::vector<std::string>{
                            "data/sounds/small_destroy-3.wav", "data/sounds/small_destroy-2.wav",
                            "data/sounds/small_destroy-1.wav", "data/sounds/small_destroy+1.wav",
                            "data/sounds/small_destroy+2.wav", "data/sounds/small_destroy+3.wav"}));
}

TEST_F(PlayerMixTest, TheMixerNeverCutsTheSumOffAndEveryVolumeSoundsAtItsLevel) {
    // The music and every channel the game plays effects on, all at full scale at once.
    std::set<int> channels;
    for (int number = 0; number < soundEffectCount; ++number) {
        // Effects that share a channel cut each other off instead of adding up, so the set counts
        // each channel once.
        channels.insert(Sound::channelOf(number));
    }
    const int sources = 1 + static_cast<int>(channels.size());
    for (int music = 0; music <= Sound::loudestVolume; music += 5) {
        for (int effects = 0; effects <= Sound::loudestVolume; effects += 5) {
            SCOPED_TRACE(std::to_string(music) + " " + std::to_string(effects));
            const Sound::MixerLevels levels = Sound::mixerLevels(music, effects);
            // Full-scale sources add up to at most full scale when their volumes sum to 128 or
            // less. With five sources, for example, a volume of 25 passes (125) and 26 does not
            // (130).
            ASSERT_LE(std::max(levels.music, levels.effects) * sources, 128);
            // Within half a step of the mixer's volume of the level asked for.
            const double step = loudness(1, levels.gain);
            // Mixer volumes are whole numbers, so rounding costs up to half a step of gain / 128.
            // A gain of 5.12 makes a step of 0.04 and allows 0.02; at a gain of 0 only the 1e-6 is
            // left.
            EXPECT_NEAR(loudness(levels.music, levels.gain), music / 100.0, step / 2 + 1e-6);
            EXPECT_NEAR(loudness(levels.effects, levels.gain), effects / 100.0, step / 2 + 1e-6);
        }
    }
}

TEST_F(PlayerMixTest, AVolumeOutsideItsRangeIsWarnedAndOneThatIsNoNumberEndsStartUp) {
    struct Case {
        const char* music;
        const char* effects;
        int musicKept;
        int effectsKept;
        // Null when both volumes are within range; no log line is looked for then.
        const char* warning;
    };
    const Case cases[] = {
        {"150", "35", 100, 35, "[WARN] musicVolume 150 is outside 0 to 100; using 100"},
        {"60", "-1", 60, 0, "[WARN] effectsVolume -1 is outside 0 to 100; using 0"},
        {"0", "100", 0, 100, nullptr},
    };
    for (const Case& c : cases) {
        getRc().set("musicVolume", c.music);
        getRc().set("effectsVolume", c.effects);
        // A new Sound for each case, since usePlayerMix is what reads the settings.
        auto sound = makeSound();
        sound->usePlayerMix();
        EXPECT_EQ(sound->getMusicVolume(), c.musicKept);
        EXPECT_EQ(sound->getEffectsVolume(), c.effectsKept);
        if (c.warning != nullptr) {
            EXPECT_TRUE(game.logHasLine(c.warning)) << game.logText();
        }
    }
    for (const char* bad : {"loud", "", "50%"}) {
        // musicVolume is still the valid 0 of the last case above, so the exception can only come
        // from the effects' volume. A number followed by other characters is refused too.
        getRc().set("effectsVolume", bad);
        auto sound = makeSound();
        EXPECT_THROW(sound->usePlayerMix(), ConversionError) << bad;
    }
}

TEST_F(PlayerMixTest, ThePopVariesInPitchAndLevelAndAHailOfRepeatsPlaysQuieter) {
    getRc().set("musicVolume", "50");
    getRc().set("effectsVolume", "100");
    auto sound = makeSound();
    sound->usePlayerMix();
    // The effects at 100 are louder than the music at 50, so they sit at headroomVolume, and each
    // expected level below is a share of it.
    const int full = Sound::headroomVolume;
    std::map<int, int> slots;
    std::vector<int> lone;
    std::vector<int> hail;
    for (int i = 0; i < 400; ++i) {
        // Even turns find the pop's channel free, odd turns find it busy, which gives 200 lone
        // pops and 200 that cut one off.
        device->busyChannel = i % 2 == 0 ? -1 : Sound::channelOf(SeSmallEnemyDestroy);
        sound->playSe(SeSmallEnemyDestroy);
        const Played& played = device->plays.back();
        EXPECT_EQ(played.channel, 3);
        ++slots[played.slot];
        (i % 2 == 0 ? lone : hail).push_back(played.volume);
        if (i > 0) {
            // The same pop must not sound twice in a row. Each playSe adds one play, so the one
            // before is the second from the end.
            EXPECT_NE(played.slot, device->plays[device->plays.size() - 2].slot) << i;
        }
    }
    // Every one of the seven pops, each about as often.
    ASSERT_EQ(slots.size(), 1u + tickVariantCount);
    EXPECT_EQ(slots.count(SeSmallEnemyDestroy), 1u);
    for (const auto& [slot, count] : slots) {
        // 400 plays over 7 pops are about 57 each; in whole numbers 400 / 7 / 2 is 28, which
        // leaves room for an uneven spread.
        EXPECT_GT(count, 400 / 7 / 2) << slot;
    }
    // A lone pop from tickJitter to 1 of the effects' volume, one that cuts off another pop
    // hailLevel of that.
    const auto within = [](const std::vector<int>& volumes, double least, double most) {
        const auto [low, high] = std::minmax_element(volumes.begin(), volumes.end());
        // The device's volumes are whole numbers, so the bounds are widened to the next whole
        // number on either side.
        EXPECT_GE(*low, std::floor(least)) << least;
        EXPECT_LE(*high, std::ceil(most)) << most;
        // At least three different volumes, as a constant level would pass both bounds.
        EXPECT_GE(std::set<int>(volumes.begin(), volumes.end()).size(), 3u);
    };
    within(lone, Sound::tickJitter * full, full);
    within(hail, Sound::tickJitter * Sound::hailLevel * full, Sound::hailLevel * full);
    // A release of homing shots plays itself, quieter only when it cuts off the one before.
    device->busyChannel = -1;
    sound->playSe(SePlayerRok);
    device->busyChannel = Sound::channelOf(SePlayerRok);
    sound->playSe(SePlayerRok);
    // The homing shots' channel is still busy here, yet the shot is expected at the full level.
    sound->playSe(SePlayerShot);
    const std::vector<Played> last(device->plays.end() - 3, device->plays.end());
    EXPECT_EQ(last[0].slot, SePlayerRok);
    EXPECT_EQ(last[0].volume, full);
    EXPECT_EQ(last[1].slot, SePlayerRok);
    EXPECT_EQ(last[1].volume, std::lround(Sound::hailLevel * full));
    EXPECT_EQ(last[2].slot, SePlayerShot);
    EXPECT_EQ(last[2].volume, full);
}

TEST_F(PlayerMixTest, MissingVariantsAreWarnedAndThePopVariesAmongTheRest) {
    auto sound = makeSound({"data/sounds/small_destroy-3.wav", "data/sounds/small_destroy-2.wav",
                            "data/sounds/small_destroy+2.wav", "data/sounds/small_destroy+3.wav"});
    sound->usePlayerMix();
    int warnings = 0;
    for (const std::string& line : game.logLines()) {
        // Searching backwards from position 0 can match only at the start of the line, so this
        // adds 1 for each line that begins with the warning.
        warnings += line.rfind("[WARN] [SDL] Couldn't load: data/sounds/small_destroy", 0) == 0;
    }
    EXPECT_EQ(warnings, 4);
    std::set<int> slots;
    for (int i = 0; i < 100; ++i) {
        sound->playSe(SeSmallEnemyDestroy);
        slots.insert(device->plays.back().slot);
    }
    // The variants' slots run from -3 to +3, so offsets 2 and 3 are the -1 and +1 files, the two
    // that did load.
    EXPECT_EQ(slots,
              (std::set<int>{SeSmallEnemyDestroy, soundEffectCount + 2, soundEffectCount + 3}));
}

TEST_F(PlayerMixTest, WithSoundOffItKeepsTheVolumesAndTouchesNoDevice) {
    // Overrides what SetUp chose; it has to come before makeSound, so that Sound never sees the
    // sound switched on.
    getRc().set("noSound", "1");
    getRc().set("musicVolume", "70");
    auto sound = makeSound();
    sound->usePlayerMix();
    sound->playSe(SeSmallEnemyDestroy);
    EXPECT_TRUE(sound->isPlayerMix());
    EXPECT_EQ(sound->getMusicVolume(), 70);
    // Still the initial value: the 70 is kept in Sound and was not passed on.
    EXPECT_EQ(device->musicVolume, -1);
    EXPECT_TRUE(device->paths.empty());
    EXPECT_TRUE(device->plays.empty());
}

}  // namespace
