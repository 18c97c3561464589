// The shipped volumes against the shipped sounds: the mix cannot reach full scale, however the
// effects and the music fall together, and the effects still sound well above the music.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <string>

#include "common/decimal.h"
#include "common/game_rc.h"
#include "game/media/sound.h"
#include "game/playfield/game.h"
#include "tests/sound/sound_levels.h"
#include "tests/support/game_test.h"
#include "tests/synth/sound_reading.h"

namespace {

// SDL_mixer's largest volume, at which a sound plays as loud as its file.
const double fullVolume = 128;
// The largest 16-bit sample.
const double fullScale = 32767.0 / 32768.0;
// Nobody plays SePlayerShotHit, SeMiddleEnemyDestroy or SeBossDestroy.
const SoundEffect playedEffects[] = {SePlayerShot,       SePlayerLaser,        SePlayerRok,
                                     SePlayerBarrier,    SePlayerBarrierAtack, SePlayerDead,
                                     SeSmallEnemyDestroy};
const char* const effectKeys[soundEffectCount] = {
    "sePlayerShot",         "sePlayerLaser", "sePlayerRok",     "sePlayerBarrier",
    "sePlayerBarrierAtack", "sePlayerDead",  "sePlayerShotHit", "seSmallEnemyDestroy",
    "seMiddleEnemyDestroy", "seBossDestroy"};
// How long an effect is heard at its loudest: 50 ms.
const std::size_t effectWindow = sampleRate / 20;

double decibels(double ratio) {
    return 20 * std::log10(ratio);
}

class MixLevelTest : public GameTest {
  protected:
    static std::string soundPath(const std::string& name) {
        return std::string(VANTLE_GAME_FOLDER) + "/data/sounds/" + name;
    }

    // Every stage's and boss's music, by file name.
    static std::map<std::string, std::vector<float>> music() {
        std::map<std::string, std::vector<float>> tracks;
        for (int stage = 1; stage <= Game::lastStage; ++stage) {
            for (const char* key : {"stageMusic", "bossMusic"}) {
                const std::string name = getRc().get(key + toDecimal(stage));
                tracks[name] = readOgg(soundPath(name)).samples;
            }
        }
        return tracks;
    }

    static std::vector<float> effect(SoundEffect number) {
        return readWav(soundPath(getRc().get(effectKeys[number]))).samples;
    }
};

TEST_F(MixLevelTest, TheLoudestMusicWithTheLoudestEffectOnEveryChannelStaysBelowFullScale) {
    float musicPeak = 0;
    for (const auto& [name, samples] : music()) {
        musicPeak = std::max(musicPeak, levelsOf(samples).peak);
    }
    std::map<int, float> channelPeaks;
    for (const SoundEffect number : playedEffects) {
        float& peak = channelPeaks[Sound::channelOf(number)];
        peak = std::max(peak, levelsOf(effect(number)).peak);
    }
    double worst = musicPeak * Sound::musicVolume / fullVolume;
    for (const auto& [channel, peak] : channelPeaks) {
        worst += peak * Sound::effectVolume / fullVolume;
    }
    std::cout << "worst case " << worst * 32768 << " of 32767 (music peak " << musicPeak * 32768
              << ", " << channelPeaks.size() << " effect channels), margin "
              << decibels(fullScale / worst) << " dB\n";
    EXPECT_EQ(channelPeaks.size(), 3u);
    EXPECT_LT(worst, fullScale);
}

TEST_F(MixLevelTest, EveryEffectSoundsWellAboveTheLoudestMusic) {
    double musicRms = 0;
    for (const auto& [name, samples] : music()) {
        musicRms = std::max(musicRms, levelsOf(samples).rms);
    }
    musicRms *= Sound::musicVolume / fullVolume;
    for (const SoundEffect number : playedEffects) {
        const double effectRms =
            loudestRmsOf(effect(number), effectWindow) * Sound::effectVolume / fullVolume;
        std::cout << effectKeys[number] << " " << decibels(effectRms / musicRms) << " dB\n";
        EXPECT_GT(decibels(effectRms / musicRms), 6) << effectKeys[number];
    }
}

}  // namespace
