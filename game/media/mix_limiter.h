#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// A peak limiter for the mixer's output (signed 16-bit mono), run on the audio thread after
// every mixed buffer: it neither locks nor allocates.
//
// It first raises the buffer by `gain` (the mixer plays its sources quieter than their files, so
// that their sum never reaches full scale before this step) and then holds every sample within
// `ceiling`. A sample x asks for a gain of at most need(x) = min(1, ceiling / |x|). The gain it
// gets is the mean, over the `lookahead` + 1 windows of `lookahead` + 1 samples that hold it,
// of the smallest need in each window; each of those is at most its own need, so no output
// sample can pass the ceiling, whatever comes in. The gain thus falls smoothly over the
// lookahead before a peak, by at most 1 / (lookahead + 1) a sample, and reaches the ceiling only
// at a sample that is the loudest within `lookahead` on either side: a wave keeps its shape, and
// its crests are not flattened. After a peak the gain rises back towards 1 with the time
// constant `releaseSamples` (never above what the windows allow). The output lags the input
// by `lookahead` samples.
class MixLimiter {
  public:
    static constexpr std::size_t lookahead = 64;  // 1.5 ms at 44100 Hz
    // 1 dB below full scale.
    static constexpr float ceiling = 29204;
    // 100 ms at 44100 Hz.
    static constexpr float releaseSamples = 4410;

    explicit MixLimiter(float gain = 1) : gain(gain) {}

    // Takes effect from the next sample on.
    void setGain(float raise) { gain = raise; }

    // Limits `count` samples in place: they come out `lookahead` samples later.
    void process(std::int16_t* samples, std::size_t count);

  private:
    static constexpr std::size_t window = lookahead + 1;
    using Ring = std::array<float, window>;

    static Ring filled(float value) {
        Ring values{};
        values.fill(value);
        return values;
    }

    float gain;
    // Rings over the last `window` samples; `next` is where the next sample goes, the oldest.
    Ring raised{};                 // the input raised by `gain`
    Ring need = filled(1.0f);      // what each of them asks for
    Ring smallest = filled(1.0f);  // the smallest need of the window starting at each
    std::size_t next = 0;
    float applied = 1;
};
