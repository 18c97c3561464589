#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Sounds as lists of signed 16-bit mono samples at 44100 Hz, and how loud they are.
using Samples = std::vector<std::int16_t>;

constexpr int sampleRate = 44100;

// A WAV effect as SDL loads it, Ogg Vorbis music decoded as SDL_mixer decodes it, and a mix
// as SDL's disk audio driver writes it (headerless, in the machine's byte order). Empty when
// the file does not load or is not in that form.
Samples wavSamples(const std::string& path);
Samples oggSamples(const std::string& path);
Samples rawSamples(const std::string& path);

// What a stretch of sound reaches. A sample at ±32767 or -32768 is full scale: where the
// mixer's sum went beyond it, it was cut off there.
struct Levels {
    int peak = 0;
    // Root mean square as a fraction of full scale.
    double rms = 0;
    std::int64_t fullScaleSamples = 0;
    // Runs of consecutive full-scale samples.
    std::int64_t clippedRuns = 0;
    // Whole or begun seconds of the stretch, and those with a full-scale sample.
    int seconds = 0;
    int secondsWithFullScale = 0;
};

// The levels of samples[begin, end), both clamped to the samples.
Levels levelsOf(const Samples& samples, std::size_t begin = 0, std::size_t end = SIZE_MAX);
// The largest root mean square over `window` consecutive samples (starting at multiples of a
// quarter window), as a fraction of full scale: how loud an effect is where it is loudest.
double loudestRmsOf(const Samples& samples, std::size_t window);
