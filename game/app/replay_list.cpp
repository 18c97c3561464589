/*
 * Builds the list of replays by scanning a folder, parsing each replay file into an entry and
 * sorting the entries by time. Facts are taken from the best source first: the recording, then the
 * file's name, then (for the time) the file system. A file that cannot be read or parsed still
 * gets an entry, marked as damaged and dated by its name or modification time. The times are
 * compared as text, which works because they share one fixed-width form.
 */
#include "game/app/replay_list.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ctime>
#include <exception>
#include <filesystem>

#include "common/decimal.h"
#include "common/file_util.h"
#include "game/app/recording.h"
#include "game/playfield/difficulty.h"

namespace {

namespace fs = std::filesystem;

const char* const extension = ".rpl";
// Far beyond any play's recording (a long play takes some hundred kilobytes): such a file is
// not read into memory at all.
constexpr std::uintmax_t largestReplay = std::uintmax_t{64} * 1024 * 1024;

// The length test must come first: it stops the iterators from being formed past the end of a
// short text.
bool isDigits(const std::string& text, std::size_t from, std::size_t count) {
    return from + count <= text.size() &&
           std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from),
                       text.begin() + static_cast<std::ptrdiff_t>(from + count),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// The "YYYYMMDD-HHMMSS" of a play's file name "<difficulty>-YYYYMMDD-HHMMSS-mmm.rpl".
std::string playedAtOfName(const std::string& name) {
    // In "easy-20260131-235959-123.rpl" the dash is at 4, so the date starts at 5, the second dash
    // is at 13 and the time starts at 14. "easy-stage3-best.rpl" has no digits after its dash and
    // gives "". Without a dash, `at` wraps round to 0, but the npos test refuses the name before
    // `at` is used.
    const std::size_t dash = name.find('-');
    const std::size_t at = dash + 1;
    if (dash == std::string::npos || !isDigits(name, at, 8) || name.size() < at + 15 ||
        name[at + 8] != '-' || !isDigits(name, at + 9, 6)) {
        return "";
    }
    return name.substr(at, 15);
}

std::string modificationTime(const fs::path& file) {
    struct stat info;
    if (::stat(file.c_str(), &info) != 0) {
        // Sorts after every real time, so a file without a readable time ends up at the bottom of
        // the list. It also has the length that text() cuts up.
        return "00000000-000000";
    }
    std::tm local{};
    localtime_r(&info.st_mtime, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// The first setting with the key wins. A missing key and an empty value both give "", and
// readEntry skips both.
std::string settingOf(const Recording& recording, const std::string& key) {
    for (const Recording::Setting& setting : recording.settings) {
        if (setting.first == key) {
            return setting.second;
        }
    }
    return "";
}

// What the recording tells; false when the file is no recording.
bool readEntry(const fs::path& file, ReplayListEntry& entry) {
    std::error_code error;
    std::string text;
    // When the size cannot be read, file_size sets the error and answers the largest uintmax_t, so
    // the file is refused before any of it is loaded.
    if (fs::file_size(file, error) > largestReplay || error ||
        !readWholeFile(file.string(), text)) {
        return false;
    }
    try {
        const Recording recording = Recording::fromText(text, file.string());
        const std::string rank = settingOf(recording, "rank");
        if (!rank.empty()) {
            // As the replay plays it: a rank outside 0 to 1 at the nearer end.
            const double value = parseLeadingDouble(rank);
            // NaN is handled apart because clamp would let it through. A rank of 1.7 becomes 1.0
            // and -0.2 becomes 0.0.
            entry.difficulty =
                difficultyName(std::isnan(value) ? defaultRank : std::clamp(value, 0.0, 1.0));
        }
        const std::string stage = settingOf(recording, "stage");
        if (!stage.empty()) {
            entry.firstStage = parseStrictInt32(stage);
        }
        // Comes after the settings so that the summary's first stage replaces the one set there.
        // Without a summary the last stage stays 0, the score stays empty and the caller finds the
        // time elsewhere.
        if (recording.summary) {
            entry.playedAt = recording.summary->playedAt;
            entry.firstStage = recording.summary->firstStage;
            entry.lastStage = recording.summary->lastStage;
            entry.score = recording.summary->score;
        }
    } catch (const std::exception&) {
        // The entry may be half filled by now, for instance with a difficulty when the stage did
        // not parse, so the caller must reset it.
        return false;
    }
    return true;
}

std::string upper(std::string text) {
    for (char& c : text) {
        // The cast to unsigned char is needed because toupper is undefined for negative values
        // other than EOF.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

}  // namespace

// playedAt must have at least 11 characters, as substr raises std::out_of_range when it starts
// past the end. The seconds are left out.
std::string ReplayListEntry::text() const {
    // "YYYYMMDD-HHMMSS" as "YYYY-MM-DD HH:MM".
    std::string line = playedAt.substr(0, 4) + "-" + playedAt.substr(4, 2) + "-" +
                       playedAt.substr(6, 2) + " " + playedAt.substr(9, 2) + ":" +
                       playedAt.substr(11, 2);
    if (damaged) {
        return line + "  DAMAGED";
    }
    if (!difficulty.empty()) {
        line += "  " + upper(difficulty);
    }
    if (firstStage > 0) {
        line += "  STAGE " + toDecimal(firstStage);
        // Stages 1 and 3 give "STAGE 1-3". Stages 2 and 2, or 2 and an unknown last stage (0),
        // give "STAGE 2".
        if (lastStage > firstStage) {
            line += "-" + toDecimal(lastStage);
        }
    }
    if (score) {
        line += "  " + toDecimal(*score);
    }
    return line;
}

std::vector<ReplayListEntry> listReplays(const std::string& folder) {
    std::vector<ReplayListEntry> entries;
    std::error_code error;
    // Iterated without exceptions: a folder that cannot be read lists what it gave.
    for (fs::directory_iterator file(folder, error), end; !error && file != end;
         file.increment(error)) {
        const std::string name = file->path().filename().string();
        // Separate from `error`, which ends the loop: an entry whose type cannot be read is only
        // skipped.
        std::error_code notAFile;
        if (file->path().extension() != extension || !file->is_regular_file(notAFile)) {
            continue;
        }
        ReplayListEntry entry;
        entry.path = file->path().string();
        if (!readEntry(file->path(), entry)) {
            // Drops whatever readEntry had set before it failed, so a damaged entry shows no
            // partial facts.
            entry = ReplayListEntry();
            entry.path = file->path().string();
            entry.damaged = true;
        } else if (entry.difficulty.empty() && name.find('-') != std::string::npos) {
            entry.difficulty = name.substr(0, name.find('-'));
        }
        if (entry.playedAt.empty()) {
            entry.playedAt = playedAtOfName(name);
        }
        if (entry.playedAt.empty()) {
            entry.playedAt = modificationTime(file->path());
        }
        entries.push_back(entry);
    }
    std::sort(entries.begin(), entries.end(),
              [](const ReplayListEntry& a, const ReplayListEntry& b) {
                  // A later time is the greater string, hence the `>`. Equal times fall back to
                  // the path, which keeps the order steady, since a directory is iterated in no
                  // particular order.
                  return a.playedAt != b.playedAt ? a.playedAt > b.playedAt : a.path < b.path;
              });
    return entries;
}
