/*
 * Packs the pad's state of each turn into runs of equal states, writes them with the seed and the
 * settings as text, and parses that text back. During a play addTurn lengthens the last run or
 * starts another. toText and fromText are two ends of one format, so a change to one needs its
 * counterpart in the other. A tape walks the runs through a reference, so the recording must
 * outlive it.
 */
#include "game/app/recording.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "common/errors.h"
#include "common/file_util.h"

namespace {

const char* const firstLine = "vantle replay 1";
constexpr int runsPerLine = 16;

// A whole word as an unsigned number in `base` below `limit`; false for anything else.
bool readNumber(const std::string& word, int base, unsigned long long limit,
                unsigned long long& value) {
    // strtoull would take a sign and leading blanks.
    if (word.empty() || !std::isxdigit(static_cast<unsigned char>(word[0]))) {
        return false;
    }
    char* end = nullptr;
    // strtoull reports overflow through errno but never clears it, so an older error would reject
    // a good number.
    errno = 0;
    value = std::strtoull(word.c_str(), &end, base);
    return errno == 0 && *end == '\0' && value < limit;
}

bool readRun(const std::string& word, Recording::Run& run) {
    const std::size_t star = word.find('*');
    unsigned long long state = 0;
    unsigned long long turns = 0;
    // Zero turns are refused because RecordingTape::next leaves a run only when its raised count
    // equals the run's length. The limit of 2^32 makes the count fit the run's 32-bit field.
    if (star == std::string::npos || !readNumber(word.substr(0, star), 16, padStateLimit, state) ||
        !readNumber(word.substr(star + 1), 10, 1ull << 32, turns) || turns == 0) {
        return false;
    }
    run = {static_cast<PadState>(state), static_cast<std::uint32_t>(turns)};
    return true;
}

}  // namespace

void Recording::addTurn(PadState state) {
    // A full run is followed by a second one of the same state instead of wrapping to 0. The
    // states 0, 0, 4 become the runs 0*2 and 4*1.
    if (!padRuns.empty() && padRuns.back().state == state && padRuns.back().turns != UINT32_MAX) {
        padRuns.back().turns += 1;
        return;
    }
    padRuns.push_back({state, 1});
}

std::uint64_t Recording::turnCount() const {
    std::uint64_t count = 0;
    for (const Run& run : padRuns) {
        count += run.turns;
    }
    return count;
}

std::string Recording::toText() const {
    std::ostringstream out;
    out << firstLine << "\n"
        << "seed " << seed << "\n";
    for (const Setting& setting : settings) {
        out << "set " << setting.first << " " << setting.second << "\n";
    }
    for (std::size_t i = 0; i < padRuns.size(); ++i) {
        out << (i % runsPerLine == 0 ? "pad" : "") << " " << std::hex << padRuns[i].state << "*"
            << std::dec << padRuns[i].turns;
        if (i % runsPerLine == runsPerLine - 1 || i + 1 == padRuns.size()) {
            out << "\n";
        }
    }
    return out.str();
}

Recording Recording::fromText(const std::string& text, const std::string& name) {
    const Error damaged("replay file '" + name + "' is damaged");
    std::vector<std::string> lines;
    splitLines(text, lines);
    if (lines.empty() || lines[0] != firstLine) {
        throw damaged;
    }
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
            if (!(words >> word) || words >> extra || !readNumber(word, 10, 1ull << 32, seed)) {
                throw damaged;
            }
            recording.seed = static_cast<std::uint32_t>(seed);
            seeded = true;
        } else if (head == "set") {
            std::string key;
            std::string value;
            // The value is the rest of the line, so it may contain blanks; std::ws drops those
            // between key and value.
            if (!(words >> key) || !std::getline(words >> std::ws, value) || value.empty()) {
                throw damaged;
            }
            recording.settings.emplace_back(key, value);
        } else if (head == "pad") {
            std::string word;
            Run run{};
            while (words >> word) {
                if (!readRun(word, run)) {
                    throw damaged;
                }
                recording.padRuns.push_back(run);
            }
        } else if (!head.empty()) {
            throw damaged;
        }
    }
    // Zero is a valid seed, so a flag tells whether the line was there.
    if (!seeded) {
        throw damaged;
    }
    return recording;
}

PadState RecordingTape::next() {
    const PadState state = padRuns[runIndex].state;
    // In a run of 2 turns the first call leaves used at 1; the second reaches 2 and moves to the
    // next run.
    if (++used == padRuns[runIndex].turns) {
        ++runIndex;
        used = 0;
    }
    return state;
}
