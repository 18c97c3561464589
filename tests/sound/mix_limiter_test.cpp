// The limiter's rule on buffers: it passes what stays below its ceiling as it came, only later;
// it holds anything louder below the ceiling by a gain that moves smoothly, without flattening
// the waves; and it comes back up once the loud part is over.
#include "game/media/mix_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr std::size_t delay = MixLimiter::lookahead;
constexpr double rate = 44100;

std::vector<std::int16_t> sine(double hz, double amplitude, std::size_t count) {
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] = static_cast<std::int16_t>(
            std::lround(amplitude * std::sin(2 * M_PI * hz * static_cast<double>(i) / rate)));
    }
    return samples;
}

// Limited in buffers of `buffer` samples, as the mixer hands them over.
std::vector<std::int16_t> limited(std::vector<std::int16_t> samples, float gain,
                                  std::size_t buffer = 4096) {
    MixLimiter limiter(gain);
    for (std::size_t at = 0; at < samples.size(); at += buffer) {
        limiter.process(samples.data() + at, std::min(buffer, samples.size() - at));
    }
    return samples;
}

int peakOf(const std::vector<std::int16_t>& samples, std::size_t begin, std::size_t end) {
    int peak = 0;
    for (std::size_t i = begin; i < end; ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    return peak;
}

TEST(MixLimiterTest, WhatStaysBelowTheCeilingComesOutRaisedAndLater) {
    struct Case {
        float gain;
        double amplitude;
        std::size_t buffer;
    };
    const Case cases[] = {{1, 29000, 4096}, {1, 12000, 100}, {2, 14000, 4096}, {6, 4000, 37}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gain);
        const std::vector<std::int16_t> in = sine(440, c.amplitude, 20000);
        const std::vector<std::int16_t> out = limited(in, c.gain, c.buffer);
        for (std::size_t i = 0; i < delay; ++i) {
            ASSERT_EQ(out[i], 0) << i;
        }
        for (std::size_t i = delay; i < in.size(); ++i) {
            ASSERT_NEAR(out[i], in[i - delay] * c.gain, 0.5 + c.gain * 0.5e-5 * c.amplitude) << i;
        }
    }
}

TEST(MixLimiterTest, NothingLouderPassesTheCeilingAndTheWavesKeepTheirShape) {
    // A tone six times over the ceiling, as the mixer's sum at full volumes can be.
    const std::vector<std::int16_t> in = sine(220, 30000, 44100);
    const std::vector<std::int16_t> out = limited(in, 6);
    EXPECT_LE(peakOf(out, 0, out.size()), static_cast<int>(MixLimiter::ceiling));
    // Once the gain has settled, the output is the input times one steady gain: a tone, not
    // a clipped square. A flattened wave would stay at the ceiling for several samples (two
    // are a crest that falls between them).
    const std::size_t settled = 22050;
    int flatRuns = 0;
    double lowest = 1e9;
    double highest = 0;
    for (std::size_t i = settled; i < out.size(); ++i) {
        const int source = in[i - delay];
        const auto atCeiling = [&](std::size_t at) {
            return static_cast<float>(std::abs(out[at])) >= MixLimiter::ceiling - 1;
        };
        flatRuns += atCeiling(i) && atCeiling(i - 1) && atCeiling(i - 2) ? 1 : 0;
        if (std::abs(source) > 10000) {
            const double ratio = static_cast<double>(out[i]) / source;
            lowest = std::min(lowest, ratio);
            highest = std::max(highest, ratio);
        }
    }
    EXPECT_GT(lowest, 0);
    EXPECT_LT(highest / lowest, 1.02);
    EXPECT_EQ(flatRuns, 0);
    EXPECT_GT(peakOf(out, settled, out.size()), 0.97 * MixLimiter::ceiling);
}

TEST(MixLimiterTest, NoInputPassesTheCeilingAtAnyGain) {
    std::minstd_rand random(7);
    std::uniform_int_distribution<int> anySample(-32768, 32767);
    for (const float gain : {1.0f, 2.5f, 6.1f, 40.0f}) {
        SCOPED_TRACE(gain);
        std::vector<std::int16_t> in(30000);
        // Full-scale noise, then a square wave jumping between the extremes, then silence with
        // lone full-scale clicks.
        for (std::size_t i = 0; i < in.size(); ++i) {
            if (i < 10000) {
                in[i] = static_cast<std::int16_t>(anySample(random));
            } else if (i < 20000) {
                in[i] = (i / 50) % 2 == 0 ? 32767 : -32768;
            } else {
                in[i] = i % 997 == 0 ? -32768 : 0;
            }
        }
        const std::vector<std::int16_t> out = limited(in, gain, 512);
        EXPECT_LE(peakOf(out, 0, out.size()), static_cast<int>(MixLimiter::ceiling));
    }
}

TEST(MixLimiterTest, TheGainEasesDownBeforeAPeakAndComesBackAfterIt) {
    // A tone raised to just below the ceiling, with one burst of 20 ms four times as loud.
    const float raise = 3;
    std::vector<std::int16_t> in = sine(300, 8000, 44100);
    const std::size_t burst = 22050;
    const std::size_t burstEnd = burst + 882;
    for (std::size_t i = burst; i < burstEnd; ++i) {
        in[i] = static_cast<std::int16_t>(in[i] * 4);
    }
    const std::vector<std::int16_t> out = limited(in, raise);
    // The gain the limiter applied to input sample i, where the source is loud enough to tell.
    auto gainAt = [&](std::size_t i) {
        return static_cast<double>(out[i + delay]) / (raise * static_cast<double>(in[i]));
    };
    double previous = 1;
    std::size_t previousAt = burst - 2 * delay;
    for (std::size_t i = previousAt; i < burstEnd; ++i) {
        if (std::abs(in[i]) > 4000) {
            const double gain = gainAt(i);
            // It falls by at most 1 / (lookahead + 1) a sample, never in one jump.
            EXPECT_GE(gain, previous - 1.05 * static_cast<double>(i - previousAt) / (delay + 1))
                << i;
            previous = gain;
            previousAt = i;
        }
    }
    EXPECT_LE(peakOf(out, 0, out.size()), static_cast<int>(MixLimiter::ceiling));
    EXPECT_GT(peakOf(out, burst + delay, burstEnd + delay), 0.97 * MixLimiter::ceiling);
    // Before the ramp the tone is untouched. Right after the burst the gain is still down;
    // three release times later it is back within 5 % of 1.
    const auto outPeak = [&](std::size_t from) {
        return peakOf(out, from + delay, from + delay + 400);
    };
    const auto inPeak = [&](std::size_t from) {
        return raise * static_cast<float>(peakOf(in, from, from + 400));
    };
    EXPECT_NEAR(outPeak(burst - 2 * delay - 400), inPeak(burst - 2 * delay - 400), 1);
    EXPECT_LT(outPeak(burstEnd + 100), 0.5 * inPeak(burstEnd + 100));
    const std::size_t later = burstEnd + static_cast<std::size_t>(3 * MixLimiter::releaseSamples);
    EXPECT_GT(outPeak(later), 0.95 * inPeak(later));
}

}  // namespace
