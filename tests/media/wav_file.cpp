/*
 * Samples a 440 Hz sine at amplitude 0.06 and has synth::wavBytes turn the samples into the file's
 * bytes.
 */
#include "tests/media/wav_file.h"

#include <cmath>
#include <vector>

#include "game/playfield/math_util.h"
#include "tools/synth/sound_files.h"
#include "tools/synth/voice.h"

std::string makeWav(int milliseconds) {
    // At 44100 Hz the default 50 ms gives 2205 samples.
    const int samples = synth::sampleRate * milliseconds / 1000;
    std::vector<float> tone(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i) {
        const double t = static_cast<double>(i) / synth::sampleRate;
        tone[static_cast<std::size_t>(i)] =
            static_cast<float>(0.06 * std::sin(2 * piDouble * 440 * t));
    }
    return synth::wavBytes(tone);
}
