#pragma once

#include <map>
#include <string>

namespace synth {

enum class Wave { None, Sine, Triangle, Saw, Square, Noise };
enum class FilterMode { None, LowPass, BandPass, HighPass };

// How one instrument sounds. Times are seconds, pitches semitones, levels 0 to 1.
struct Instrument {
    Wave wave = Wave::Sine;
    double duty = 0.5;        // of the square wave
    Wave wave2 = Wave::None;  // a second oscillator, mixed in at `level2`
    double level2 = 0.5;
    double detune2 = 0;  // semitones above the first (fractions detune, 12 is an octave)
    double noise = 0;    // white noise mixed in
    double fmRatio = 1;  // a sine that modulates the first oscillator's phase
    double fmIndex = 0;
    double fmDecay = 0;  // time over which the modulation dies away; 0 keeps it

    double attack = 0.002, decay = 0.2, sustain = 0.7, release = 0.05;
    double length = 0;  // a fixed sounding time for percussion; 0 takes the score's length

    double pitchDrop = 0, pitchTime = 0.05;  // starts this much higher, falling away
    double slide = 0;                        // semitones per second
    double vibratoRate = 0, vibratoDepth = 0, vibratoDelay = 0;
    double tremoloRate = 0, tremoloDepth = 0;

    FilterMode filter = FilterMode::None;
    double cutoff = 8000, resonance = 0;
    double filterEnv = 0, filterDecay = 0.1;  // octaves added at the start, dying away

    double drive = 0;  // soft saturation
    double volume = 0.5;
    double note = 60;  // the pitch of a drum hit

    double echoBeats = 0, echoGain = 0, echoCount = 0;  // repeats of each note
};

using Instruments = std::map<std::string, Instrument>;

// Instrument file format, one setting a line; a word that starts with '#' starts a comment:
//
//   instrument NAME        starts the instrument NAME; the settings below belong to it
//   wave sine              wave, wave2: sine, triangle, saw, square, noise (wave2 also none)
//   filter lowpass         filter: none, lowpass, bandpass, highpass
//   note c2                note: the pitch of a drum hit, a note name
//   attack 0.01            any other field of Instrument, by its name, with a number
//
// Settings not given keep the defaults above. An unknown setting, a bad value, a setting before
// the first instrument or a name used twice is a ParseError naming the file and line.
Instruments parseInstruments(const std::string& text, const std::string& fileName);

}  // namespace synth
