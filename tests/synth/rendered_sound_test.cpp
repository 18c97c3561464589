// The sound effects and music that the build renders into the game folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/synth/sound_reading.h"

namespace {

const std::string sounds = SOUND_DIR;
const char* const effectNames[] = {"shot",           "laser",       "rok",      "barrier",
                                   "barrier_end",    "dead",        "shot_hit", "small_destroy",
                                   "middle_destroy", "boss_destroy"};
const char* const tracks[] = {"stage1", "stage2", "stage3", "stage4", "stage5", "stage6", "stage7",
                              "boss1",  "boss2",  "boss3",  "boss4",  "boss5",  "boss6",  "boss7"};

// A sample at -1 or within one step of 16 bits of ±1 is at full scale, the mark of clipping.
float peakOf(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) {
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}
constexpr float fullScale = 32766.0f / 32768.0f;

TEST(RenderedEffects, AreShortMonoWavsWithoutClippingThatStartAndEndSilently) {
    for (const char* name : effectNames) {
        SCOPED_TRACE(name);
        const DecodedSound sound = readWav(sounds + "/" + name + ".wav");
        EXPECT_EQ(sound.rate, 44100);
        EXPECT_EQ(sound.channels, 1);
        EXPECT_EQ(sound.bits, 16);
        EXPECT_GE(sound.seconds(), 0.05);
        EXPECT_LE(sound.seconds(), 1.5);
        EXPECT_LT(peakOf(sound.samples), fullScale);
        EXPECT_GT(peakOf(sound.samples), 0.25f);  // audible over the music
        ASSERT_FALSE(sound.samples.empty());
        EXPECT_LT(std::fabs(sound.samples.front()), 0.002f);
        EXPECT_LT(std::fabs(sound.samples.back()), 0.002f);
    }
}

// Loudness over eight stretches of the sound and its share of energy in eight octave bands:
// two effects that sound alike have close profiles.
std::vector<double> profileOf(const std::vector<float>& samples, long rate) {
    std::vector<double> profile;
    const std::size_t stretch = samples.size() / 8;
    for (std::size_t part = 0; part < 8; ++part) {
        double energy = 0;
        for (std::size_t i = part * stretch; i < (part + 1) * stretch; ++i) {
            energy += samples[i] * samples[i];
        }
        profile.push_back(std::sqrt(energy / static_cast<double>(stretch)));
    }
    const double loudest = *std::max_element(profile.begin(), profile.end());
    for (double& v : profile) {
        v /= loudest;
    }
    std::vector<double> bands;
    for (double centre = 100; centre < 16000; centre *= 2) {
        // A band-pass biquad one octave wide around `centre`.
        const double w = 2 * M_PI * centre / static_cast<double>(rate);
        const double alpha = std::sin(w) * std::sinh(std::log(2.0) / 2 * w / std::sin(w));
        const double a0 = 1 + alpha;
        double x1 = 0;
        double x2 = 0;
        double y1 = 0;
        double y2 = 0;
        double energy = 0;
        for (float x : samples) {
            const double y =
                (alpha * x - alpha * x2 + 2 * std::cos(w) * y1 - (1 - alpha) * y2) / a0;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            energy += y * y;
        }
        bands.push_back(energy);
    }
    double total = 0;
    for (double e : bands) {
        total += e;
    }
    for (double e : bands) {
        profile.push_back(std::sqrt(e / total));
    }
    profile.push_back(std::log(static_cast<double>(samples.size()) / static_cast<double>(rate)));
    return profile;
}

double distance(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        sum += (a[i] - b[i]) * (a[i] - b[i]);
    }
    return std::sqrt(sum);
}

TEST(RenderedEffects, SoundDistinctFromOneAnother) {
    std::vector<std::vector<double>> profiles;
    for (const char* name : effectNames) {
        const DecodedSound sound = readWav(sounds + "/" + name + ".wav");
        profiles.push_back(profileOf(sound.samples, sound.rate));
    }
    for (std::size_t a = 0; a < profiles.size(); ++a) {
        for (std::size_t b = a + 1; b < profiles.size(); ++b) {
            EXPECT_GT(distance(profiles[a], profiles[b]), 0.3)
                << effectNames[a] << " and " << effectNames[b] << " sound alike";
        }
    }
}

// The mean change between neighbouring samples within `count` samples of the start and end.
float meanStepNearEnds(const std::vector<float>& s, std::size_t count) {
    double sum = 0;
    for (std::size_t i = 1; i < count; ++i) {
        sum += std::fabs(s[i] - s[i - 1]) + std::fabs(s[s.size() - i] - s[s.size() - i - 1]);
    }
    return static_cast<float>(sum / static_cast<double>(2 * (count - 1)));
}

float rmsOf(std::vector<float>::const_iterator from, std::vector<float>::const_iterator to) {
    double sum = 0;
    for (auto i = from; i != to; ++i) {
        sum += *i * *i;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

TEST(RenderedMusic, EveryTrackLoopsForOneToTwoAndAHalfMinutesWithoutAStep) {
    for (const char* name : tracks) {
        SCOPED_TRACE(name);
        const DecodedSound track = readOgg(sounds + "/" + name + ".ogg");
        EXPECT_EQ(track.rate, 44100);
        EXPECT_TRUE(track.channels == 1 || track.channels == 2);
        EXPECT_GE(track.seconds(), 60);
        EXPECT_LE(track.seconds(), 150);
        EXPECT_LT(peakOf(track.samples), fullScale);
        ASSERT_GT(track.samples.size(), 1000u);
        // Played as a loop, the first sample follows the last: that step must be like the
        // music's own steps around it (a click is many times steeper)...
        const float seam = std::fabs(track.samples.front() - track.samples.back());
        EXPECT_LE(seam, 4 * meanStepNearEnds(track.samples, 64) + 0.002f)
            << "last " << track.samples.back() << ", first " << track.samples.front();
        // ...and the music plays on through the seam: no fade or silence around it.
        const auto tenth = static_cast<long>(track.rate / 10);
        const float whole = rmsOf(track.samples.begin(), track.samples.end());
        EXPECT_GT(rmsOf(track.samples.begin(), track.samples.begin() + tenth), whole / 4);
        EXPECT_GT(rmsOf(track.samples.end() - tenth, track.samples.end()), whole / 4);
    }
}

TEST(RenderedMusic, NoTwoTracksAlike) {
    // Ten seconds from the middle of each track: different tunes do not correlate.
    std::vector<std::vector<float>> middles;
    for (const char* name : tracks) {
        const DecodedSound track = readOgg(sounds + "/" + name + ".ogg");
        const std::size_t from = track.samples.size() / 2;
        middles.emplace_back(track.samples.begin() + static_cast<long>(from),
                             track.samples.begin() + static_cast<long>(from) + 441000);
    }
    for (std::size_t a = 0; a < middles.size(); ++a) {
        for (std::size_t b = a + 1; b < middles.size(); ++b) {
            double ab = 0;
            double aa = 0;
            double bb = 0;
            for (std::size_t i = 0; i < middles[a].size(); ++i) {
                ab += middles[a][i] * middles[b][i];
                aa += middles[a][i] * middles[a][i];
                bb += middles[b][i] * middles[b][i];
            }
            EXPECT_LT(std::fabs(ab) / std::sqrt(aa * bb), 0.5)
                << tracks[a] << " and " << tracks[b] << " are alike";
        }
    }
}

}  // namespace
