#pragma once

#include <cstdint>
#include <memory>

#include "game/app/menu_stack.h"
#include "game/app/play_request.h"
#include "game/input/menu_input.h"
#include "game/playfield/scene.h"

class FrontEnd;
class Play;

// The pause menu of a play started at the title, over its paused field (pause_menu.h): RESUME
// (also going back, or P again) hands the play back to its scene; RESTART ends it and begins
// the same request anew; QUIT TO TITLE ends it, back at a new title. Logs "scene pause". The
// play stands still meanwhile: its world runs no turn.
class ScenePause : public Scene {
  public:
    ScenePause(FrontEnd& front, std::unique_ptr<Play> play, PlayRequest request);
    ~ScenePause() override;

    bool isFinished() const override { return chosen != MenuOutcome::Kind::None; }
    std::unique_ptr<Scene> next() override;
    void runTurn() override;
    // The play's frame as it stands, the menu over it.
    void draw() override;
    std::int32_t getObjectCount() const override;
    bool showsStats() const override;
    void reloadTextures() override;
    void windowToggled() override { input.ignoreHeldChoose(); }

  private:
    FrontEnd& front;
    std::unique_ptr<Play> play;
    PlayRequest request;
    MenuStack menus;
    MenuInput input;
    PressEdge pauseKey;
    MenuOutcome::Kind chosen = MenuOutcome::Kind::None;
};
