// vantle_synth INSTRUMENTS SCORE OUTPUT: renders one score with the instruments of the file
// INSTRUMENTS. An OUTPUT ending in ".ogg" is music that loops; any other is a WAV effect.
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

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: vantle_synth INSTRUMENTS SCORE OUTPUT\n";
        return 2;
    }
    const std::string output = argv[3];
    // Written aside and then renamed, so that a failed render leaves no file that the build
    // would take as up to date.
    const std::string part = output + ".part";
    try {
        const synth::Instruments instruments =
            synth::parseInstruments(synth::readFile(argv[1]), argv[1]);
        const synth::Score score =
            synth::parseScore(synth::readFile(argv[2]), argv[2], instruments);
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
