#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/game_rc.h"
#include "game/app/recording.h"
#include "game/input/latched_pad.h"
#include "game/playfield/play_host.h"
#include "game/playfield/play_settings.h"

class Clock;
class FpsTimer;
class JoystickMgr;
class PadInput;
class Scene;
class Sound;

// The application: starts SDL, the video mode, OpenGL, joysticks and sound from the resource
// files, runs the fixed-rate main loop over scenes and tears everything down. One per run;
// init() registers it as the object getApp() returns.
//
// Start-up is init(arguments): initResource, initMisc, initSDL, initGL in this order. After it
// getRc(), getPad() and getTimer() are ready; run() then plays until a quit.
//
// Every play records its input (Recording) and keeps it in save/replays when it ends; with
// "-r FILE" the pad plays a recording back instead of the keys. P, the Pause key and a lost
// window focus pause the loop.
class Vantle : public PlayHost {
  public:
    Vantle();
    Vantle(const Vantle&) = delete;
    Vantle& operator=(const Vantle&) = delete;
    // Logs "quit", destroys the sound and the joystick manager, shuts SDL down, logs "quit done".
    virtual ~Vantle();

    void init(const std::vector<std::string>& arguments);

    // Reads data/vantle.rc, then save/vantle.rc, then applies the command line and the replay's
    // settings, and reads the play settings from them (raising the reader's errors).
    virtual void initResource(const std::vector<std::string>& arguments);
    // Random seed, font, frame timer, sound.
    virtual void initMisc();
    // SDL, the video mode, the joystick manager and the pad from save/key.conf. Raises Error
    // with SDL's reason when video does not start or gives no OpenGL window (but on SDL's
    // windowless dummy driver, which plays on without one).
    virtual void initSDL();
    virtual void initGL();
    // The main loop over a new SceneGame.
    virtual void run();
    // The statistics panel, drawn on every drawn frame.
    virtual void drawStats();
    // Takes every queued event; a quit event, pad button index 5 or a requested quit stop().
    virtual void pollEvents();
    // Logs "FPS: " and the frame rate and drops the scene, which ends the loop after this turn.
    virtual void stop();
    // Asks for the loop to end at the end of this turn.
    void requestQuit() override;
    // The pad the world reads: each turn's state from the keys, or from the replay.
    PadInput& getPad() override;
    virtual FpsTimer& getTimer();
    // The timer's, for the world.
    void setSlowDown(std::int32_t shift) override;

    // The play settings of the resource files, or the replay's.
    const PlaySettings& getPlaySettings() const override { return playSettings; }
    // The play's rank (the `rank` setting, or the replay's), what the scripts' getRank() returns.
    double getRank() const override { return playSettings.rank; }
    // True while a recording plays back: nothing is recorded and no best score is kept.
    bool isReplay() const override { return replay != nullptr; }
    bool isPaused() const { return paused; }
    // The play set the best score of this stage: its replay is kept as the stage's best.
    void noteBestStage(std::int32_t stage) override;
    // This play's input so far.
    const Recording& getRecording() const { return recording; }
    // Stores the play's recording in save/replays (unless it is a replay); logs a failure.
    void saveRecording();

    // Seams for tests: the keys' pad state comes from `source` (it must outlive the loop), and
    // a new frame timer runs on `clock` (initMisc starts one on SDL's clock).
    void setPadSource(PadInput& source) { padSource = &source; }
    void setTimerClock(Clock& clock);

    // The loop itself, over any first scene; run() hands it the game scene. Each turn: the
    // scene's turn, its frame, the panel and the buffer swap when drawn, a scene change when the scene is
    // finished, the statistics line every 62 turns, pacing and events.
    void runScenes(std::unique_ptr<Scene> first);

    Rc& getRc();

  private:
    void logStats();
    void loadReplay(const std::string& fileName);
    // After every 62nd turn: recording, the check of the play; replaying, a comparison with the
    // recorded one, of which the first that differs is logged.
    void checkPlay();
    // The statistics panel over the drawn frame, then the buffer swap.
    void showFrame();
    // Latches the turn's pad state; false when the replay has no turn left.
    bool latchPadState();
    void setPaused(bool on);
    // A lost focus pauses; its return ends that pause (not one the player chose with P).
    void followFocus(bool gained);
    // One round of the paused loop: the paused frame when one is due, a sleep, the events.
    void waitPaused();

    Rc rc;
    std::unique_ptr<FpsTimer> timer;
    std::unique_ptr<JoystickMgr> joystickMgr;
    std::unique_ptr<PadInput> pad;
    std::unique_ptr<Scene> scene;
    std::int32_t screenWidth = 0;
    std::int32_t screenHeight = 0;
    std::unique_ptr<Sound> sound;
    bool quitRequested = false;
    LatchedPad turnPad;
    PadInput* padSource = nullptr;
    Recording recording;
    std::unique_ptr<Recording> replay;
    std::unique_ptr<RecordingTape> tape;
    std::vector<std::int32_t> bestStages;
    PlaySettings playSettings;
    std::uint64_t playedTurns = 0;
    bool outOfStep = false;
    bool paused = false;
    bool pausedByFocus = false;
    bool pauseFrameDue = false;
};

// The application registered by Vantle::init; raises Error before that.
Vantle& getApp();
