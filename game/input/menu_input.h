#pragma once

#include <optional>

#include "game/input/keyboard_state.h"
#include "game/input/latched_pad.h"

// What a menu is told to do in a turn.
enum class MenuCommand { None, Up, Down, Left, Right, Choose, Back };

// What the menus read of the input in one turn: the pad as save/key.conf binds it (its
// direction, the shot button to choose, the homing button to go back; joystick buttons too,
// where the file binds them) and the menu's own keys, which always work: the arrows, Return to
// choose and Escape to go back. Alt is held apart: with it Return toggles full screen.
struct MenuButtons {
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
    bool choose = false;
    bool back = false;
    bool alt = false;
};

MenuButtons menuButtonsOf(PadState pad, const KeyboardState& keyboard);

// Anything held: a key of the keyboard, the pad's direction or one of its buttons; not the
// window's keys (F11, Alt, and Return with Alt), which toggle full screen.
bool anyInputHeld(PadState pad, const KeyboardState& keyboard);

// The keys that pause a play: Escape, P and the Pause key, and pad button 6, which key.conf binds
// to Escape (or to another key or a joystick button).
bool pauseInputHeld(PadState pad, const KeyboardState& keyboard);

// Tells when something held goes down. What is held at the first look was pressed before, for
// the screen before, and counts only once it has been let go and pressed again.
class PressEdge {
  public:
    bool pressed(bool held);

  private:
    std::optional<bool> before;
};

// Turns the buttons held each turn into menu commands: a button acts when it goes down, not
// while it is held, and a held direction repeats after a delay. What is held on the first turn
// counts as held before, so a button still down from the screen before does nothing until it
// is pressed again; a choice pressed with Alt (Alt+Return, the window's) chooses nothing until it
// has been let go, though Alt comes up first. Going back wins over choosing, choosing over a
// direction, and a vertical direction over a horizontal one; up and down (or left and right)
// together are none.
class MenuInput {
  public:
    // In turns of 16 ms: about a third of a second, then ten steps a second.
    static constexpr int repeatDelay = 24;
    static constexpr int repeatInterval = 6;

    MenuCommand turn(const MenuButtons& held);
    // Choosing waits until it has been let go: after Alt+Return toggled full screen, whose Alt
    // may have come and gone between two turns.
    void ignoreHeldChoose() { chooseHeldOver = true; }

  private:
    std::optional<MenuButtons> previous;
    MenuCommand direction = MenuCommand::None;
    int directionTurns = 0;
    // The direction has been held since the first turn: it neither steps nor repeats.
    bool heldOver = false;
    bool chooseHeldOver = false;
};
