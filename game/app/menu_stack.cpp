/*
 * Turns each command into a call on the top menu, then take() applies the step that comes back: it
 * pushes a menu, pops one or passes the outcome up. Plain cursor moves yield no step and return an
 * outcome of kind None.
 */
#include "game/app/menu_stack.h"

MenuStack::MenuStack(std::unique_ptr<Menu> first) {
    menus.push_back(std::move(first));
}

MenuOutcome MenuStack::apply(MenuCommand command) {
    Menu& menu = *menus.back();
    switch (command) {
        case MenuCommand::Up:
            menu.moveCursor(-1);
            break;
        case MenuCommand::Down:
            menu.moveCursor(1);
            break;
        case MenuCommand::Left:
        case MenuCommand::Right: {
            const int step = command == MenuCommand::Left ? -1 : 1;
            if (menu.adjusts()) {
                return take(menu.adjust(step));
            }
            menu.movePage(step);
            break;
        }
        case MenuCommand::Choose:
            return take(menu.choose());
        case MenuCommand::Back:
            return take(menu.back());
        case MenuCommand::None:
            break;
    }
    return {};
}

MenuOutcome MenuStack::take(MenuStep step) {
    switch (step.kind) {
        case MenuStep::Kind::Open:
            // The menus are held by pointer, so growing the vector does not move the menu that
            // apply() still refers to.
            menus.push_back(std::move(step.opened));
            break;
        case MenuStep::Kind::Close:
            // The first menu stays: it is what the screen shows.
            if (menus.size() > 1) {
                // This destroys the menu that made the step; the step itself is held by value.
                menus.pop_back();
            }
            break;
        case MenuStep::Kind::Finish:
            return step.outcome;
        case MenuStep::Kind::Stay:
            break;
    }
    return {};
}
