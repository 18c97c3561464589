// Reads score files; their format is described in score.h.
#include <cmath>

#include "tools/synth/pitch.h"
#include "tools/synth/score.h"
#include "tools/synth/text_lines.h"

namespace synth {

namespace {

// Reads the lines of one score file into a Score; every fault names the file and line.
class ScoreReader {
  public:
    // Both arguments are kept as references and must outlive the reader. The parts it makes also
    // point into `instruments`, so that map must outlive the Score as well.
    ScoreReader(const std::string& file, const Instruments& instruments)
        : file(file), instruments(instruments) {}

    Score read(const std::string& text) {
        // `section` is the whole state of the reader: null between sections, else the section
        // being filled. It decides which set of statements a line may use.
        for (const TextLine& line : splitLines(text)) {
            // Set before the line is handled, because fail() takes the position of a fault from
            // here.
            lineNumber = line.number;
            if (section != nullptr) {
                sectionLine(line.words);
            } else {
                topLine(line.words);
            }
        }
        if (section != nullptr) {
            // Blames the line that opened the section, since the last line of the file would not
            // show which section was left open.
            lineNumber = sectionStartLine;
            fail("section '" + sectionName + "' has no end");
        }
        // 0 can only mean that no tempo line came, as topLine accepts nothing below 20.
        if (score.tempo <= 0) {
            fail("the score has no tempo");
        }
        if (score.order.empty()) {
            fail("the score plays nothing (no play line)");
        }
        return score;
    }

  private:
    [[noreturn]] void fail(const std::string& message) const {
        throw ParseError(file, lineNumber, message);
    }

    void expectWords(const std::vector<std::string>& words, std::size_t count,
                     const std::string& form) const {
        if (words.size() != count) {
            fail("expected '" + form + "'");
        }
    }

    int wholeNumber(const std::string& word, int least, int most) const {
        const double value = toNumber(word, file, lineNumber);
        // The range is checked while the value is still a double, so the cast below can't
        // overflow; "3.5" fails because its floor is 3.
        if (value != std::floor(value) || value < least || value > most) {
            fail("'" + word + "' must be a whole number from " + std::to_string(least) + " to " +
                 std::to_string(most));
        }
        return static_cast<int>(value);
    }

    void topLine(const std::vector<std::string>& words) {
        const std::string& key = words[0];
        if (key == "tempo") {
            expectWords(words, 2, "tempo BPM");
            score.tempo = wholeNumber(words[1], 20, 2000);
        } else if (key == "bar") {
            expectWords(words, 2, "bar STEPS");
            // Holds for the sections that follow: a section turns its bars into steps when it
            // opens, so one already read keeps its length. With 16 steps a bar, "section a 4" is
            // 64 steps long.
            score.stepsPerBar = wholeNumber(words[1], 1, 64);
        } else if (key == "section") {
            expectWords(words, 3, "section NAME BARS");
            sectionName = words[1];
            if (score.sections.count(sectionName) != 0) {
                fail("section '" + sectionName + "' is defined twice");
            }
            // A map's elements stay where they are when others are added, so this pointer holds
            // until `end`. The entry is in the map from here on, before its lines have been read.
            section = &score.sections[sectionName];
            section->steps = wholeNumber(words[2], 1, 1000) * score.stepsPerBar;
            sectionStartLine = lineNumber;
        } else if (key == "play") {
            for (std::size_t i = 1; i < words.size(); ++i) {
                // Appends, so several play lines build one order. Each name is looked up at once,
                // which means a section must be defined above the line that plays it.
                score.order.push_back(placement(words[i]));
            }
        } else {
            fail("unknown statement '" + key + "'");
        }
    }

    Placement placement(const std::string& word) const {
        // Splits at the first sign: "verse-2" becomes "verse" and -2. Without a sign, substr takes
        // the whole word and the transposition stays 0.
        const auto sign = word.find_first_of("+-");
        Placement placed{word.substr(0, sign), 0};
        if (sign != std::string::npos) {
            placed.transpose = wholeNumber(word.substr(sign + 1), 0, 24);
            if (word[sign] == '-') {
                placed.transpose = -placed.transpose;
            }
        }
        if (score.sections.count(placed.section) == 0) {
            fail("no section '" + placed.section + "' to play");
        }
        return placed;
    }

