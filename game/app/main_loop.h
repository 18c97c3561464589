#pragma once

#include <cstdint>
#include <memory>

class FpsTimer;
class FullScreenToggle;
class PadInput;
class Scene;
class Sound;

// What the loop itself does with the keys. By the design a window close or pad button 6 quits,
// and P or the Pause key pauses. A run that starts at the title leaves the keys to its scenes:
// only a window close quits (Escape, which key.conf binds to button 6, goes back in a menu and
// opens a play's pause menu, as P does there). A lost focus pauses in either. A loop given a
// window (a run from the title) toggles it to full screen and back on F11 or Alt+Return, at any
// time.
enum class LoopKeys { Design, Scenes };

// The main loop over scenes. Each turn: the scene readies its turn (a scene with none left
// hands on to its successor at once), runs it, draws its frame with the statistics panel and
// swaps the buffers unless the timer drops the frame; a finished scene hands on to its
// successor (null ends the loop) and the timer starts again; the statistics line every 62
// turns; the timer's pacing; the events. A window close, pad button 6 or a requested quit stop
// the loop after the turn. P, the Pause key and a lost focus pause it: no turn runs, the timer
// and the sound stand still and the paused frame is drawn when due.
class MainLoop {
  public:
    // `keys` is the pad of the keys, whose button 6 quits; they, and the window when given,
    // must outlive the loop.
    MainLoop(FpsTimer& timer, const PadInput& keys, Sound& sound, LoopKeys rules = LoopKeys::Design,
             FullScreenToggle* window = nullptr);
    ~MainLoop();

    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;

    void run(std::unique_ptr<Scene> first);
    // Ends the loop at the end of this turn.
    void requestQuit() { quitRequested = true; }
    bool isPaused() const { return paused; }

  private:
    // Logs "FPS: " and the frame rate and drops the scene.
    void stop();
    // A scene without a turn left: its successor, or the end of the loop when it has none.
    void startNext();
    void logStats() const;
    // The statistics panel over the drawn frame, then the buffer swap.
    void showFrame() const;
    // Takes every queued event.
    void pollEvents();
    void setPaused(bool on);
    // A lost focus pauses; its return ends that pause (not one the player chose with P).
    void followFocus(bool gained);
    // Full screen or back; in a new OpenGL context the scene makes its textures again.
    void toggleFullScreen();
    // One round of the paused loop: the paused frame when one is due, a sleep, the events.
    void waitPaused();

    FpsTimer& timer;
    const PadInput& keys;
    Sound& sound;
    LoopKeys rules;
    FullScreenToggle* window;
    std::unique_ptr<Scene> scene;
    bool quitRequested = false;
    bool paused = false;
    bool pausedByFocus = false;
    bool pauseFrameDue = false;
};
