/*
 * Builds a menu whose entries and back action all finish with an outcome that carries only its
 * kind.
 */
#include "game/app/pause_menu.h"

#include <vector>

namespace {

Menu::Action finishWith(MenuOutcome::Kind kind) {
    // The kind is captured by value because the menu calls this after finishWith has returned.
    return [kind] { return MenuStep::finish(MenuOutcome::of(kind)); };
}

}  // namespace

std::unique_ptr<Menu> makePauseMenu() {
    std::vector<Menu::Entry> entries = {{"RESUME", finishWith(MenuOutcome::Kind::Resume)},
                                        {"RESTART", finishWith(MenuOutcome::Kind::Restart)},
                                        {"QUIT TO TITLE", finishWith(MenuOutcome::Kind::ToTitle)}};
    auto menu = std::make_unique<Menu>("PAUSE", std::move(entries));
    menu->setBack(finishWith(MenuOutcome::Kind::Resume));
    return menu;
}
