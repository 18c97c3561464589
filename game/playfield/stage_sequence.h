#pragma once

#include <cstdint>
#include <memory>
#include <string>

class PadInput;
class Stage;

// The stages of a play in order, from its first to its last: loading the next one (missing
// numbers up to the game's last stage are skipped), the stage-clear countdown, and after the
// game's last stage, or at a game over, the closing screen, which stands for five seconds or
// until a button is pressed. A play whose last stage comes before the game's (a practice) ends
// after it without a closing screen.
class StageSequence {
  public:
    // The game's last stage.
    static constexpr int lastStage = 7;
    // The clear countdown at which the result shows and the stage's last scene closes.
    static constexpr std::int32_t clearCountdownResult = 100;
    static constexpr std::int32_t clearCountdownEnd = 600;
    // The closing screen's turns (5 seconds), unless a button is pressed first.
    static constexpr std::int32_t endingTurns = 312;

    // What a turn of the sequence came to.
    enum class Step {
        // A stage runs: its script takes its turn.
        Playing,
        // The next stage was loaded this turn (and then runs).
        Loaded,
        // A cleared stage counts down; its script does not run.
        Clearing,
        // The closing screen began this turn, after the game's last stage.
        EndingBegins,
        // The closing screen stands.
        Ending,
        // The play is over: the closing screen is done, or it found no stage to play.
        Over,
    };

    // From `firstStage` to `lastPlayed`, the play's last stage.
    StageSequence(std::int32_t firstStage, std::int32_t lastPlayed);
    ~StageSequence();

    StageSequence(const StageSequence&) = delete;
    StageSequence& operator=(const StageSequence&) = delete;

    // Counts the clear countdown, loads the next stage when none runs, or counts the closing
    // screen, which `pad` may end.
    Step update(const PadInput& pad);
    // The running stage's script turn.
    void moveStage();
    void endStage() { clearCountdown = 1; }
    // A new scene of the stage; answers its number from 1.
    std::int32_t beginScene() { return ++sceneCount; }
    void noteCleared() { stagesCleared += 1; }
    // The play is over at its game over: the closing screen stands from the next turn.
    void endAtGameOver();

    std::int32_t getStageNumber() const { return stageNumber; }
    // The running stage's `stageName`; "" when its file sets none.
    const std::string& getStageName() const { return stageName; }
    bool hasStage() const { return stage != nullptr; }
    std::int32_t getSceneCount() const { return sceneCount; }
    std::int32_t getClearCountdown() const { return clearCountdown; }
    bool isEnding() const { return endingTurn > 0; }
    std::int32_t getEndingTurn() const { return endingTurn; }
    std::int32_t getStagesCleared() const { return stagesCleared; }
    // The closing screen stands for a game over.
    bool isGameOver() const { return gameOver; }

  private:
    Step loadNextStage();
    // After the last stage: the closing screen, or the end at once when the play cleared none.
    Step beginEnding();
    Step runEndingTurn(const PadInput& pad);

    std::int32_t firstStage;
    std::int32_t lastPlayed;
    std::int32_t stageNumber;
    std::unique_ptr<Stage> stage;
    std::string stageName;
    std::int32_t sceneCount = 0;
    std::int32_t clearCountdown = 0;
    std::int32_t endingTurn = 0;
    bool endingButtonsFree = false;
    std::int32_t stagesCleared = 0;
    bool gameOver = false;
};
