/*
 * Checks the text formats for scores and instruments. Good scores go through parsing and arranging
 * and are compared as lists of start, length and note number; faulty input is compared by its
 * exact error text, file name and line included. The score tests share one small set of
 * instruments, and the instrument tests parse their own text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/synth/arrange.h"
#include "tools/synth/score.h"
#include "tools/synth/text_lines.h"

namespace {

using synth::Instruments;
using synth::NoteEvent;

// A setting belongs to the instrument named last, so c2 (note 36) is the kick's note and lead
// keeps its default.
Instruments twoInstruments() {
    return synth::parseInstruments("instrument lead\ninstrument kick\nnote c2\n", "i.txt");
}

// Only parses and never arranges, so each expected fault must be found by parseScore itself. An
// exception of another type passes through and fails the test.
std::string errorOf(const std::string& text) {
    try {
        synth::parseScore(text, "scores/x.txt", twoInstruments());
    } catch (const synth::ParseError& e) {
        return e.what();
    }
    return "no error";
}

// One whole score and the complete message it must raise, not just a part of it.
struct BadScore {
    const char* text;
    const char* message;
};

TEST(ScoreFile, EachFaultNamesTheFileAndLine) {
    const BadScore cases[] = {
        {"tempo 120\nsection a 1\nmelody lead : a4:8 h4:8\nend\nplay a\n",
         "scores/x.txt:3: 'h4' is not a note"},
        {"tempo 120\nsection a 1\nmelody organ : a4:16\nend\nplay a\n",
         "scores/x.txt:3: unknown instrument 'organ'"},
        {"tempo 120\nsection a 1\ndrum kick : x...x\nend\nplay a\n",
         "scores/x.txt:3: the drum line takes 5 steps, which does not divide the section's 16"},
        {"tempo 120\nsection a 2\nchords Am Hm\nend\nplay a\n",
         "scores/x.txt:3: unknown chord 'Hm'"},
        {"tempo 120\nsection a 2\nchords Am:12\nend\nplay a\n",
         "scores/x.txt:3: the chords line takes 12 steps, which does not divide the section's 32"},
        {"tempo 120\n# the only section\nsection a 1\ndrum kick : x...\n",
         "scores/x.txt:3: section 'a' has no end"},
        {"tempo 120\nsection a 1\nend\nplay a b\n", "scores/x.txt:4: no section 'b' to play"},
        {"section a 1\nend\nplay a\n", "scores/x.txt:3: the score has no tempo"},
        {"tempo 120\nsection a 1\nend\n", "scores/x.txt:3: the score plays nothing (no play line)"},
        {"tempo fast\n", "scores/x.txt:1: 'fast' is not a number"},
        {"tempo 120.5\n", "scores/x.txt:1: '120.5' must be a whole number from 20 to 2000"},
        {"tempo 120\nsection a 1\ncomp lead 3 : 1.3.\nend\nplay a\n",
         "scores/x.txt:4: section 'a' accompanies chords but has none"},
        {"tempo 120\nsection a 1\nchords C\ncomp lead 3 : -13.\nend\nplay a\n",
         "scores/x.txt:4: '-' holds no note"},
        {"tempo 120\nsection a 1\nchords C\ncomp lead 3 : 1.8.\nend\nplay a\n",
         "scores/x.txt:4: '8' is not a chord tone (1 to 7, c, - or .)"},
        {"tempo 120\nsection a 1\ndrum kick : x.o.\nend\nplay a\n",
         "scores/x.txt:3: 'o' is not a drum hit (X, x, g, . or -)"},
        {"tempo 120\nsection a 1\nuse b\nend\nplay a\n",
         "scores/x.txt:3: no section 'b' defined before this one"},
        {"tempo 120\nsection a 1\nend\nsection a 2\nend\nplay a\n",
         "scores/x.txt:4: section 'a' is defined twice"},
        {"tempo 120\nsection a 1\nsection b 1\n",
         "scores/x.txt:3: unknown statement 'section' in a section"},
        {"tempo 120\nend\n", "scores/x.txt:2: unknown statement 'end'"},
        {"tempo 120\nsection a 1\nmelody lead a4:16\nend\nplay a\n",
         "scores/x.txt:3: expected 'melody INSTR : ...'"},
        {"tempo 120\nsection a 1\nend\nplay a+x\n", "scores/x.txt:4: 'x' is not a number"},
    };
    for (const BadScore& bad : cases) {
        // The score is printed on failure because the message alone may not tell which case went
        // wrong.
        EXPECT_EQ(errorOf(bad.text), bad.message) << bad.text;
    }
}

std::vector<NoteEvent> eventsOf(const std::string& text, int* steps = nullptr) {
    // Static, because an event refers to its instrument by pointer and the events are used after
    // this function has returned.
    static const Instruments instruments = twoInstruments();
    const synth::Arrangement arranged =
        synth::arrange(synth::parseScore(text, "scores/x.txt", instruments));
    // The length is passed out separately because a rest at the end leaves no event to show it.
    if (steps != nullptr) {
        *steps = arranged.steps;
    }
    return arranged.events;
}

// start, steps, note of every event, in order.
std::vector<std::vector<int>> timeline(const std::vector<NoteEvent>& events) {
    std::vector<std::vector<int>> out;
    out.reserve(events.size());
    for (const NoteEvent& e : events) {
        // Instrument and velocity are left out, so a test that cares about them has to look at the
        // event itself.
        out.push_back({e.start, e.steps, e.note});
    }
    return out;
}

TEST(ScoreFile, PatternsRepeatThroughTheirSectionAndHoldsLengthenNotes) {
    int steps = 0;
    // Two bars of 4 steps make 8. The melody pattern takes 3 + 1 steps and so starts again at 4.
    // In the drum pattern "-" stretches the X to 2 steps, "." is silent and g falls on step 3; the
    // repeat puts them at 4 and 7. Events come line by line, all of the melody before the drum,
    // not sorted by start.
    const auto events = eventsOf(
        "tempo 120\nbar 4\nsection a 2\nmelody lead : c#5:3 r\ndrum kick : X-.g\nend\nplay a\n",
        &steps);
    EXPECT_EQ(steps, 8);
    // c#5 is a note (73), not the start of a comment; the drum plays its instrument's note c2.
    EXPECT_EQ(timeline(events),
              (std::vector<std::vector<int>>{
                  {0, 3, 73}, {4, 3, 73}, {0, 2, 36}, {3, 1, 36}, {4, 2, 36}, {7, 1, 36}}));
    // Events 2 and 3 are the first X and the first g: a full hit and a soft one.
    EXPECT_DOUBLE_EQ(events[2].velocity, 1.0);
    EXPECT_DOUBLE_EQ(events[3].velocity, 0.4);
}

TEST(ScoreFile, AccompanimentVoicesTheCurrentChordFromItsOctave) {
    // Digits count chord tones from the root, not steps of a scale. Am has three, 57, 60 and 64,
    // so 4 wraps to 57 + 12 = 69, while G7 has a real fourth tone, 65. The pattern is 4 steps
    // long, so its second pass begins at step 4, just where the chord changes.
    const auto events = eventsOf(
        "tempo 120\nbar 4\nsection a 2\nchords Am:4 G7:4\ncomp lead 3 : 14c.\nend\nplay a\n");
    // Am from a3 (57): root, then its octave for the missing seventh, then the whole chord;
    // G7 from g3 (55): root, the seventh f4, then g b d f.
    EXPECT_EQ(timeline(events), (std::vector<std::vector<int>>{{0, 1, 57},
                                                               {1, 1, 69},
                                                               {2, 1, 57},
                                                               {2, 1, 60},
                                                               {2, 1, 64},
                                                               {4, 1, 55},
                                                               {5, 1, 65},
                                                               {6, 1, 55},
                                                               {6, 1, 59},
                                                               {6, 1, 62},
                                                               {6, 1, 65}}));
}

TEST(ScoreFile, SectionsFollowEachOtherTransposedButDrumsStay) {
    // Section b takes over the lines of a and adds its own, which come after them. Played as b-2
    // from step 4, a4 becomes 69 - 2 = 67, and c5, two steps later at 6, becomes 72 - 2 = 70. The
    // last play raises a4 to 81 from step 8. The kick stays at 36 throughout, since its note
    // selects a drum sound and not a pitch of the tune.
    const auto events = eventsOf(
        "tempo 120\nbar 4\nsection a 1\nmelody lead : a4:4\ndrum kick : x...\nend\n"
        "section b 1\nuse a\nmelody lead : r:2 c5:2\nend\nplay a b-2\nplay a+12\n");
    EXPECT_EQ(
        timeline(events),
        (std::vector<std::vector<int>>{
            {0, 4, 69}, {0, 1, 36}, {4, 4, 67}, {4, 1, 36}, {6, 2, 70}, {8, 4, 81}, {8, 1, 36}}));
}

TEST(InstrumentFile, ReadsEverySettingByName) {
    // The second instrument follows directly, with no closing statement for the first.
    const Instruments read = synth::parseInstruments(
        "# a bass\ninstrument bass\nwave saw\nwave2 square\nfilter lowpass\nnote a1\n"
        "cutoff 400\ndetune2 -12\nechoCount 2\ninstrument hat\nwave noise\n",
        "i.txt");
    ASSERT_EQ(read.size(), 2u);
    const synth::Instrument& bass = read.at("bass");
    EXPECT_EQ(bass.wave, synth::Wave::Saw);
    EXPECT_EQ(bass.wave2, synth::Wave::Square);
    EXPECT_EQ(bass.filter, synth::FilterMode::LowPass);
    // a1 lies three semitones below c2, which is 36.
    EXPECT_EQ(bass.note, 33);
    EXPECT_EQ(bass.cutoff, 400);
    EXPECT_EQ(bass.detune2, -12);
    EXPECT_EQ(bass.echoCount, 2);
    EXPECT_EQ(read.at("hat").wave, synth::Wave::Noise);
    // The cutoff of 400 set for bass must not carry over: each instrument starts from the
    // defaults.
    EXPECT_EQ(read.at("hat").cutoff, synth::Instrument{}.cutoff);
}

TEST(InstrumentFile, EachFaultNamesTheFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"attack 0.1\n", "i.txt:1: 'attack' comes before any instrument"},
        {"instrument a\nloudness 3\n", "i.txt:2: unknown setting 'loudness'"},
        {"instrument a\nwave pulse\n", "i.txt:2: unknown wave 'pulse'"},
        {"instrument a\nwave none\n", "i.txt:2: the first wave cannot be none"},
        {"instrument a\nfilter comb\n", "i.txt:2: unknown filter 'comb'"},
        {"instrument a\nnote h2\n", "i.txt:2: 'h2' is not a note"},
        {"instrument a\n\ndecay 0.1s\n", "i.txt:3: '0.1s' is not a number"},
        {"instrument a\nrelease -1\n", "i.txt:2: release cannot be negative"},
        {"instrument a\nresonance 1\n", "i.txt:2: resonance must lie between 0 and 1"},
        {"instrument a\nattack\n", "i.txt:2: expected 'attack VALUE'"},
        {"instrument a\ninstrument a\n", "i.txt:2: instrument 'a' is defined twice"},
    };
    for (const auto& [text, message] : cases) {
        // Stays in place when parsing succeeds, and then matches none of the expected messages.
        std::string error = "no error";
        try {
            synth::parseInstruments(text, "i.txt");
        } catch (const synth::ParseError& e) {
            error = e.what();
        }
        EXPECT_EQ(error, message) << text;
    }
}

}  // namespace
