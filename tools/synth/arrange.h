#pragma once

#include <vector>

#include "tools/synth/score.h"

namespace synth {

// One note to sound, in steps from the start of the piece.
struct NoteEvent {
    const Instrument* instrument = nullptr;
    int start = 0;
    int steps = 0;
    int note = 0;
    double velocity = 1;
};

struct Arrangement {
    std::vector<NoteEvent> events;
    int steps = 0;  // the length of the whole piece
};

// Lays the score's sections out one after another and resolves every chord tone.
Arrangement arrange(const Score& score);

}  // namespace synth
