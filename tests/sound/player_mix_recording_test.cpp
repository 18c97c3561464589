// The player's mix as SDL's disk audio driver records it, in-process: at full volumes nothing
// reaches full scale, neither with every source at full scale at once nor in the loudest stage
// with every key held, while the limiter keeps the mix loud.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "game/media/sound.h"
#include "game/playfield/game.h"
#include "game/playfield/math_util.h"
#include "game/playfield/player.h"
#include "tests/sound/sound_levels.h"
#include "tests/sound/stepped_mix.h"
#include "tests/support/test_game.h"
#include "tests/support/test_world.h"
#include "tools/stage_bot/held_pad.h"
#include "tools/synth/sound_files.h"

namespace {

const std::map<std::string, std::string> fullVolumes = {{"musicVolume", "100"},
                                                        {"effectsVolume", "100"}};

// A square wave between the two extremes of 16 bits.
std::string fullScaleWav(double seconds, double hz) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * sampleRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = std::fmod(static_cast<double>(i) * hz / sampleRate, 1.0) < 0.5 ? 1.0f : -1.0f;
    }
    return synth::wavBytes(samples);
}

// Every sound file the game reads, the pop's variants too, as a full-scale square of its own
// pitch, and music that is one.
std::map<std::string, std::string> fullScaleSounds() {
    std::map<std::string, std::string> files;
    const char* names[] = {"shot",
                           "laser",
                           "rok",
                           "barrier",
                           "barrier_end",
                           "dead",
                           "shot_hit",
                           "small_destroy",
                           "middle_destroy",
                           "boss_destroy",
                           "small_destroy-3",
                           "small_destroy-2",
                           "small_destroy-1",
                           "small_destroy+1",
                           "small_destroy+2",
                           "small_destroy+3"};
    double hz = 110;
    for (const char* name : names) {
        files[std::string("data/sounds/") + name + ".wav"] = fullScaleWav(0.5, hz += 37);
    }
    files["data/sounds/music.wav"] = fullScaleWav(4, 97);
    return files;
}

void report(const char* what, const Levels& levels) {
    std::cout << what << ": peak " << levels.peak << ", " << levels.fullScaleSamples
              << " full-scale samples in " << levels.seconds << " s\n";
}

TEST(PlayerMixRecordingTest, EverySourceAtFullScaleAtOnceNeverClipsAtFullVolumes) {
    for (const bool playerMix : {true, false}) {
        SCOPED_TRACE(playerMix ? "the player's mix" : "the design's mix");
        TestGame game(fullScaleSounds(), fullVolumes);
        SteppedMix mix(game.directory().path() + "/mix.raw");
        Sound& sound = mix.sound();
        if (playerMix) {
            sound.usePlayerMix();
        }
        sound.loadMusic("music.wav");
        sound.playMusic();
        // Every effect again each turn, so that every channel sounds all the time.
        const std::vector<float> samples = mix.play(
            [&] {
                for (int number = 0; number < soundEffectCount; ++number) {
                    sound.playSe(number);
                }
                return 16;
            },
            32);
        const Levels levels = levelsOf(samples);
        report(playerMix ? "player's mix" : "design's mix", levels);
        ASSERT_GT(levels.seconds, 2);
        if (playerMix) {
            EXPECT_EQ(levels.fullScaleSamples, 0);
            EXPECT_GT(levels.peak, 0.85);  // held just below full scale, not quietened
        } else {
            EXPECT_GT(levels.fullScaleSamples, 0);  // the sum clips without the player's mix
        }
    }
}

// Stage 7 with the rendered sounds, every key held from the start: the barrier for as long as
// its energy lasts, the laser and the homing shots.
TEST(PlayerMixRecordingTest, TheLoudestStageWithEveryKeyHeldNeverClipsAtFullVolumes) {
    std::map<std::string, std::string> settings = fullVolumes;
    settings["stage"] = "7";
    TestGame game(stageWithSounds(7), settings);
    SteppedMix mix(game.directory().path() + "/mix.raw");
    mix.sound().usePlayerMix();
    seedRandom(7);
    TestWorld world;
    HeldPad pad;
    for (const PadButton button : {ShotButton, HomingButton, BarrierButton}) {
        pad.hold(button);
    }
    world.getPlayer().setPad(pad.pad());
    // The stage's first 40 seconds.
    const Levels levels = levelsOf(mix.play([&] { return worldTurn(world); }, 430));
    report("stage 7", levels);
    ASSERT_GT(levels.seconds, 30);
    EXPECT_EQ(levels.fullScaleSamples, 0);
    EXPECT_GT(levels.peak, 0.5);
}

}  // namespace
