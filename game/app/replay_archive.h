#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Recording;

// The replays folder (save/replays): every play's recording as "<d>-<YYYYMMDD-HHMMSS-mmm>.rpl"
// under its difficulty d, of which the newest `keptPlays` of each difficulty stay, and the
// play that set a stage's best as "<d>-stage<N>-best.rpl", replacing the older one.
class ReplayArchive {
  public:
    static constexpr std::size_t keptPlays = 20;

    explicit ReplayArchive(std::string folder) : folder(std::move(folder)) {}

    // Writes the play and its stage bests, then removes the plays beyond the newest ones. A
    // recording with a summary is kept with the time of its keeping as the summary's time
    // (the time its file is named after). Answers the play's file; raises Error when it
    // cannot be written.
    std::string save(const Recording& recording, const std::string& difficulty,
                     const std::vector<std::int32_t>& bestStages) const;

  private:
    void removeOldPlays(const std::string& difficulty) const;

    std::string folder;
};
