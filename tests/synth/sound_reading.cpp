/*
 * Turns sound files into float samples of their first channel for the tests to measure. WAV files
 * are taken apart by hand, chunk by chunk, and Ogg files go through libvorbisfile; both readers
 * fill the same structure.
 */
#include "tests/synth/sound_reading.h"

#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <stdexcept>

#include "tests/support/temp_dir.h"

namespace {

// Goes from the last byte to the first, as the lowest comes first in the file: bytes 44 AC give
// 0xAC44, 44100. Reading past the end throws std::out_of_range through at().
std::uint32_t little(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    }
    return value;
}

}  // namespace

DecodedSound readWav(const std::string& path) {
    const std::string bytes = TempDir::read(path);
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        throw std::runtime_error(path + " is not a WAV file");
    }
    DecodedSound sound;
    bool pcm = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t size = little(bytes, at + 4, 4);
        if (id == "fmt ") {
            pcm = little(bytes, at + 8, 2) == 1;
            sound.channels = static_cast<int>(little(bytes, at + 10, 2));
            sound.rate = little(bytes, at + 12, 4);
            // The data chunk counts only after a "fmt " chunk has announced 16-bit PCM; until then
            // bits is 0.
            sound.bits = static_cast<int>(little(bytes, at + 22, 2));
        } else if (id == "data" && pcm && sound.bits == 16 && at + 8 + size <= bytes.size()) {
            const std::size_t frame = 2 * static_cast<std::size_t>(sound.channels);
            for (std::size_t i = at + 8; i + frame <= at + 8 + size; i += frame) {
                // The cast restores the sign: 0x8000 becomes -32768, stored as -1.
                const auto sample = static_cast<std::int16_t>(little(bytes, i, 2));
                sound.samples.push_back(static_cast<float>(sample) / 32768.0f);
            }
            return sound;
        }
        // Chunks are padded to an even length: a size of 5 advances by 8 + 5 + 1.
        at += 8 + size + (size & 1);
    }
    throw std::runtime_error(path + " has no 16-bit PCM data");
}

DecodedSound readOgg(const std::string& path) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        throw std::runtime_error(path + " is not an Ogg Vorbis file");
    }
    DecodedSound sound;
    const vorbis_info* info = ov_info(&file, -1);
    sound.rate = info->rate;
    sound.channels = info->channels;
    int section = 0;
    float** pcm = nullptr;
    // Returns samples per channel, 0 at the end and a negative number for an error.
    for (long read; (read = ov_read_float(&file, &pcm, 4096, &section)) != 0;) {
        if (read < 0) {
            ov_clear(&file);
            throw std::runtime_error(path + " does not decode");
        }
        sound.samples.insert(sound.samples.end(), pcm[0], pcm[0] + read);
    }
    ov_clear(&file);
    return sound;
}
