#pragma once

#include <cstdint>
#include <memory>

#include "common/errors.h"
#include "game/playfield/scene.h"

class FpsTimer;
class Game;
class PlaySession;
class Sound;
class TurnEvents;
class WorldDrawer;

// Raised when a play is over: the normal end of the game.
class GameEnded : public Error {
  public:
    GameEnded() : Error("game ended") {}
};

// A play as a scene: the world of the play and its drawing, fed by a play session. Each turn
// the session latches the pad's state, the world runs its turn, the turn's events are carried
// out (the sound and the pacing here, the stage bests by the session), and the session checks
// the play. With a replaying session this is the replay: it ends when the recording runs out.
class SceneGame : public Scene {
  public:
    // Logs "scene game"; reads the play settings from getRc() (where a replay's settings have
    // been applied), which raises the reader's errors, and makes the world and its drawing.
    explicit SceneGame(std::unique_ptr<PlaySession> session);
    ~SceneGame() override;

    bool isFinished() const override;
    std::unique_ptr<Scene> next() override { return nullptr; }
    // Latches the turn's pad state; at the end of a replay logs "replay done".
    bool startTurn() override;
    // The world's turn and its events. A play that is over raises GameEnded: nothing follows a
    // play, so its end is the end of the program.
    void runTurn() override;
    // The world's per-frame motion, then its frame.
    void draw() override;
    std::int32_t getObjectCount() const override;

    Game& getGame() { return *game; }
    const PlaySession& getSession() const { return *session; }

  private:
    std::unique_ptr<PlaySession> session;
    std::unique_ptr<Game> game;
    std::unique_ptr<WorldDrawer> drawer;
};

// Plays a turn's sound effects and music through `sound` in the order they happened; answers
// whether the play asked to end.
bool playTurnSounds(const TurnEvents& events, Sound& sound);
// The same, and sets the turn's slow-down on `timer`.
bool playTurnEvents(const TurnEvents& events, Sound& sound, FpsTimer& timer);
