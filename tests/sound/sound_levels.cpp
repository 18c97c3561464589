/*
 * Turns a raw recording into samples from -1 to 1 and measures stretches of such samples. levelsOf
 * gathers all its figures in one pass, and loudestRmsOf calls it for one overlapping window after
 * another and keeps the largest result. No state is kept between calls.
 */
#include "tests/sound/sound_levels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/file_util.h"

namespace {

// The highest value a positive 16-bit sample reaches after the division by 32768, so a threshold
// of 1 would miss it.
constexpr float fullScale = 32767.0f / 32768.0f;

}  // namespace

std::vector<float> readRawMix(const std::string& path) {
    std::string bytes;
    std::vector<float> samples;
    if (readWholeFile(path, bytes)) {
        // An odd byte at the end is left out.
        for (std::size_t at = 0; at + sizeof(std::int16_t) <= bytes.size();
             at += sizeof(std::int16_t)) {
            std::int16_t sample = 0;
            std::memcpy(&sample, &bytes[at], sizeof sample);
            samples.push_back(static_cast<float>(sample) / 32768.0f);
        }
    }
    return samples;
}

Levels levelsOf(const std::vector<float>& samples, std::size_t begin, std::size_t end) {
    end = std::min(end, samples.size());
    begin = std::min(begin, end);
    Levels found;
    double sumOfSquares = 0;
    bool inRun = false;
    int lastFullSecond = -1;
    for (std::size_t i = begin; i < end; ++i) {
        const float magnitude = std::fabs(samples[i]);
        found.peak = std::max(found.peak, magnitude);
        sumOfSquares += static_cast<double>(magnitude) * magnitude;
        const bool full = magnitude >= fullScale;
        if (full) {
            ++found.fullScaleSamples;
            // Only the first sample of a run counts, as `inRun` still holds the previous sample's
            // state.
            found.clippedRuns += inRun ? 0 : 1;
            const int second = static_cast<int>((i - begin) / sampleRate);
            found.secondsWithFullScale += second != lastFullSecond ? 1 : 0;
            lastFullSecond = second;
        }
        inRun = full;
    }
    const std::size_t count = end - begin;
    // Rounds up: 44100 samples are 1 second, 44101 are 2.
    found.seconds = static_cast<int>((count + sampleRate - 1) / sampleRate);
    found.rms = count > 0 ? std::sqrt(sumOfSquares / static_cast<double>(count)) : 0;
    return found;
}

double loudestRmsOf(const std::vector<float>& samples, std::size_t window) {
    double loudest = levelsOf(samples, 0, window).rms;
    // At least 1, or a window under 4 samples would never advance.
    const std::size_t step = std::max<std::size_t>(window / 4, 1);
    for (std::size_t begin = step; begin + window <= samples.size(); begin += step) {
        loudest = std::max(loudest, levelsOf(samples, begin, begin + window).rms);
    }
    return loudest;
}
