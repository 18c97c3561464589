/*
 * Turns note and chord names into semitone numbers, and note numbers into frequencies. Notes and
 * chords share one reader for the letter and its accidental, which reports how many characters it
 * took, so that the caller can judge the rest: a single octave digit for a note, a known quality
 * for a chord.
 */
#include "tools/synth/pitch.h"

#include <cctype>
#include <cmath>
#include <map>

namespace synth {

namespace {

// The pitch class of a letter with its optional '#' or 'b'; `used` is the characters read.
std::optional<int> pitchClass(const std::string& name, std::size_t& used) {
    static const int classes[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (name.empty()) {
        return std::nullopt;
    }
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    if (letter < 'a' || letter > 'g') {
        return std::nullopt;
    }
    int pc = classes[letter - 'a'];
    used = 1;
    if (name.size() > 1 && (name[1] == '#' || name[1] == 'b')) {
        pc += name[1] == '#' ? 1 : -1;
        used = 2;
    }
    // Adding 12 first keeps the remainder from going negative: Cb is -1 and becomes 11, B# is 12
    // and becomes 0.
    return (pc + 12) % 12;
}

}  // namespace

std::optional<int> noteNumber(const std::string& name) {
    std::size_t used = 0;
    const auto pc = pitchClass(name, used);
    // Exactly one digit must follow the pitch, so "a", "a10" and "a4x" are all refused.
    if (!pc || used + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[used]))) {
        return std::nullopt;
    }
    // Flats and sharps that cross the octave keep the written octave's letter: cb4 is b3.
    int note = 12 * (name[used] - '0' + 1) + *pc;
    // In the other direction, b#4 has pitch class 0 and comes out as 60, so it needs 12 more to
    // reach 72, which is c5.
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    if (letter == 'c' && name[1] == 'b') {
        note -= 12;
    } else if (letter == 'b' && name[1] == '#') {
        note += 12;
    }
    return note;
}

std::vector<int> chordTones(const std::string& name) {
    static const std::map<std::string, std::vector<int>> qualities = {
        {"", {0, 4, 7}},          {"m", {0, 3, 7}},        {"7", {0, 4, 7, 10}},
        {"m7", {0, 3, 7, 10}},    {"maj7", {0, 4, 7, 11}}, {"dim", {0, 3, 6}},
        {"dim7", {0, 3, 6, 9}},   {"aug", {0, 4, 8}},      {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},      {"5", {0, 7}},           {"m6", {0, 3, 7, 9}},
        {"madd9", {0, 3, 7, 14}}, {"add9", {0, 4, 7, 14}},
    };
    std::size_t used = 0;
    // pitchClass takes either case, so the capital is demanded here.
    if (name.empty() || !std::isupper(static_cast<unsigned char>(name[0]))) {
        return {};
    }
    const auto pc = pitchClass(name, used);
    const auto quality = pc ? qualities.find(name.substr(used)) : qualities.end();
    if (quality == qualities.end()) {
        return {};
    }
    std::vector<int> tones;
    for (int interval : quality->second) {
        // Not wrapped at the octave, so the tones keep rising: Am gives 9, 12, 16.
        tones.push_back(*pc + interval);
    }
    return tones;
}

double noteFrequency(double note) {
    return 440.0 * std::exp2((note - 69.0) / 12.0);
}

}  // namespace synth
