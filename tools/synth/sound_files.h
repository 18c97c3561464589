#pragma once

#include <string>
#include <vector>

namespace synth {

// The bytes of a 16-bit PCM WAV file of a mono track (samples from -1 to 1) at sampleRate.
std::string wavBytes(const std::vector<float>& track);

// Writes a mono track at sampleRate as 16-bit PCM WAV.
void writeWav(const std::string& path, const std::vector<float>& track);

// Writes a mono track at sampleRate as Ogg Vorbis.
void writeOgg(const std::string& path, const std::vector<float>& track);

}  // namespace synth
