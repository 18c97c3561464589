/*
 * Encodes float samples as a 16-bit mono WAV in memory, then writes that to disk. Sizes come from
 * the sample count up front, so the header needs no later patching. Header numbers and samples
 * share the same little-endian helpers.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "tools/synth/sound_files.h"
#include "tools/synth/voice.h"

namespace synth {

namespace {

// Low byte first on any host: 0x1234 becomes 34 12.
void put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

std::string wavBytes(const std::vector<float>& track) {
    const auto dataBytes = static_cast<std::uint32_t>(track.size() * 2);
    std::string out = "RIFF";
    // Counts everything after this field: 8 + 4 + 16 + 8 header bytes, plus samples.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, sampleRate);
    put32(out, sampleRate * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (float s : track) {
        // Clamping first stops loud peaks wrapping: 1.5 would scale to 49151, which reads back
        // negative as 16 bits.
        const long value = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put16(out, static_cast<std::uint32_t>(static_cast<std::uint16_t>(value)));
    }
    return out;
}

void writeWav(const std::string& path, const std::vector<float>& track) {
    std::ofstream file(path, std::ios::binary);
    file << wavBytes(track);
    // A failed open also lands here, since the stream stays in its failed state.
    if (!file) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace synth
