#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One file of the replays folder as the list of replays shows it: what its recording tells of
// the play (a file of version 3 all of it; one of version 1 or 2 no last stage and no score),
// or that it is damaged.
struct ReplayListEntry {
    std::string path;
    bool damaged = false;
    // Local time "YYYYMMDD-HHMMSS": the summary's, else the one the file is named after, else
    // the file's own modification time.
    std::string playedAt;
    // "easy", "normal", "hard", "lunatic" or "rank<percent>" of its rank; else the difficulty
    // the file is named under; "" when neither tells.
    std::string difficulty;
    // 0 when the file does not tell.
    std::int32_t firstStage = 0;
    std::int32_t lastStage = 0;
    std::optional<std::int32_t> score;

    // The line of the list, in upper case: "2026-01-31 23:59  NORMAL  STAGE 1-3  123450", or
    // "2026-01-31 23:59  DAMAGED".
    std::string text() const;
};

// The ".rpl" files of `folder`, newest first (by playedAt, then by name); none when the folder
// is missing. Nothing here raises for a bad file: it is listed as damaged.
std::vector<ReplayListEntry> listReplays(const std::string& folder);
