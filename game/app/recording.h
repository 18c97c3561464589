#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/input/latched_pad.h"

// The input of one play: the seed of the play's random numbers, the settings that change the
// play (first stage, playfield, ship, boss bonuses, rank) and the pad's state each turn, run-
// length coded. Played back with the same stage scripts it gives the same play turn for turn.
//
// As a file (toText, fromText): a first line "vantle replay 1", then "seed N", one line
// "set KEY VALUE" per setting and lines "pad" followed by runs "STATE*COUNT" (the state in
// hexadecimal, the count of turns in decimal), at most 16 runs a line.
class Recording {
  public:
    using Setting = std::pair<std::string, std::string>;
    struct Run {
        PadState state;
        std::uint32_t turns;
    };

    std::uint32_t seed = 0;
    std::vector<Setting> settings;

    void addTurn(PadState state);
    const std::vector<Run>& runs() const { return padRuns; }
    std::uint64_t turnCount() const;

    std::string toText() const;
    // Raises Error naming the file `name` when the text is not a recording.
    static Recording fromText(const std::string& text, const std::string& name);

  private:
    std::vector<Run> padRuns;
};

// Hands out a recording's pad states one turn at a time.
class RecordingTape {
  public:
    explicit RecordingTape(const Recording& recording) : padRuns(recording.runs()) {}
    bool atEnd() const { return runIndex == padRuns.size(); }
    // The next turn's state; only while not atEnd().
    PadState next();

  private:
    const std::vector<Recording::Run>& padRuns;
    std::size_t runIndex = 0;
    std::uint32_t used = 0;
};
