#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/app/menu_stack.h"
#include "game/input/menu_input.h"
#include "game/playfield/scene.h"

class FrontEnd;
class TitleDrawer;

// The title: the game's name over a background of its own, the title's menus (title_menu.h),
// the best total of the difficulty the settings hold, a line of key hints and a note (what
// became of SETTINGS, why a play could not begin). Logs "scene title" when it is made. A choice
// hands on to the play it asks for; QUIT ends the run (no successor); SETTINGS opens the pages
// and stays, and so does OPTIONS, whose changes play at once. After `demoTurns` turns with nothing
// held the demo plays, when the folder has it.
class SceneTitle : public Scene {
  public:
    // 30 seconds of 16 ms turns.
    static constexpr std::int32_t demoTurns = 1875;

    SceneTitle(FrontEnd& front, std::string note);
    ~SceneTitle() override;

    bool isFinished() const override { return finished; }
    std::unique_ptr<Scene> next() override { return std::move(following); }
    void runTurn() override;
    void draw() override;
    bool showsStats() const override { return false; }
    void reloadTextures() override;
    void windowToggled() override { input.ignoreHeldChoose(); }

  private:
    // What the outcome of the menus leads to.
    void follow(const MenuOutcome& outcome);
    void handOn(std::unique_ptr<Scene> scene);

    FrontEnd& front;
    MenuStack menus;
    MenuInput input;
    std::string note;
    std::string best;
    std::unique_ptr<TitleDrawer> drawer;
    std::int32_t idleTurns = 0;
    bool finished = false;
    std::unique_ptr<Scene> following;
};
