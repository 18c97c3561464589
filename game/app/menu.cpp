/*
 * Choosing, adjusting or going back calls the function stored for it and hands the resulting
 * MenuStep to the caller, so a menu never opens or closes anything itself. On the way out, a
 * choice or adjustment may relabel the entry at the cursor. Both kinds of cursor movement end in
 * moveCursor, which keeps the cursor in the list and the view around it; view() copies out just
 * the rows in view.
 */
#include "game/app/menu.h"

#include <algorithm>

MenuStep MenuStep::stay() {
    return {};
}

MenuStep MenuStep::open(std::unique_ptr<Menu> menu) {
    MenuStep step;
    step.kind = Kind::Open;
    step.opened = std::move(menu);
    return step;
}

MenuStep MenuStep::close() {
    MenuStep step;
    step.kind = Kind::Close;
    return step;
}

MenuStep MenuStep::finish(MenuOutcome outcome) {
    MenuStep step;
    step.kind = Kind::Finish;
    step.outcome = std::move(outcome);
    return step;
}

MenuStep MenuStep::relabelled(std::string text) && {
    label = std::move(text);
    return std::move(*this);
}

Menu::Menu(std::string title, std::vector<Entry> entries, std::size_t cursor)
    : title(std::move(title)), list(std::move(entries)), at(cursor < list.size() ? cursor : 0) {
    // Moves no row but scrolls the view to the starting one: cursor 12 gives first = 12 + 1 - 10 =
    // 3.
    moveCursor(0);
}

void Menu::moveCursor(int rows) {
    if (list.empty()) {
        return;
    }
    const long count = static_cast<long>(list.size());
    // A remainder can be negative, hence the added count: up from row 0 of 3 gives -1, then 2.
    at = static_cast<std::size_t>(((static_cast<long>(at) + rows) % count + count) % count);
    // The view follows the cursor as little as it must.
    if (at < first) {
        first = at;
    } else if (at >= first + shownRows) {
        first = at + 1 - shownRows;
    }
}

void Menu::movePage(int pages) {
    if (list.empty()) {
        return;
    }
    const long last = static_cast<long>(list.size()) - 1;
    const long to =
        std::clamp(static_cast<long>(at) + pages * static_cast<long>(shownRows), 0L, last);
    // The target is already clamped, so this never wraps: from row 18 of 25, a page down moves 6
    // rows, to 24.
    moveCursor(static_cast<int>(to - static_cast<long>(at)));
}

MenuStep Menu::choose() {
    if (list.empty() || !list[at].enabled || !list[at].action) {
        return MenuStep::stay();
    }
    return relabel(list[at].action());
}

bool Menu::adjusts() const {
    return !list.empty() && list[at].enabled && list[at].adjust;
}

MenuStep Menu::adjust(int step) {
    return adjusts() ? relabel(list[at].adjust(step)) : MenuStep::stay();
}

MenuStep Menu::relabel(MenuStep step) {
    if (!step.label.empty()) {
        list[at].label = step.label;
    }
    return step;
}

MenuStep Menu::back() const {
    return backAction ? backAction() : MenuStep::close();
}

MenuView Menu::view() const {
    MenuView view;
    view.title = title;
    view.note = note;
    const std::size_t end = std::min(list.size(), first + shownRows);
    for (std::size_t i = first; i < end; ++i) {
        view.rows.push_back({list[i].label, list[i].enabled});
    }
    view.cursor = at - first;
    view.moreAbove = first > 0;
    view.moreBelow = end < list.size();
    return view;
}
