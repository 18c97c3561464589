#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/app/menu_outcome.h"
#include "game/draw/menu_view.h"

class Menu;

// What choosing an entry, or going back, does: nothing, open a further menu over this one,
// close this one (back to the one under it), or end the choosing with an outcome. An entry that
// holds a value (an option) may give itself a new label with it.
struct MenuStep {
    enum class Kind { Stay, Open, Close, Finish };

    static MenuStep stay();
    static MenuStep open(std::unique_ptr<Menu> menu);
    static MenuStep close();
    static MenuStep finish(MenuOutcome outcome);

    // The same, the chosen entry labelled anew.
    MenuStep relabelled(std::string text) &&;

    Kind kind = Kind::Stay;
    std::unique_ptr<Menu> opened;
    MenuOutcome outcome;
    // The entry's new label; "" keeps the one it has.
    std::string label;
};

// A list of entries with an action each and a cursor. The cursor moves a row at a time, going
// round at either end, or a page at a time, stopping at the ends; a long list shows the rows
// around the cursor, `shownRows` at a time. Choosing a disabled entry does nothing. An entry
// with a value to change (an option) is adjusted by left and right instead of going a page.
class Menu {
  public:
    using Action = std::function<MenuStep()>;
    // A step of the entry's value: -1 down (left), +1 up (right).
    using Adjust = std::function<MenuStep(int step)>;
    struct Entry {
        std::string label;
        Action action;
        bool enabled = true;
        Adjust adjust = nullptr;
    };
    static constexpr std::size_t shownRows = 10;

    // The cursor starts on entry `cursor` (the first when there is none such).
    Menu(std::string title, std::vector<Entry> entries, std::size_t cursor = 0);

    void setNote(std::string text) { note = std::move(text); }
    // What going back does; closing the menu unless set.
    void setBack(Action action) { backAction = std::move(action); }

    void moveCursor(int rows);
    void movePage(int pages);
    MenuStep choose();
    // Whether the entry at the cursor is adjusted rather than paged by left and right.
    bool adjusts() const;
    MenuStep adjust(int step);
    MenuStep back() const;

    std::size_t cursor() const { return at; }
    const std::vector<Entry>& entries() const { return list; }
    MenuView view() const;

  private:
    // The step, with the entry at the cursor relabelled as it asks.
    MenuStep relabel(MenuStep step);

    std::string title;
    std::vector<Entry> list;
    std::size_t at = 0;
    // The first row in view.
    std::size_t first = 0;
    std::string note;
    Action backAction;
};
