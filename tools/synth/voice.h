#pragma once

#include <cstdint>
#include <vector>

#include "tools/synth/instrument.h"

namespace synth {

constexpr int sampleRate = 44100;

// The samples of one note of `instrument`: held for `seconds` (unless the instrument has a
// fixed length), then released. `seed` makes its noise repeatable.
std::vector<float> renderVoice(const Instrument& instrument, double note, double seconds,
                               double velocity, std::uint32_t seed);

}  // namespace synth
