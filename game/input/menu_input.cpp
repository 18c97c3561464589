/*
 * Reduces the pad state and the keyboard to the few buttons a menu or a pause reads, then turns
 * changes in them into single events. MenuInput and PressEdge compare each call with the one
 * before, so they need one call a turn, even when nothing is held: a skipped turn can hide a
 * release, and the repeat is counted in calls.
 */
#include "game/input/menu_input.h"

#include <SDL_keysym.h>

#include "game/input/axis.h"
#include "game/input/pad_input.h"

namespace {

// The direction that `a` and `b` ask for, none when both or neither do.
MenuCommand either(bool a, MenuCommand first, bool b, MenuCommand second) {
    return a == b ? MenuCommand::None : a ? first : second;
}

// A vertical pair that cancels out leaves the choice to the horizontal one: up, down and left
// together give Left.
MenuCommand directionOf(const MenuButtons& held) {
    const MenuCommand vertical = either(held.up, MenuCommand::Up, held.down, MenuCommand::Down);
    return vertical != MenuCommand::None
               ? vertical
               : either(held.left, MenuCommand::Left, held.right, MenuCommand::Right);
}

// Alt with Return toggles full screen (the main loop's), and chooses nothing.
bool altHeld(const KeyboardState& keyboard) {
    return keyboard.isKeyDown(SDLK_LALT) || keyboard.isKeyDown(SDLK_RALT);
}

// The window's keys: F11 and Alt, with Return while Alt is held.
bool isWindowKey(std::int32_t key, bool alt) {
    return key == SDLK_F11 || key == SDLK_LALT || key == SDLK_RALT || (alt && key == SDLK_RETURN);
}

}  // namespace

MenuButtons menuButtonsOf(PadState pad, const KeyboardState& keyboard) {
    LatchedPad latched;
    latched.latch(pad);
    const Axis axis = latched.getAxis();
    MenuButtons buttons;
    buttons.up = axis.isUp() || keyboard.isKeyDown(SDLK_UP);
    buttons.down = axis.isDown() || keyboard.isKeyDown(SDLK_DOWN);
    buttons.left = axis.isLeft() || keyboard.isKeyDown(SDLK_LEFT);
    buttons.right = axis.isRight() || keyboard.isKeyDown(SDLK_RIGHT);
    buttons.choose = latched.isPressed(ShotButton) || keyboard.isKeyDown(SDLK_RETURN);
    buttons.alt = altHeld(keyboard);
    buttons.back = latched.isPressed(HomingButton) || keyboard.isKeyDown(SDLK_ESCAPE);
    return buttons;
}

bool anyInputHeld(PadState pad, const KeyboardState& keyboard) {
    if (pad != 0) {
        return true;
    }
    const bool alt = altHeld(keyboard);
    // Symbol 0 is SDL's unknown key, so the scan starts one above it.
    for (std::int32_t key = SDLK_FIRST + 1; key < SDLK_LAST; ++key) {
        if (keyboard.isKeyDown(key) && !isWindowKey(key, alt)) {
            return true;
        }
    }
    return false;
}

bool pauseInputHeld(PadState pad, const KeyboardState& keyboard) {
    LatchedPad latched;
    latched.latch(pad);
    return latched.isPressed(QuitButton) || keyboard.isKeyDown(SDLK_ESCAPE) ||
           keyboard.isKeyDown(SDLK_p) || keyboard.isKeyDown(SDLK_PAUSE);
}

bool PressEdge::pressed(bool held) {
    // The first look has no value before it and so reports nothing. Looks of up, down, down give
    // false, true, false.
    const bool down = before.has_value() && held && !*before;
    before = held;
    return down;
}

MenuCommand MenuInput::turn(const MenuButtons& held) {
    if (!previous) {
        // Whatever is held as the menu starts was pressed for the screen before.
        previous = held;
        // Without this the next turn would see a change from None and step at once.
        direction = directionOf(held);
        heldOver = true;
        return MenuCommand::None;
    }
    const MenuButtons before = *previous;
    previous = held;
    // Once set, this lasts as long as choose is held, so letting go of Alt first does not turn the
    // held Return into a choice. It clears on the first turn without choose.
    chooseHeldOver = held.choose && (chooseHeldOver || held.alt);

    const MenuCommand now = directionOf(held);
    bool stepped = false;
    if (now != direction) {
        direction = now;
        directionTurns = 0;
        heldOver = false;
        stepped = now != MenuCommand::None;
    } else if (now != MenuCommand::None && !heldOver) {
        directionTurns += 1;
        // The first step came with the change of direction, at count 0; holding on steps again at
        // counts 24, 30, 36 and so on.
        stepped =
            directionTurns >= repeatDelay && (directionTurns - repeatDelay) % repeatInterval == 0;
    }

    // The direction was brought up to date first, so a turn that ends in Back or Choose still
    // counts towards the repeat, though its own step is dropped.
    if (held.back && !before.back) {
        return MenuCommand::Back;
    }
    if (held.choose && !before.choose && !chooseHeldOver) {
        return MenuCommand::Choose;
    }
    return stepped ? now : MenuCommand::None;
}
