// vantle_synth INSTRUMENTS SCORE OUTPUT [SEMITONES]: renders one score with the instruments of
// the file INSTRUMENTS, transposed by SEMITONES (-12 to 12, for the variants of an effect). An
// OUTPUT ending in ".ogg" is music that loops; any other is a WAV effect.
#include <cstdio>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>

#include "tools/synth/arrange.h"
#include "tools/synth/mix.h"
#include "tools/synth/sound_files.h"
#include "tools/synth/text_lines.h"

namespace {

// Music stays below the effects, which the mixer adds on top of it.
constexpr double musicPeak = 0.5;
constexpr double effectPeak = 0.7;

constexpr int mostSemitones = 12;

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A whole number of semitones within the range; false for anything else.
bool readSemitones(const std::string& text, int& semitones) {
    std::size_t used = 0;
    try {
        semitones = std::stoi(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == text.size() && semitones >= -mostSemitones && semitones <= mostSemitones;
}

}  // namespace

int main(int argc, char** argv) {
    int semitones = 0;
    if ((argc != 4 && argc != 5) || (argc == 5 && !readSemitones(argv[4], semitones))) {
        std::cerr << "usage: vantle_synth INSTRUMENTS SCORE OUTPUT [SEMITONES]\n";
        return 2;
    }
    const std::string output = argv[3];
    // Written aside and then renamed, so that a failed render leaves no file that the build
    // would take as up to date.
    const std::string part = output + ".part";
    try {
        const synth::Instruments instruments =
            synth::parseInstruments(synth::readFile(argv[1]), argv[1]);
        synth::Score score = synth::parseScore(synth::readFile(argv[2]), argv[2], instruments);
        for (synth::Placement& placed : score.order) {
            placed.transpose += semitones;
        }
        const bool music = endsWith(output, ".ogg");
        const std::vector<float> track = synth::mix(
            synth::arrange(score), score.tempo, music ? synth::Ending::Loop : synth::Ending::Tail,
            music ? musicPeak : effectPeak);
        if (music) {
            synth::writeOgg(part, track);
        } else {
            synth::writeWav(part, track);
        }
        if (std::rename(part.c_str(), output.c_str()) != 0) {
            throw std::runtime_error("cannot rename " + part);
        }
    } catch (const std::exception& e) {
        std::remove(part.c_str());
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
