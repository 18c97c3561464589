#pragma once

#include <memory>
#include <string>

#include "game/app/play_request.h"
#include "game/app/settings_platform.h"
#include "game/input/latched_pad.h"

class KeyboardState;
class PadInput;
class Play;
class Scene;
class Vantle;
class WindowFit;
struct PlayerOptions;

// The scenes of a run that starts at the title (-t), linked through Scene::next:
//
//   title ──START, PRACTICE, a replay, the demo──▶ play ──Escape or P──▶ pause menu
//     ▲                                            │  ▲                    │
//     └──── its end, the end of a replay or demo ──┘  └────── RESUME ──────┤
//     ▲                                                                    │
//     └────────── QUIT TO TITLE ──────── (RESTART: the same play anew) ◀───┘
//
// and what they share: the keys that the menus, a play's pause and the demo's end read (the pad
// of save/key.conf, not a play's latched or replayed one, and the keyboard), the settings, read
// again from the files for each title and play so that they follow what the settings pages
// changed, the window that every scene draws its picture into (in the player's look), and the
// note that the next title shows (what became of SETTINGS, why a play could not begin).
class FrontEnd {
  public:
    static constexpr const char* demoFile = "data/demo.rpl";

    // `keys` and `keyboard` must outlive the front end and its scenes.
    FrontEnd(Vantle& app, const PadInput& keys, const KeyboardState& keyboard);

    // The title, or first the replay of "-r" when the command line names one.
    std::unique_ptr<Scene> first();
    // A new title, its lists and the player's volumes read afresh, showing the note left for it.
    std::unique_ptr<Scene> title();
    // The play that `request` asks for, with its settings set in getRc() before its world is
    // made; a title that says why when it cannot begin (a damaged replay, a broken setting).
    std::unique_ptr<Scene> begin(const PlayRequest& request);
    std::unique_ptr<Scene> pause(std::unique_ptr<Play> play, const PlayRequest& request);
    std::unique_ptr<Scene> resume(std::unique_ptr<Play> play, const PlayRequest& request);
    // Starts the settings server unless one answers, opens its pages in the browser, and
    // answers what the title shows: the address, or what went wrong.
    std::string openSettings();

    // The volumes playing and the window's scale.
    PlayerOptions options() const;
    // What became of options chosen at the title: what went wrong when they could not be kept
    // ("" when they were), and whether a new scale made a new OpenGL context.
    struct Applied {
        std::string problem;
        bool newContext = false;
    };
    // Plays the options at once (the volumes, a new video mode for a new scale) and keeps what
    // changed in save/vantle.rc, in place, as the settings pages save it.
    Applied apply(const PlayerOptions& chosen);
    // Where the picture lies in the window, for the scenes' drawing.
    const WindowFit& windowFit() const;

    PadState keysState() const;
    const KeyboardState& getKeyboard() const { return keyboard; }

  private:
    // The settings of the files and the command line, then those of the request.
    void setUpSettings(const PlayRequest& request);

    Vantle& app;
    const PadInput& keys;
    const KeyboardState& keyboard;
    PosixSettingsPlatform settingsPlatform;
    std::string note;
};
