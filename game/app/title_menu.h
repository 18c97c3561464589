#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/app/menu.h"
#include "game/playfield/play_settings.h"

// What the title's menus read when they open.
struct TitleSources {
    // The `rank` setting: where the difficulty's cursor starts.
    double rank = defaultRank;
    // The best scores, for the stages a practice may play, and the recorded plays.
    std::string scoreFile = "save/score.rc";
    std::string replayFolder = "save/replays";
    std::int32_t stageCount = PlaySettings::stageCount;
    // The options as they are each time OPTIONS opens: where it starts.
    std::function<PlayerOptions()> options = [] { return PlayerOptions{}; };
};

// The title's menus, one row each (titleRows in title_menu.cpp):
//   START     difficulty, then mode (ARCADE, SCORE ATTACK)          → Play
//   PRACTICE  a stage reached at some difficulty, then a difficulty
//             it was reached at                                      → Practice
//   REPLAYS   the recorded plays, newest first, a long list scrolling → Replay
//   OPTIONS   music volume, effects volume (0 to 100 by tens), window
//             scale (1, 2, 3, 4, FIT): each change at once            → Options
//   SETTINGS                                                         → Settings
//   QUIT                                                             → Quit
// Going back on the title asks "QUIT?", NO first. A difficulty's cursor starts on the rank of
// the setting, or on the nearest one with a note saying so when the rank was set by hand to none
// of the four; in a practice, on the first it can play when that one cannot be. In OPTIONS left
// and right change the value at the cursor, stopping at the ends, and choosing steps it up,
// going round; a volume between the tens goes to the next ten that way. Each change finishes with
// the options as they now are, the menu staying open.
std::unique_ptr<Menu> makeTitleMenu(const TitleSources& sources);
