#pragma once

#include <string>
#include <vector>

// A rendered sound file as the game's mixer would see it.
struct DecodedSound {
    long rate = 0;
    int channels = 0;
    int bits = 0;                // of a WAV sample; 0 for a compressed file
    std::vector<float> samples;  // the first channel, from -1 to 1 (a WAV's -32768 is -1)
    double seconds() const {
        return rate > 0 ? static_cast<double>(samples.size()) / static_cast<double>(rate) : 0;
    }
};

// Reads a PCM WAV file; throws std::runtime_error when it is not one.
DecodedSound readWav(const std::string& path);

// Decodes an Ogg Vorbis file; throws std::runtime_error when it is not one.
DecodedSound readOgg(const std::string& path);
