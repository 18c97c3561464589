#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/game_rc.h"
#include "game/app/game_window.h"
#include "game/app/main_loop.h"
#include "game/app/recording.h"

class Clock;
class FpsTimer;
class JoystickMgr;
class MainLoop;
class PadInput;
class PlaySession;
class Scene;
class Sound;

// The application: starts SDL, the video mode, OpenGL, joysticks and sound from the resource
// files, runs the main loop (MainLoop) over scenes and tears everything down. One per run;
// init() registers it as the object getApp() returns.
//
// Start-up is init(arguments): initResource, initMisc, initSDL, initGL in this order. After it
// getRc() and getTimer() are ready; run() then plays until a quit.
//
// The play is a scene (SceneGame) with a session of its own (PlaySession), which records its
// input; with "-r FILE" the session plays a recording back instead of the keys. With "-t" the
// run starts at the title instead (FrontEnd), and its plays and menus follow one another until
// the player quits: in the player's look and mix, in a window scaled as `windowScale` says
// (GameWindow), which F11 or Alt+Return turn to full screen and back.
class Vantle {
  public:
    Vantle();
    Vantle(const Vantle&) = delete;
    Vantle& operator=(const Vantle&) = delete;
    // Logs "quit", destroys the sound and the joystick manager, shuts SDL down, logs "quit done".
    virtual ~Vantle();

    void init(const std::vector<std::string>& arguments);

    // Reads data/vantle.rc, then save/vantle.rc, then applies the command line and the replay's
    // settings; a replay that cannot be read raises Error.
    virtual void initResource(const std::vector<std::string>& arguments);
    // Font, frame timer, sound.
    virtual void initMisc();
    // SDL, the video mode (with "-t" the scaled window's), the joystick manager and the pad from
    // save/key.conf. Raises Error with SDL's reason when video does not start or gives no OpenGL
    // window (but on SDL's windowless dummy driver, which plays on without one).
    virtual void initSDL();
    virtual void initGL();
    // The main loop over the play: a SceneGame with a new session; with "-t" over the title's
    // scenes, whose keys are their own (LoopKeys::Scenes).
    virtual void run();
    // The session of the next play: from the keys, or the replay loaded last (once).
    std::unique_ptr<PlaySession> newSession();
    // The loop itself, over any first scene; run() hands it the play.
    void runScenes(std::unique_ptr<Scene> first, LoopKeys rules = LoopKeys::Design);
    // Reads the resource files and applies the command line again, as at start-up, for the
    // next play from the title.
    void reloadSettings();
    // Reads the recording in `fileName` for the next session and applies its settings to
    // getRc(); raises Error when it cannot be read or is damaged.
    void loadReplay(const std::string& fileName);
    // Asks the running loop to end at the end of this turn.
    void requestQuit();
    bool isPaused() const;
    virtual FpsTimer& getTimer();

    // Seams for tests: the keys' pad state comes from `source` (it must outlive the loop), and
    // a new frame timer runs on `clock` (initMisc starts one on SDL's clock).
    void setPadSource(PadInput& source) { padSource = &source; }
    void setTimerClock(Clock& clock);

    Rc& getRc();
    // The window of a run started at the title; before (or without) "-t" it stands for one of
    // 640 by 480 at scale 1.
    GameWindow& getWindow() { return window; }

  private:
    // The design's window: screenWidth by screenHeight, full screen when screenFull is not 0.
    void openDesignScreen(std::int32_t bpp);
    bool isTitleRun() const;

    std::vector<std::string> commandLine;
    Rc rc;
    std::unique_ptr<FpsTimer> timer;
    std::unique_ptr<JoystickMgr> joystickMgr;
    std::unique_ptr<PadInput> pad;
    std::int32_t screenWidth = 0;
    std::int32_t screenHeight = 0;
    // Its fit outlives every drawer of the loop.
    GameWindow window;
    std::unique_ptr<Sound> sound;
    PadInput* padSource = nullptr;
    // The recording of "-r", until its play takes it.
    std::unique_ptr<Recording> replay;
    MainLoop* loop = nullptr;
};

// The application registered by Vantle::init; raises Error before that.
Vantle& getApp();
