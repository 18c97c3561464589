/*
 * Stores a play's input as runs of equal pad states and converts it to text and back. addTurn()
 * grows the runs during play, toText() writes them with the settings, summary and checks, and
 * fromText() rebuilds the same from the lines. The read helpers return false on bad input, which
 * fromText() turns into one error for the whole file, so no half-read recording gets out.
 * RecordingTape then walks the runs by reference, so the recording must outlive it.
 */
#include "game/app/recording.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "common/decimal.h"
#include "common/errors.h"
#include "common/file_util.h"
#include "game/playfield/play_settings.h"

namespace {

// Version 3 adds the summary to version 2, which adds the checks to version 1.
const char* const firstLines[] = {"vantle replay 1", "vantle replay 2", "vantle replay 3"};
// Versions count from 1, so a version's first line is at index version - 1 in firstLines.
constexpr int versionWithChecks = 2;
constexpr int versionWithSummary = 3;
constexpr int runsPerLine = 16;

// A whole word as an unsigned number in `base` below `limit`; false for anything else.
bool readNumber(const std::string& word, int base, unsigned long long limit,
                unsigned long long& value) {
    // strtoull would take a sign and leading blanks.
    if (word.empty() || !std::isxdigit(static_cast<unsigned char>(word[0]))) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    value = std::strtoull(word.c_str(), &end, base);
    // Overflow sets errno, and a word not read to its end leaves a character at end: "12x" stops
    // at the x. A hex letter in a decimal word passes the test above but fails here, as nothing is
    // converted.
    return errno == 0 && *end == '\0' && value < limit;
}

// "1f*30" is state 0x1f held for 30 turns. A count of 0 is refused because RecordingTape counts a
// turn before comparing, so it would step past 0 and not leave the run when it should.
bool readRun(const std::string& word, Recording::Run& run) {
    const std::size_t star = word.find('*');
    unsigned long long state = 0;
    unsigned long long turns = 0;
    if (star == std::string::npos || !readNumber(word.substr(0, star), 16, padStateLimit, state) ||
        !readNumber(word.substr(star + 1), 10, 1ull << 32, turns) || turns == 0) {
        return false;
    }
    run = {static_cast<PadState>(state), static_cast<std::uint32_t>(turns)};
    return true;
}

// "TURN SCORE OBJECTS" after "check": a turn above `after`, two signed 32-bit numbers.
bool readCheck(std::istringstream& words, std::uint64_t after, Recording::Check& check) {
    std::string turn;
    std::string score;
    std::string objects;
    std::string extra;
    unsigned long long turnNumber = 0;
    // Reading a further word must fail, so a line with anything after the third number is refused.
    // Turns must rise strictly, which keeps the checks sorted for findCheck(); with `after` at 0
    // for the first check, turn 0 is refused too.
    if (!(words >> turn >> score >> objects) || words >> extra ||
        !readNumber(turn, 10, ~0ull, turnNumber) || turnNumber <= after) {
        return false;
    }
    try {
        check = {turnNumber, parseStrictInt32(score), parseStrictInt32(objects)};
    } catch (const Error&) {
        return false;
    }
    return true;
}

// "PLAYED FIRST LAST SCORE" after "summary": a time "YYYYMMDD-HHMMSS", two stages and a signed
// 32-bit score.
bool readSummary(std::istringstream& words, Recording::Summary& summary) {
    std::string played;
    std::string first;
    std::string last;
    std::string score;
    std::string extra;
    // The first character that is no digit must be the dash at index 8, and none may follow from
    // index 9 on. This tests the shape alone, not whether the digits form a real time.
    if (!(words >> played >> first >> last >> score) || words >> extra || played.size() != 15 ||
        played[8] != '-' || played.find_first_not_of("0123456789") != 8 ||
        played.find_first_not_of("0123456789", 9) != std::string::npos) {
        return false;
    }
    try {
        summary = {played, parseStrictInt32(first), parseStrictInt32(last),
                   parseStrictInt32(score)};
    } catch (const Error&) {
        return false;
    }
    return summary.firstStage >= 1 && summary.lastStage >= summary.firstStage;
}

}  // namespace

const Recording::Check* Recording::findCheck(std::uint64_t turn) const {
    // The binary search relies on checks sorted by turn. It finds the first check at or after the
    // wanted turn, so the turn must still be compared: with checks at 62 and 124, asking for 100
    // lands on 124 and gives null. The pointer holds only until a check is added.
    const auto at = std::lower_bound(
        playChecks.begin(), playChecks.end(), turn,
        [](const Check& check, std::uint64_t wanted) { return check.turn < wanted; });
    return at != playChecks.end() && at->turn == turn ? &*at : nullptr;
}

void Recording::addTurn(PadState state) {
    // States 0, 0, 4 become the runs 0*2 and 4*1. A run at the largest 32-bit count is left alone
    // and a new one begun, since one more turn would wrap it to 0.
    if (!padRuns.empty() && padRuns.back().state == state && padRuns.back().turns != UINT32_MAX) {
        padRuns.back().turns += 1;
        return;
    }
    padRuns.push_back({state, 1});
}

