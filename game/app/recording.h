#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/input/latched_pad.h"

// The input of one play: the seed of the play's random numbers, the play settings
// (PlaySettings: first stage, playfield, ship, boss bonuses, rank) and the pad's state each
// turn, run-length coded, with a check of the play every 62 turns. Played back with the same
// stage scripts it gives the same play turn for turn, which the checks confirm.
//
// As a file (toText, fromText): a first line "vantle replay 3", then "seed N", one line
// "set KEY VALUE" per play setting, one line "summary PLAYED FIRST LAST SCORE" (see Summary),
// lines "pad" followed by runs "STATE*COUNT" (the state in hexadecimal, the count of turns in
// decimal), at most 16 runs a line, and lines "check TURN SCORE OBJECTS": after TURN turns (a
// multiple of 62) the play's score and its number of bullets and enemies, in the order of the
// turns. A recording without a summary is written as version 2, which has no summary line;
// files of version 2 and of version 1, which has no checks either, are read too.
class Recording {
  public:
    using Setting = std::pair<std::string, std::string>;
    struct Run {
        PadState state;
        std::uint32_t turns;
    };

    struct Check {
        std::uint64_t turn;
        std::int32_t score;
        std::int32_t objects;
        bool operator==(const Check& other) const {
            return turn == other.turn && score == other.score && objects == other.objects;
        }
    };
    static constexpr std::uint64_t checkInterval = 62;

    // What a list of replays shows of a kept play: when it was played (local time,
    // "YYYYMMDD-HHMMSS"), the first and the last stage it played (1 <= first <= last) and its
    // final score.
    struct Summary {
        std::string playedAt;
        std::int32_t firstStage;
        std::int32_t lastStage;
        std::int32_t score;
        bool operator==(const Summary& other) const {
            return playedAt == other.playedAt && firstStage == other.firstStage &&
                   lastStage == other.lastStage && score == other.score;
        }
    };

    std::uint32_t seed = 0;
    std::vector<Setting> settings;
    std::optional<Summary> summary;

    void addTurn(PadState state);
    const std::vector<Run>& runs() const { return padRuns; }
    std::uint64_t turnCount() const;
    // Checks come in the order of their turns.
    void addCheck(const Check& check) { playChecks.push_back(check); }
    const std::vector<Check>& checks() const { return playChecks; }
    // The check of this turn, or null when there is none.
    const Check* findCheck(std::uint64_t turn) const;

    // The settings its replay plays with: the recording's, after the defaults of the mode's
    // settings (PlaySettings::ships, lastStage), which a recording of a play before they were
    // kept does not set, so that the running settings' mode does not leak into its replay.
    std::vector<Setting> appliedSettings() const;

    std::string toText() const;
    // Raises Error naming the file `name` when the text is not a recording, also when it sets
    // a key that is no play setting.
    static Recording fromText(const std::string& text, const std::string& name);

  private:
    std::vector<Run> padRuns;
    std::vector<Check> playChecks;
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
