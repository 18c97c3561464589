/*
 * Feeds one play its pad states and keeps what is needed to play it again. The constructor settles
 * the source and seeds the random numbers; then begin() stores the settings, and each turn calls
 * latch() before the turn runs and check() after it. A replay reads from its tape and leaves the
 * new recording without turns, and the destructor saves only live plays.
 */
#include "game/app/play_session.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "common/log.h"
#include "game/app/replay_archive.h"
#include "game/playfield/difficulty.h"
#include "game/playfield/math_util.h"
#include "game/playfield/turn_events.h"

namespace {

// The low 32 bits of the time in milliseconds.
std::uint32_t clockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace

PlaySession::PlaySession(PadInput& keys, std::unique_ptr<Recording> replay)
    : keys(keys), replay(std::move(replay)) {
    // The parameter of the same name has been moved from, so the member must be named through
    // this.
    if (this->replay) {
        // The tape refers to the runs inside the replay, which must live as long as the tape does.
        tape = std::make_unique<RecordingTape>(*this->replay);
    }
    recording.seed = this->replay ? this->replay->seed : clockSeed();
    seedRandom(recording.seed);
}

PlaySession::~PlaySession() {
    save();
}

void PlaySession::begin(const PlaySettings& settings) {
    rank = settings.rank;
    if (!replay) {
        recording.settings = playSettingEntries(settings);
    }
}

bool PlaySession::latch() {
    if (tape) {
        if (tape->atEnd()) {
            return false;
        }
        turnPad.latch(tape->next());
        playedTurns += 1;
        return true;
    }
    playedTurns += 1;
    const PadState state = readPadState(keys);
    recording.addTurn(state);
    turnPad.latch(state);
    return true;
}

void PlaySession::check(std::int32_t score, std::int32_t objects) {
    // latch() has already counted this turn, so the first check falls after turn 62 and the next
    // after 124.
    if (playedTurns % Recording::checkInterval != 0) {
        return;
    }
    const Recording::Check check{playedTurns, score, objects};
    if (!replay) {
        recording.addCheck(check);
        return;
    }
    const Recording::Check* recorded = replay->findCheck(playedTurns);
    // A turn without a recorded check is passed over, and outOfStep keeps later differences from
    // being logged again.
    if (recorded && !(*recorded == check) && !outOfStep) {
        outOfStep = true;
        logWarn("replay out of step at turn " + std::to_string(playedTurns));
    }
}

void PlaySession::noteBestStages(const TurnEvents& events) {
    for (const TurnEvents::Event& event : events.list()) {
        if (event.kind == TurnEvents::Kind::BestStage &&
            std::find(bestStages.begin(), bestStages.end(), event.number) == bestStages.end()) {
            bestStages.push_back(event.number);
        }
    }
}

void PlaySession::summarize(std::int32_t firstStage, std::int32_t lastStage, std::int32_t score) {
    recording.summary = Recording::Summary{"", firstStage, lastStage, score};
}

void PlaySession::save() const {
    if (replay || playedTurns == 0) {
        return;
    }
    // The destructor calls this, and an exception leaving a destructor would end the program.
    try {
        ReplayArchive("save/replays").save(recording, difficultyName(rank), bestStages);
    } catch (const std::exception& error) {
        logWarn(std::string("cannot keep the replay: ") + error.what());
    }
}
