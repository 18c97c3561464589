#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/synth/instrument.h"

namespace synth {

// One note of a part, in steps from the start of the part's pattern.
struct PatternNote {
    int start = 0;
    int steps = 1;
    double velocity = 1;
    int note = 0;      // the MIDI note of a melody or drum part
    int tone = 0;      // in an accompaniment: the chord tone (0 = root), or -1 for all of them
    int octaveUp = 0;  // in an accompaniment: octaves above the part's octave
};

// One line of a section: a pattern that repeats through the whole section.
struct Part {
    enum class Kind { Melody, Accompaniment, Drum };
    Kind kind = Kind::Melody;
    const Instrument* instrument = nullptr;
    int octave = 0;  // where an accompaniment voices its chords
    int period = 0;  // steps of the pattern
    std::vector<PatternNote> notes;
};

struct Chord {
    int start = 0;
    int steps = 0;
    std::vector<int> tones;  // semitones above C
};

struct Section {
    int steps = 0;
    std::vector<Chord> chords;  // repeats through the section, like a pattern
    int chordPeriod = 0;
    std::vector<Part> parts;
};

struct Placement {
    std::string section;
    int transpose = 0;  // semitones, for every part but the drums
};

struct Score {
    double tempo = 0;  // beats a minute; a beat is four steps
    int stepsPerBar = 16;
    std::map<std::string, Section> sections;
    std::vector<Placement> order;  // what plays, one section after another
};

// Score file format, one statement a line; a word that starts with '#' starts a comment:
//
//   tempo 152              beats a minute (required); a step is a quarter of a beat
//   bar 16                 steps in a bar (default 16: 4/4 in sixteenths; 14 gives 7/8)
//   section NAME BARS      starts a section of BARS bars; its lines follow, up to
//   end                    the end of the section
//   play NAME NAME+2 ...   the sections in playing order, a section NAME+N or NAME-N
//                          transposed by N semitones; several play lines follow each other
//
// Lines inside a section; every pattern repeats to fill the section, so its length must
// divide the section's length:
//
//   use NAME               copies the chords and parts of the section NAME, defined earlier
//   chords Am F C:8 G7:8   the chord progression; a chord lasts a bar, or :STEPS. A chord is a
//                          root (C, F#, Bb) and nothing (major) or m, 7, m7, maj7, dim, dim7,
//                          aug, sus2, sus4, 5, m6, add9 or madd9
//   melody INSTR : a4:3 c5 r:2 e5:2 ...
//                          notes by name (a4 = 440 Hz), each one step long or :STEPS, r a rest
//   comp INSTR OCTAVE : 1.5.3-5.
//                          plays the current chord, voiced from OCTAVE up, one character a step:
//                          1 to 4 a chord tone (1 the root, 4 the seventh or the octave),
//                          5 to 7 tones 1 to 3 an octave higher, c the whole chord,
//                          - holds the note before, . rests
//   drum INSTR : X.x.g...  hits at the instrument's note: X loud, x normal, g ghost, . rest,
//                          - holds the hit before
//
// Spaces inside a pattern and '|' words between notes only help the eye. Every fault is a
// ParseError that names the file and the line.
Score parseScore(const std::string& text, const std::string& fileName,
                 const Instruments& instruments);

}  // namespace synth
