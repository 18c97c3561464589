#pragma once

#include <memory>
#include <vector>

#include "game/app/menu.h"
#include "game/input/menu_input.h"

// The menus open on a screen, one over another: the commands of each turn go to the top one.
// Choosing may open a further menu or close the top one; going back on the first menu does what
// it was given to do (setBack), which may open a menu of its own, such as a question.
//
//   MenuStack menus(makeTitleMenu(sources));
//   const MenuOutcome outcome = menus.apply(input.turn(menuButtonsOf(pad, keyboard)));
//   draw(menus.top().view());
class MenuStack {
  public:
    explicit MenuStack(std::unique_ptr<Menu> first);

    // The outcome when the command ended the choosing (the menus then stay as they are, so a
    // screen that stays, such as the settings' address, shows them still), else Kind::None.
    MenuOutcome apply(MenuCommand command);
    const Menu& top() const { return *menus.back(); }
    std::size_t depth() const { return menus.size(); }

  private:
    MenuOutcome take(MenuStep step);

    std::vector<std::unique_ptr<Menu>> menus;
};
