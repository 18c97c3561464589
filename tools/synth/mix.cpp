/*
 * Renders each event of an arrangement once as a voice, then adds that voice to one track at its
 * start and again for each echo, with the gain multiplied each time. A loop has its length fixed
 * beforehand and wraps; a tail grows as voices are added. Fades come before scaling, so the peak
 * is measured on the final shape.
 */
#include "tools/synth/mix.h"

#include <algorithm>
#include <cmath>

#include "tools/synth/voice.h"

namespace synth {

namespace {

void addAt(std::vector<float>& track, const std::vector<float>& voice, std::size_t start,
           float gain, Ending ending) {
    if (ending == Ending::Tail && track.size() < start + voice.size()) {
        track.resize(start + voice.size());
    }
    const std::size_t size = track.size();
    // In a loop of 100 samples, a voice of 30 that starts at 90 fills 90 to 99 and then 0 to 19.
    std::size_t at = start % size;
    for (float s : voice) {
        track[at] += gain * s;
        if (++at == size) {
            at = 0;
        }
    }
}

void fadeEnds(std::vector<float>& track) {
    const std::size_t in = std::min<std::size_t>(track.size() / 4, sampleRate / 500);
    const std::size_t out = std::min<std::size_t>(track.size() / 4, sampleRate / 100);
    for (std::size_t i = 0; i < in; ++i) {
        track[i] *= static_cast<float>(i) / static_cast<float>(in);
    }
    for (std::size_t i = 0; i < out; ++i) {
        track[track.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
}

}  // namespace

std::vector<float> mix(const Arrangement& arrangement, double tempo, Ending ending, double peak) {
    // Kept fractional and rounded once per position, so that rounding errors don't add up over the
    // piece; at tempo 150 a step is 0.1 s.
    const double stepSamples = 60.0 / tempo / 4 * sampleRate;
    const auto sampleOf = [stepSamples](double steps) {
        return static_cast<std::size_t>(std::llround(steps * stepSamples));
    };
    // A tail starts with one sample so that addAt never takes a remainder by zero.
    std::vector<float> track(ending == Ending::Loop ? sampleOf(arrangement.steps) : 1);
    std::uint32_t seed = 1;
    for (const NoteEvent& event : arrangement.events) {
        const Instrument& in = *event.instrument;
        const std::vector<float> voice = renderVoice(
            in, event.note, event.steps * stepSamples / sampleRate, event.velocity, seed++);
        float gain = 1;
        for (int echo = 0; echo <= static_cast<int>(in.echoCount); ++echo) {
            addAt(track, voice, sampleOf(event.start + echo * 4 * in.echoBeats), gain, ending);
            gain *= static_cast<float>(in.echoGain);
        }
    }
    if (ending == Ending::Tail) {
        fadeEnds(track);
    }
    float loudest = 0;
    for (float s : track) {
        loudest = std::max(loudest, std::fabs(s));
    }
    if (loudest > 0) {
        const auto scale = static_cast<float>(peak / loudest);
        for (float& s : track) {
            s *= scale;
        }
    }
    return track;
}

}  // namespace synth
