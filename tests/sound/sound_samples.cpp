/*
 * Loads WAV, Ogg Vorbis and headerless recordings into one form, lists of 16-bit samples, and
 * measures how loud they are. The three loaders share append, which adds decoded bytes to the
 * list, and give an empty list for a file they cannot open. levelsOf works on the whole numbers
 * themselves and scales only the root mean square; loudestRmsOf runs it over overlapping windows.
 */
#include "tests/sound/sound_samples.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "common/file_util.h"

namespace {

void append(Samples& samples, const void* bytes, std::size_t count) {
    // The old size is where the new samples go, and has to be read before the resize. Only whole
    // samples are copied: 5 bytes add 2.
    const std::size_t old = samples.size();
    samples.resize(old + count / sizeof(std::int16_t));
    std::memcpy(samples.data() + old, bytes, (samples.size() - old) * sizeof(std::int16_t));
}

bool isFullScale(int sample) {
    // -32767 counts too, so that both directions have the same limit.
    return sample >= 32767 || sample <= -32767;
}

}  // namespace

Samples wavSamples(const std::string& path) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    Samples samples;
    if (SDL_LoadWAV(path.c_str(), &spec, &buffer, &length) == nullptr) {
        return samples;
    }
    // SDL_LoadWAV reports the file's own format and converts nothing to ours, so another rate or
    // channel count has to be turned away here.
    if (spec.format == AUDIO_S16 && spec.channels == 1 && spec.freq == sampleRate) {
        append(samples, buffer, length);
    }
    // SDL allocated the buffer, and it is released whether or not the format fitted.
    SDL_FreeWAV(buffer);
    return samples;
}

Samples oggSamples(const std::string& path) {
    OggVorbis_File file;
    Samples samples;
    if (ov_fopen(path.c_str(), &file) != 0) {
        return samples;
    }
    const vorbis_info* info = ov_info(&file, -1);
    if (info != nullptr && info->channels == 1 && info->rate == sampleRate) {
        char buffer[8192];
        int section = 0;
        // Little-endian, 16-bit, signed: the mixer's form.
        for (long bytes; (bytes = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section)) > 0;) {
            // ov_read may return fewer bytes than the buffer holds, so only those it reports are
            // added.
            append(samples, buffer, static_cast<std::size_t>(bytes));
        }
    }
    ov_clear(&file);
    return samples;
}

Samples rawSamples(const std::string& path) {
    std::string bytes;
    Samples samples;
    if (readWholeFile(path, bytes)) {
        append(samples, bytes.data(), bytes.size());
    }
    return samples;
}

Levels levelsOf(const Samples& samples, std::size_t begin, std::size_t end) {
    end = std::min(end, samples.size());
    begin = std::min(begin, end);
    Levels found;
    double sumOfSquares = 0;
    bool inRun = false;
    int lastFullSecond = -1;
    for (std::size_t i = begin; i < end; ++i) {
        const int sample = samples[i];
        // Taken as int, so -32768 gives a peak of 32768, which 16 bits could not hold.
        found.peak = std::max(found.peak, std::abs(sample));
        sumOfSquares += static_cast<double>(sample) * sample;
        const bool full = isFullScale(sample);
        if (full) {
            ++found.fullScaleSamples;
            found.clippedRuns += inRun ? 0 : 1;
            const int second = static_cast<int>((i - begin) / sampleRate);
            found.secondsWithFullScale += second != lastFullSecond ? 1 : 0;
            lastFullSecond = second;
        }
        inRun = full;
    }
    const std::size_t count = end - begin;
    found.seconds = static_cast<int>((count + sampleRate - 1) / sampleRate);
    // Divided by 32768 to give a fraction, while the peak stays in sample units: a constant 16384
    // has an rms of 0.5.
    found.rms = count > 0 ? std::sqrt(sumOfSquares / static_cast<double>(count)) / 32768 : 0;
    return found;
}

double loudestRmsOf(const Samples& samples, std::size_t window) {
    // The first window is measured even when the sound is shorter than it; the loop below takes
    // only windows that fit completely.
    double loudest = levelsOf(samples, 0, window).rms;
    const std::size_t step = std::max<std::size_t>(window / 4, 1);
    for (std::size_t begin = step; begin + window <= samples.size(); begin += step) {
        loudest = std::max(loudest, levelsOf(samples, begin, begin + window).rms);
    }
    return loudest;
}
