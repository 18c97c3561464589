#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What a menu shows, as its drawing reads it: a title, the rows in view of a list that may be
// longer, the row the cursor is on, and a note under the rows. The menus themselves, their
// entries and what choosing does, are the application's (game/app/menu.h).
struct MenuView {
    struct Row {
        std::string text;
        // A row that cannot be chosen now, shown dimmed.
        bool enabled = true;
    };

    std::string title;
    std::vector<Row> rows;
    // The index in `rows` of the row the cursor is on.
    std::size_t cursor = 0;
    // The list goes on above the first row shown, or below the last.
    bool moreAbove = false;
    bool moreBelow = false;
    // "" for none.
    std::string note;
};