    void sectionLine(const std::vector<std::string>& words) {
        const std::string& key = words[0];
        if (key == "end") {
            expectWords(words, 1, "end");
            // Checked only at the end, because the chords may be given after the part that plays
            // them.
            for (const Part& part : section->parts) {
                if (part.kind == Part::Kind::Accompaniment && section->chords.empty()) {
                    fail("section '" + sectionName + "' accompanies chords but has none");
                }
            }
            // Hands the next line back to topLine.
            section = nullptr;
        } else if (key == "use") {
            expectWords(words, 2, "use NAME");
            const auto used = score.sections.find(words[1]);
            // The open section is already in the map, so a section that names itself would be
            // found; the second test refuses it, which also keeps the insert below from copying a
            // vector into itself.
            if (used == score.sections.end() || &used->second == section) {
                fail("no section '" + words[1] + "' defined before this one");
            }
            const Section& from = used->second;
            // A section of 64 steps may use one of 32 but not one of 48. The copied patterns
            // divide the length of their own section, so after this test they divide this one too
            // and need no checkPeriod. Both lengths are at least 1, so the remainder is defined.
            if (section->steps % from.steps != 0) {
                fail("section '" + words[1] + "' does not divide this section's length");
            }
            // Chords are replaced while parts are added, so a section can use several others and
            // ends up with the chords of the last.
            section->chords = from.chords;
            section->chordPeriod = from.chordPeriod;
            section->parts.insert(section->parts.end(), from.parts.begin(), from.parts.end());
        } else if (key == "chords") {
            chords(words);
        } else if (key == "melody" || key == "comp" || key == "drum") {
            section->parts.push_back(part(words));
        } else {
            fail("unknown statement '" + key + "' in a section");
        }
    }

    // A word with an optional ":STEPS" length: the name before it and the length.
    std::pair<std::string, int> withLength(const std::string& word, int unit) const {
        const auto colon = word.find(':');
        if (colon == std::string::npos) {
            return {word, unit};
        }
        return {word.substr(0, colon), wholeNumber(word.substr(colon + 1), 1, 100000)};
    }

    void checkPeriod(int period, const std::string& what) const {
        // An empty pattern has period 0 and must be caught before the remainder is taken. In a
        // section of 64 steps, a period of 12 fails because 4 steps are left over.
        if (period == 0 || section->steps % period != 0) {
            fail("the " + what + " line takes " + std::to_string(period) +
                 " steps, which does not divide the section's " + std::to_string(section->steps));
        }
    }

    void chords(const std::vector<std::string>& words) {
        // A later chords line replaces the progression, including one brought in by `use`.
        section->chords.clear();
        int at = 0;
        for (std::size_t i = 1; i < words.size(); ++i) {
            const auto [name, steps] = withLength(words[i], score.stepsPerBar);
            std::vector<int> tones = chordTones(name);
            if (tones.empty()) {
                fail("unknown chord '" + name + "'");
            }
            section->chords.push_back({at, steps, tones});
            // `at` is where the next chord starts. With 16 steps a bar, "Am F C:8 G7:8" starts its
            // chords at 0, 16, 32 and 40, and the period is 48.
            at += steps;
        }
        checkPeriod(at, "chords");
        section->chordPeriod = at;
    }

