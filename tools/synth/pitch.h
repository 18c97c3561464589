#pragma once

#include <optional>
#include <string>
#include <vector>

namespace synth {

// A note name such as "a4", "C#5" or "eb3" as a MIDI note number (a4 = 69).
std::optional<int> noteNumber(const std::string& name);

// A chord name such as "Am", "F#7", "Bbmaj7", "Cdim" or "E5": the semitones of its tones
// above middle C's octave (root first, in rising order). Empty when the name is unknown.
std::vector<int> chordTones(const std::string& name);

// 440 Hz tuning; fractional note numbers bend between semitones.
double noteFrequency(double note);

}  // namespace synth
