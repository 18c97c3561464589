#pragma once

#include <vector>

#include "tools/synth/arrange.h"

namespace synth {

enum class Ending {
    Loop,  // music: the piece repeats, so sound that runs past its end joins its start
    Tail,  // an effect: it lasts until its last sound has died away
};

// Renders every note and mixes them into one mono track at sampleRate, scaled so that its
// loudest sample reaches `peak`. A tail ends with short fades, so that it starts and stops
// without a click.
std::vector<float> mix(const Arrangement& arrangement, double tempo, Ending ending, double peak);

}  // namespace synth
