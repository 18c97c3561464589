#pragma once

#include <cstdint>
#include <string>

#include "common/game_rc.h"

// The best scores of one difficulty in a resource file (save/score.rc): the best total of a
// whole play under "<d>Total" and the best score of each stage under "<d>Stage<N>", each with
// its date ("<d>TotalDate", "<d>Stage<N>Date", YYYY-MM-DD). The keys of other difficulties are
// kept as they are. A missing file, key or number counts as 0; a best is never lowered, and
// each new one rewrites the whole file atomically at once (unless the scores are read-only,
// as in a replay). A file that cannot be written is logged and the play goes on.
class BestScores {
  public:
    BestScores(std::string fileName, std::string difficulty, bool writable);

    std::int32_t getTotal() const;
    std::int32_t getStage(std::int32_t stage) const;
    // Each keeps the score when it beats the best, dated today; true when it did.
    bool offerTotal(std::int32_t score);
    bool offerStage(std::int32_t stage, std::int32_t score);

  private:
    std::int32_t read(const std::string& key) const;
    bool offer(const std::string& key, std::int32_t score);
    void save() const;

    std::string path;
    std::string difficulty;
    bool writable;
    Rc table;
};

// Today's local date as YYYY-MM-DD.
std::string todayText();
