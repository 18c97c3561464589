#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// How loud sounds and mixes are, from their samples from -1 to 1 (as tests/synth/sound_reading.h
// decodes the rendered files), mono at 44100 Hz.
constexpr int sampleRate = 44100;

// A mix as SDL's disk audio driver writes it: signed 16-bit samples in the machine's byte order,
// without a header; empty when the file cannot be read.
std::vector<float> readRawMix(const std::string& path);

// What a stretch of sound reaches. A 16-bit sample at ±32767 or -32768 is full scale: where the
// mixer's sum went beyond it, it was cut off there.
struct Levels {
    float peak = 0;
    double rms = 0;
    std::int64_t fullScaleSamples = 0;
    // Runs of consecutive full-scale samples.
    std::int64_t clippedRuns = 0;
    // Whole or begun seconds of the stretch, and those with a full-scale sample.
    int seconds = 0;
    int secondsWithFullScale = 0;
};

// The levels of samples[begin, end), both clamped to the samples.
Levels levelsOf(const std::vector<float>& samples, std::size_t begin = 0,
                std::size_t end = SIZE_MAX);
// The largest root mean square over `window` consecutive samples (starting at multiples of a
// quarter window): how loud an effect is where it is loudest.
double loudestRmsOf(const std::vector<float>& samples, std::size_t window);
