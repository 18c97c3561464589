#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/app/recording.h"
#include "game/input/latched_pad.h"
#include "game/playfield/play_settings.h"

class PadInput;
class TurnEvents;

// The input and the record of one play. Each turn the pad's state is latched from the keys and
// recorded, or taken from a recording played back; every 62 turns the play is checked: the
// check is recorded, or compared with the recorded one, of which the first that differs is
// logged ("replay out of step at turn T"). The session also notes the stages whose best score
// the play set, and when it ends it keeps the play's recording in save/replays (a replay keeps
// nothing). One session per play.
class PlaySession {
  public:
    // A play from `keys`, which must outlive the session, or a replay of `replay` when given.
    // Seeds the play's random numbers: from the clock, or with the recording's seed.
    PlaySession(PadInput& keys, std::unique_ptr<Recording> replay);
    // Keeps the play's recording in save/replays, unless it is a replay or played no turn; logs
    // a failure.
    ~PlaySession();

    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    bool isReplay() const { return replay != nullptr; }
    // The settings the play follows, recorded with its input.
    void begin(const PlaySettings& settings);
    // Latches the turn's pad state; false when the replay has no turn left.
    bool latch();
    // The pad the world reads: the state latched for this turn.
    PadInput& getPad() { return turnPad; }
    // After each turn, with the play's score and its bullets and enemies.
    void check(std::int32_t score, std::int32_t objects);
    // The stages of a turn's events whose best score the play set: its replay is kept as their
    // best.
    void noteBestStages(const TurnEvents& events);
    // What a list of replays shows of the play, kept with its recording (the archive adds the
    // time): its first and its last stage and its score.
    void summarize(std::int32_t firstStage, std::int32_t lastStage, std::int32_t score);
    // The play's input so far.
    const Recording& getRecording() const { return recording; }

  private:
    void save() const;

    PadInput& keys;
    LatchedPad turnPad;
    Recording recording;
    std::unique_ptr<Recording> replay;
    std::unique_ptr<RecordingTape> tape;
    double rank = defaultRank;
    std::vector<std::int32_t> bestStages;
    std::uint64_t playedTurns = 0;
    bool outOfStep = false;
};
