#pragma once

#include <cstdint>
#include <memory>

#include "common/errors.h"
#include "game/app/play_request.h"
#include "game/input/menu_input.h"
#include "game/playfield/scene.h"

class FpsTimer;
class FrontEnd;
class Game;
class PlaySession;
class Sound;
class TurnEvents;
class FrameDrawer;
class WindowFit;

// Raised when a play is over: the normal end of the game.
class GameEnded : public Error {
  public:
    GameEnded() : Error("game ended") {}
};

// One play: its session, its world and the world's drawing, made together as the play begins.
// It goes from the play's scene to its pause menu and back. It is drawn in the design's look
// (WorldDrawer) with the statistics panel over it, or in the player's (PlayerLookDrawer), scaled
// into the window, with the statistics only when the setting showStats is 1.
class Play {
  public:
    // Logs "scene game"; reads the play settings from getRc() (where a replay's settings have
    // been applied), which raises the reader's errors, and makes the world and its drawing: in
    // the player's look with `look`, where the picture lies in the window (it must outlive the
    // play), in the design's without.
    explicit Play(std::unique_ptr<PlaySession> session, const WindowFit* look = nullptr);
    // Hands the session what a list of replays shows of the play (its first and last stage and
    // its score), which it keeps with the recording.
    ~Play();

    Play(const Play&) = delete;
    Play& operator=(const Play&) = delete;

    PlaySession& getSession() { return *session; }
    const PlaySession& getSession() const { return *session; }
    Game& getGame() { return *game; }
    const Game& getGame() const { return *game; }
    // The frame of the world as it stands.
    void draw();
    void reloadTextures();
    bool showsStats() const { return stats; }

  private:
    std::unique_ptr<PlaySession> session;
    std::unique_ptr<Game> game;
    std::unique_ptr<FrameDrawer> drawer;
    bool stats = true;
};

// A play as a scene, fed by its session. Each turn the session latches the pad's state, the
// world runs its turn, the turn's events are carried out (the sound and the pacing here, the
// stage bests by the session), and the session checks the play. With a replaying session this
// is the replay: it has no turn left when the recording runs out.
//
// By the design a play is the whole run: nothing follows it (next() is null), and the end of
// the play raises GameEnded. A play that the title started (given its front end) hands on
// instead: at its end, or the end of its replay, to a new title; on Escape or P to its pause
// menu; a demo on any key to the title. A replay shows "REPLAY", a demo "DEMO".
class SceneGame : public Scene {
  public:
    // The design's play: makes the Play of the session.
    explicit SceneGame(std::unique_ptr<PlaySession> session);
    // A play that `front` started as `request` asked, begun or resumed.
    SceneGame(std::unique_ptr<Play> play, FrontEnd& front, PlayRequest request);
    ~SceneGame() override;

    bool isFinished() const override;
    std::unique_ptr<Scene> next() override;
    // Latches the turn's pad state; at the end of a replay logs "replay done".
    bool startTurn() override;
    // The world's turn and its events, then (for a play the title started) the keys that pause
    // or end it. The end of a design's play raises GameEnded.
    void runTurn() override;
    // The world's per-frame motion, then its frame.
    void draw() override;
    std::int32_t getObjectCount() const override;
    bool showsStats() const override;
    void reloadTextures() override;

    Game& getGame();
    const PlaySession& getSession() const;

  private:
    std::unique_ptr<Play> play;
    FrontEnd* front = nullptr;
    PlayRequest request;
    PressEdge pauseKey;
    PressEdge anyKey;
    bool over = false;
    bool pausing = false;
};

// Plays a turn's sound effects and music through `sound` in the order they happened; answers
// whether the play asked to end.
bool playTurnSounds(const TurnEvents& events, Sound& sound);
// The same, and sets the turn's slow-down on `timer`.
bool playTurnEvents(const TurnEvents& events, Sound& sound, FpsTimer& timer);
