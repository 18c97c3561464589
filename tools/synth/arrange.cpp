/*
 * Flattens a score into note events timed from the start of the piece. For each placed section,
 * arrange() repeats the pattern of every part over the section's length and lets pitches() turn
 * each pattern note into one or more note numbers, asking chordAt() when the part follows the
 * chords. The running length of the piece serves as the start of the current section. Events come
 * out grouped by section and part, not sorted by time.
 */
#include "tools/synth/arrange.h"

namespace synth {

namespace {

// Takes the first chord that ends after the step, so the chords must be in order of start, and
// there must be at least one. With a period of 16 and two chords of 8 steps, step 20 wraps to 4
// and gets the first. Steps past the last chord's end keep that chord.
const Chord& chordAt(const Section& section, int step) {
    const int inPeriod = step % section.chordPeriod;
    for (const Chord& chord : section.chords) {
        if (inPeriod < chord.start + chord.steps) {
            return chord;
        }
    }
    return section.chords.back();
}

// The notes that one pattern note sounds at `step` of its section.
std::vector<int> pitches(const Part& part, const PatternNote& played, const Section& section,
                         int step, int transpose) {
    if (part.kind == Part::Kind::Drum) {
        return {played.note};
    }
    if (part.kind == Part::Kind::Melody) {
        return {played.note + transpose};
    }
    const std::vector<int>& tones = chordAt(section, step).tones;
    // Octave 4 gives 12 * 5 = 60; with octaveUp 1 and no transposition, a tone of 7 becomes 60 +
    // 12 + 7 = 79.
    const int base = 12 * (part.octave + 1) + 12 * played.octaveUp + transpose;
    // A negative tone asks for the whole chord, which becomes one event per tone.
    if (played.tone < 0) {
        std::vector<int> all;
        all.reserve(tones.size());
        for (int tone : tones) {
            all.push_back(base + tone);
        }
        return all;
    }
    const auto index = static_cast<std::size_t>(played.tone);
    // The fourth tone of a triad is its root an octave up.
    return {base + (index < tones.size() ? tones[index] : tones[0] + 12)};
}

}  // namespace

Arrangement arrange(const Score& score) {
    Arrangement out;
    for (const Placement& placed : score.order) {
        const Section& section = score.sections.at(placed.section);
        for (const Part& part : section.parts) {
            // The period must be above zero or the loop would not end. A section of 32 steps with
            // a period of 16 plays the pattern from steps 0 and 16.
            for (int repeat = 0; repeat < section.steps; repeat += part.period) {
                for (const PatternNote& played : part.notes) {
                    const int step = repeat + played.start;
                    for (int note : pitches(part, played, section, step, placed.transpose)) {
                        out.events.push_back({part.instrument, out.steps + step, played.steps, note,
                                              played.velocity});
                    }
                }
            }
        }
        // Moves on only after the last part, since the parts of a section sound together from the
        // same start.
        out.steps += section.steps;
    }
    return out;
}

}  // namespace synth
