#include "tools/synth/mix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tools/synth/voice.h"

namespace {

float loudestOf(const std::vector<float>& track, std::size_t from, std::size_t to) {
    float loudest = 0;
    for (std::size_t i = from; i < to; ++i) {
        loudest = std::max(loudest, std::fabs(track[i]));
    }
    return loudest;
}

// One long-released tone on the last step of a one-bar piece.
synth::Arrangement lateNote(const synth::Instrument& tone) {
    return {{{&tone, 15, 1, 69, 1.0}}, 16};
}

TEST(Mix, MusicCarriesTheTailsOfItsLastNotesIntoItsStart) {
    synth::Instrument tone;
    tone.release = 0.5;
    const std::vector<float> track = synth::mix(lateNote(tone), 120, synth::Ending::Loop, 0.5);
    // A bar at 120 beats a minute is two seconds; the note starts 1.875 s in and rings on.
    ASSERT_EQ(track.size(), 2u * synth::sampleRate);
    EXPECT_NEAR(loudestOf(track, 0, track.size()), 0.5, 1e-6);
    EXPECT_GT(loudestOf(track, 0, synth::sampleRate / 10), 0.1);
    EXPECT_EQ(loudestOf(track, synth::sampleRate * 6 / 10, synth::sampleRate), 0.0f);
}

TEST(Mix, AnEffectLastsUntilItsLastSoundDiesAndFadesAtBothEnds) {
    synth::Instrument tone;
    tone.wave = synth::Wave::Square;  // loud from its very first sample without a fade
    tone.attack = 0;
    tone.release = 0.5;
    const std::vector<float> track = synth::mix(lateNote(tone), 120, synth::Ending::Tail, 0.7);
    const std::size_t noteStart = synth::sampleRate * 15 / 8;
    EXPECT_GE(track.size(), noteStart + synth::sampleRate / 2);
    EXPECT_NEAR(loudestOf(track, 0, track.size()), 0.7, 1e-6);
    EXPECT_EQ(track.front(), 0.0f);
    EXPECT_LT(std::fabs(track.back()), 1e-3f);
}

TEST(Voice, TheSameNoteAndSeedRenderTheSameSamples) {
    synth::Instrument noisy;
    noisy.noise = 1;
    EXPECT_EQ(synth::renderVoice(noisy, 60, 0.1, 1, 7), synth::renderVoice(noisy, 60, 0.1, 1, 7));
    EXPECT_NE(synth::renderVoice(noisy, 60, 0.1, 1, 7), synth::renderVoice(noisy, 60, 0.1, 1, 8));
}

}  // namespace