std::uint64_t Recording::turnCount() const {
    // The sum is 64 bits wide because a single run can already fill 32.
    std::uint64_t count = 0;
    for (const Run& run : padRuns) {
        count += run.turns;
    }
    return count;
}

std::vector<Recording::Setting> Recording::appliedSettings() const {
    std::vector<Setting> applied = modeSettingDefaults();
    applied.insert(applied.end(), settings.begin(), settings.end());
    return applied;
}

std::string Recording::toText() const {
    std::ostringstream out;
    out << firstLines[summary ? versionWithSummary - 1 : versionWithChecks - 1] << "\n"
        << "seed " << seed << "\n";
    for (const Setting& setting : settings) {
        out << "set " << setting.first << " " << setting.second << "\n";
    }
    if (summary) {
        out << "summary " << summary->playedAt << " " << summary->firstStage << " "
            << summary->lastStage << " " << summary->score << "\n";
    }
    for (std::size_t i = 0; i < padRuns.size(); ++i) {
        // Each line starts with "pad" at a multiple of 16 and ends after 16 runs or at the last
        // one: 20 runs give lines of 16 and 4. The stream stays in hexadecimal until told
        // otherwise, so std::dec is needed for the count and for the checks written later.
        out << (i % runsPerLine == 0 ? "pad" : "") << " " << std::hex << padRuns[i].state << "*"
            << std::dec << padRuns[i].turns;
        if (i % runsPerLine == runsPerLine - 1 || i + 1 == padRuns.size()) {
            out << "\n";
        }
    }
    for (const Check& check : playChecks) {
        out << "check " << check.turn << " " << check.score << " " << check.objects << "\n";
    }
    return out.str();
}

Recording Recording::fromText(const std::string& text, const std::string& name) {
    const Error damaged("replay file '" + name + "' is damaged");
    std::vector<std::string> lines;
    splitLines(text, lines);
    if (lines.empty()) {
        throw damaged;
    }
    const auto* const first = std::find(std::begin(firstLines), std::end(firstLines), lines[0]);
    if (first == std::end(firstLines)) {
        throw damaged;
    }
    const int version = static_cast<int>(first - std::begin(firstLines)) + 1;
    const bool withChecks = version >= versionWithChecks;
    const bool withSummary = version >= versionWithSummary;
    Recording recording;
    bool seeded = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::istringstream words(lines[i]);
        std::string head;
        words >> head;
        if (head == "seed") {
            std::string word;
            std::string extra;
            unsigned long long seed = 0;
            // The limit keeps the value within the 32 bits of the seed, so the cast below loses
            // nothing.
            if (!(words >> word) || words >> extra || !readNumber(word, 10, 1ull << 32, seed)) {
                throw damaged;
            }
            recording.seed = static_cast<std::uint32_t>(seed);
            seeded = true;
        } else if (head == "set") {
            std::string key;
            std::string value;
            // The value is the rest of the line after the blanks, so it may contain spaces itself.
            if (!(words >> key) || !std::getline(words >> std::ws, value) || value.empty() ||
                !isPlaySetting(key)) {
                throw damaged;
            }
            recording.settings.emplace_back(key, value);
        } else if (head == "pad") {
            std::string word;
            Run run{};
            // Runs are appended across lines, so several pad lines form one sequence in file
            // order.
            while (words >> word) {
                if (!readRun(word, run)) {
                    throw damaged;
                }
                recording.padRuns.push_back(run);
            }
        } else if (head == "check" && withChecks) {
            Check check{};
            const std::uint64_t after =
                recording.playChecks.empty() ? 0 : recording.playChecks.back().turn;
            if (!readCheck(words, after, check)) {
                throw damaged;
            }
            recording.playChecks.push_back(check);
        } else if (head == "summary" && withSummary && !recording.summary) {
            Summary summary;
            if (!readSummary(words, summary)) {
                throw damaged;
            }
            recording.summary = summary;
        } else if (!head.empty()) {
            // Besides unknown words, this refuses a check line in version 1, a summary line before
            // version 3 and a second summary. Blank lines have an empty head and are skipped.
            throw damaged;
        }
    }
    // Version 3 is version 2 with its summary.
    if (!seeded || withSummary != recording.summary.has_value()) {
        // A missing seed is refused as well, since the default 0 could not be told from a recorded
        // one.
        throw damaged;
    }
    return recording;
}

// The state is read before the position moves on. With runs A*2 and B*1, the calls give A, A, B:
// the second call fills the first run, so the index advances and the count restarts at 0; the
// third brings the tape to its end.
PadState RecordingTape::next() {
    const PadState state = padRuns[runIndex].state;
    if (++used == padRuns[runIndex].turns) {
        ++runIndex;
        used = 0;
    }
    return state;
}
