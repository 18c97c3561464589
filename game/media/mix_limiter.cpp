#include "game/media/mix_limiter.h"

#include <algorithm>
#include <cmath>

namespace {

// How far the gain comes back towards what the windows allow each sample.
const float releaseStep = 1.0f - std::exp(-1.0f / MixLimiter::releaseSamples);

}  // namespace

void MixLimiter::process(std::int16_t* samples, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const float x = static_cast<float>(samples[i]) * gain;
        const float magnitude = std::fabs(x);
        raised[next] = x;
        need[next] = magnitude > ceiling ? ceiling / magnitude : 1.0f;
        // The window of the sample going out (the oldest, after `next`) reaches this new one.
        const std::size_t out = next + 1 == window ? 0 : next + 1;
        smallest[out] = *std::min_element(need.begin(), need.end());
        float sum = 0;
        for (const float least : smallest) {
            sum += least;
        }
        const float allowed = sum / static_cast<float>(window);
        applied = allowed < applied ? allowed : applied + (allowed - applied) * releaseStep;
        // Rounding of the float arithmetic aside, the rule already keeps it within.
        samples[i] = static_cast<std::int16_t>(
            std::lround(std::clamp(raised[out] * applied, -ceiling, ceiling)));
        next = out;
    }
}