    Part part(const std::vector<std::string>& words) {
        Part made;
        const std::string& key = words[0];
        made.kind = key == "melody" ? Part::Kind::Melody
                    : key == "comp" ? Part::Kind::Accompaniment
                                    : Part::Kind::Drum;
        const std::size_t colonAt = made.kind == Part::Kind::Accompaniment ? 3 : 2;
        // A comp line has its octave before the colon, which moves the colon from word 2 to word
        // 3. The count asks for at least one word after it, and is tested first so that
        // words[colonAt] exists.
        if (words.size() < colonAt + 2 || words[colonAt] != ":") {
            fail(made.kind == Part::Kind::Accompaniment ? "expected 'comp INSTR OCTAVE : PATTERN'"
                                                        : "expected '" + key + " INSTR : ...'");
        }
        const auto instrument = instruments.find(words[1]);
        if (instrument == instruments.end()) {
            fail("unknown instrument '" + words[1] + "'");
        }
        // Must be set before the pattern is read, since drumHit takes its note from the
        // instrument.
        made.instrument = &instrument->second;
        if (made.kind == Part::Kind::Accompaniment) {
            made.octave = wholeNumber(words[2], 0, 8);
        }
        const std::vector<std::string> body(words.begin() + static_cast<long>(colonAt) + 1,
                                            words.end());
        if (made.kind == Part::Kind::Melody) {
            melody(body, made);
        } else {
            pattern(body, made);
        }
        // The period is known only now: melody() and pattern() grow it from 0 as they read.
        checkPeriod(made.period, key);
        return made;
    }

    void melody(const std::vector<std::string>& tokens, Part& made) const {
        for (const std::string& token : tokens) {
            if (token == "|") {
                continue;
            }
            const auto [name, steps] = withLength(token, 1);
            // `period` doubles as the current position, and a rest only moves it on: "a4:3 c5 r:2"
            // puts notes at 0 and 3 and leaves the period at 6.
            if (name != "r") {
                const auto note = noteNumber(name);
                if (!note) {
                    fail("'" + name + "' is not a note");
                }
                made.notes.push_back({made.period, steps, 1.0, *note, 0, 0});
            }
            made.period += steps;
        }
    }

    void pattern(const std::vector<std::string>& tokens, Part& made) const {
        const bool drum = made.kind == Part::Kind::Drum;
        for (const std::string& token : tokens) {
            for (char c : token) {
                if (c == '|') {
                    continue;
                }
                if (c == '-') {
                    // A hold lengthens the last note only if that note ends exactly at this step.
                    // "1--" is one note of 3 steps; in "1.-" the note ended at 1 while the
                    // position is 2, so it fails.
                    if (made.notes.empty() ||
                        made.notes.back().start + made.notes.back().steps != made.period) {
                        fail("'-' holds no note");
                    }
                    ++made.notes.back().steps;
                } else if (c != '.') {
                    made.notes.push_back(drum ? drumHit(c, made) : chordTone(c, made));
                }
                // Notes, holds and rests each take one step; '|' has skipped this. The count runs
                // on across tokens, so spaces don't change the timing.
                ++made.period;
            }
        }
    }

    PatternNote drumHit(char c, const Part& made) const {
        // -1 marks a character that is no hit, since every real velocity is above 0.
        const double velocity = c == 'X' ? 1.0 : c == 'x' ? 0.7 : c == 'g' ? 0.4 : -1.0;
        if (velocity < 0) {
            fail(std::string("'") + c + "' is not a drum hit (X, x, g, . or -)");
        }
        return {made.period, 1, velocity, static_cast<int>(made.instrument->note), 0, 0};
    }

    PatternNote chordTone(char c, const Part& made) const {
        if (c == 'c') {
            // Tone -1 stands for the whole chord.
            return {made.period, 1, 0.8, 0, -1, 0};
        }
        if (c < '1' || c > '7') {
            fail(std::string("'") + c + "' is not a chord tone (1 to 7, c, - or .)");
        }
        // Counts from 0, so '3' is tone 2 in the part's octave, while '6' gives 5, which becomes
        // tone 1 one octave up.
        const int digit = c - '1';
        return {made.period, 1, 0.8, 0, digit < 4 ? digit : digit - 4, digit < 4 ? 0 : 1};
    }

    const std::string& file;
    const Instruments& instruments;
    Score score;
    Section* section = nullptr;
    std::string sectionName;
    int sectionStartLine = 0;
    int lineNumber = 0;
};

}  // namespace

Score parseScore(const std::string& text, const std::string& fileName,
                 const Instruments& instruments) {
    // The reader lives only for this call, so its references to the arguments stay valid
    // throughout.
    return ScoreReader(fileName, instruments).read(text);
}

}  // namespace synth
