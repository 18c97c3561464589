#include "game/playfield/stage_sequence.h"

#include <exception>
#include <limits>

#include "common/decimal.h"
#include "common/log.h"
#include "game/input/pad_input.h"
#include "game/script/stage.h"

StageSequence::StageSequence(std::int32_t firstStage, std::int32_t lastPlayed)
    : firstStage(firstStage), lastPlayed(lastPlayed), stageNumber(firstStage - 1) {}

StageSequence::~StageSequence() = default;

StageSequence::Step StageSequence::update(const PadInput& pad) {
    if (isEnding()) {
        return runEndingTurn(pad);
    }
    if (clearCountdown != 0) {
        clearCountdown += 1;
        if (clearCountdown > clearCountdownEnd) {
            clearCountdown = 0;
            stage.reset();
        }
        return Step::Clearing;
    }
    if (stage == nullptr) {
        return loadNextStage();
    }
    return Step::Playing;
}

void StageSequence::moveStage() {
    stage->move();
}

StageSequence::Step StageSequence::runEndingTurn(const PadInput& pad) {
    endingTurn += 1;
    const bool pressed =
        pad.isPressed(ShotButton) || pad.isPressed(HomingButton) || pad.isPressed(BarrierButton);
    // A button still held from the play does not count until it has been let go.
    endingButtonsFree = endingButtonsFree || !pressed;
    if (endingTurn > endingTurns || (endingButtonsFree && pressed)) {
        return Step::Over;
    }
    return Step::Ending;
}

StageSequence::Step StageSequence::beginEnding() {
    if (stagesCleared == 0 || lastPlayed < lastStage) {
        return Step::Over;
    }
    endingTurn = 1;
    return Step::EndingBegins;
}

void StageSequence::endAtGameOver() {
    gameOver = true;
    endingTurn = 1;
    // The button that answered is still down.
    endingButtonsFree = false;
}

StageSequence::Step StageSequence::loadNextStage() {
    while (stage == nullptr) {
        // Past the largest number there is no next stage either.
        if (stageNumber == std::numeric_limits<std::int32_t>::max()) {
            return beginEnding();
        }
        stageNumber += 1;
        if (stageNumber > lastPlayed) {
            // A first stage set past the last (by hand: the settings page keeps such a value)
            // ends the play at once; the log says why.
            if (stageNumber == firstStage) {
                logWarn("stage " + toDecimal(stageNumber) + " is past the last stage, " +
                        toDecimal(lastPlayed) + ": nothing to play");
            }
            return beginEnding();
        }
        try {
            stage = std::make_unique<Stage>(stageNumber);
        } catch (const std::exception&) {
            // Past the game's last stage a missing one ends the play.
            if (stageNumber > lastStage) {
                return beginEnding();
            }
            logWarn(Stage::fileOf(stageNumber) + ": file not found");
        }
    }
    stageName = stage->getName();
    sceneCount = 0;
    return Step::Loaded;
}
