#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/game_rc.h"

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
class Vantle {
  public:
    Vantle();
    Vantle(const Vantle&) = delete;
    Vantle& operator=(const Vantle&) = delete;
    // Logs "quit", destroys the sound and the joystick manager, shuts SDL down, logs "quit done".
    virtual ~Vantle();

    void init(const std::vector<std::string>& arguments);

    // Reads data/vantle.rc, then save/vantle.rc, then applies the command line.
    virtual void initResource(const std::vector<std::string>& arguments);
    // Random seed, font, frame timer, sound.
    virtual void initMisc();
    // SDL, the video mode, the joystick manager and the pad from save/key.conf.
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
    virtual void requestQuit();
    virtual PadInput& getPad();
    virtual FpsTimer& getTimer();

    // The loop itself, over any first scene; run() hands it the game scene. Each turn: the
    // scene's turn, the panel and the buffer swap when drawn, a scene change when the scene is
    // finished, the statistics line every 62 turns, pacing and events.
    void runScenes(std::unique_ptr<Scene> first);

    Rc& getRc();

  private:
    void logStats();

    Rc rc;
    std::unique_ptr<FpsTimer> timer;
    std::unique_ptr<JoystickMgr> joystickMgr;
    std::unique_ptr<PadInput> pad;
    std::unique_ptr<Scene> scene;
    std::int32_t screenWidth = 0;
    std::int32_t screenHeight = 0;
    std::unique_ptr<Sound> sound;
    bool quitRequested = false;
};

// The application registered by Vantle::init; raises Error before that.
Vantle& getApp();
// getApp()'s resource reader.
Rc& getRc();
