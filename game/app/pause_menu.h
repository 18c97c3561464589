#pragma once

#include <memory>

#include "game/app/menu.h"

// The pause menu of a play started at the title: RESUME, RESTART (the whole play, the practice
// stage or the replay from its start) and QUIT TO TITLE. Going back resumes.
std::unique_ptr<Menu> makePauseMenu();
