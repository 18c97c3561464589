// A menu's cursor, its scrolling view, its disabled entries, and menus opened over each other.
#include "game/app/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/menu_stack.h"

namespace {

// Drives a Menu directly through its cursor, paging and view, then through MenuStack::apply, which
// passes commands to the top menu and returns an outcome. An entry's action answers with a
// MenuStep that stays, opens another menu or finishes with an outcome. The rows made here carry
// their index in their text, so the labels in a view tell which part of the list is showing.
std::vector<Menu::Entry> numbered(int count) {
    std::vector<Menu::Entry> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        entries.push_back({"ROW " + std::to_string(i), MenuStep::stay});
    }
    return entries;
}

std::vector<std::string> shown(const Menu& menu) {
    std::vector<std::string> texts;
    for (const MenuView::Row& row : menu.view().rows) {
        texts.push_back(row.text);
    }
    return texts;
}

TEST(Menu, TheCursorGoesRoundAndPagesStopAtTheEnds) {
    Menu menu("M", numbered(25), 3);
    // Each move starts where the last one ended, from row 3: 3 - 4 = -1 goes round to 24, 24 + 1
    // to 0, 0 + 26 to 1 after a whole round, and 1 - 2 to 24.
    const std::pair<int, std::size_t> rows[] = {{-4, 24}, {1, 0}, {26, 1}, {-2, 24}};
    for (const auto& [by, at] : rows) {
        menu.moveCursor(by);
        EXPECT_EQ(menu.cursor(), at) << by;
    }
    // A page is ten rows, from 24 to 14 to 4; the next would be -6 and is held at 0, and three
    // pages on, 30, are held at 24.
    const std::pair<int, std::size_t> pages[] = {{-1, 14}, {-1, 4}, {-1, 0}, {3, 24}};
    for (const auto& [by, at] : pages) {
        menu.movePage(by);
        EXPECT_EQ(menu.cursor(), at) << by;
    }
    // With no entries there is no count to go round by and nothing to choose, so moves must do
    // nothing and choosing must answer Stay.
    Menu empty("E", {});
    empty.moveCursor(1);
    empty.movePage(1);
    EXPECT_EQ(empty.choose().kind, MenuStep::Kind::Stay);
    EXPECT_TRUE(empty.view().rows.empty());
}

TEST(Menu, ALongListShowsTheRowsAroundTheCursor) {
    Menu menu("M", numbered(25));
    EXPECT_EQ(shown(menu).front(), "ROW 0");
    EXPECT_EQ(shown(menu).size(), Menu::shownRows);
    EXPECT_FALSE(menu.view().moreAbove);
    EXPECT_TRUE(menu.view().moreBelow);

    menu.moveCursor(12);  // row 12: the view moves just enough to show it last
    MenuView view = menu.view();
    // Ten rows fit, so with row 12 shown last the first is 12 - 9 = 3.
    EXPECT_EQ(view.rows.front().text, "ROW 3");
    EXPECT_EQ(view.rows[view.cursor].text, "ROW 12");
    EXPECT_TRUE(view.moreAbove);
    menu.moveCursor(-5);  // row 7 is still in view: nothing moves
    EXPECT_EQ(shown(menu).front(), "ROW 3");
    menu.moveCursor(-8);  // round to the last row
    view = menu.view();
    EXPECT_EQ(view.rows.back().text, "ROW 24");
    // The view's cursor counts from the first row shown, not the first entry: row 24 in a view
    // that starts at 15 is 9.
    EXPECT_EQ(view.cursor, Menu::shownRows - 1);
    EXPECT_FALSE(view.moreBelow);
}

TEST(Menu, ADisabledEntryShowsDimmedAndCannotBeChosen) {
    int chosen = 0;
    Menu menu("M", {{"ON",
                     [&chosen] {
                         ++chosen;
                         return MenuStep::stay();
                     }},
                    {"OFF",
                     [&chosen] {
                         ++chosen;
                         return MenuStep::stay();
                     },
                     false}});
    menu.setNote("NOTE");
    EXPECT_FALSE(menu.view().rows[1].enabled);
    EXPECT_EQ(menu.view().note, "NOTE");
    // The cursor stops on a disabled entry instead of skipping it. Both actions raise the same
    // counter, so 0 after choosing shows that neither ran.
    menu.moveCursor(1);
    menu.choose();
    EXPECT_EQ(chosen, 0);
    menu.moveCursor(1);
    menu.choose();
    EXPECT_EQ(chosen, 1);
}

TEST(MenuStack, ChoicesOpenMenusBackClosesThemAndAFinishGivesItsOutcome) {
    MenuOutcome replay;
    replay.kind = MenuOutcome::Kind::Replay;
    replay.file = "a.rpl";
    // SECOND is built inside the action, so each choice makes a new menu and it can be opened
    // again after Back has closed it.
    auto first = std::make_unique<Menu>(
        "FIRST",
        std::vector<Menu::Entry>{
            {"OPEN", [replay] {
                 return MenuStep::open(std::make_unique<Menu>(
                     "SECOND", std::vector<Menu::Entry>{
                                   {"PLAY", [replay] { return MenuStep::finish(replay); }}}));
             }}});
    MenuStack menus(std::move(first));
    EXPECT_EQ(menus.apply(MenuCommand::Back).kind, MenuOutcome::Kind::None);
    EXPECT_EQ(menus.depth(), 1u) << "the first menu stays";
    menus.apply(MenuCommand::Choose);
    EXPECT_EQ(menus.top().view().title, "SECOND");
    menus.apply(MenuCommand::Back);
    EXPECT_EQ(menus.top().view().title, "FIRST");
    menus.apply(MenuCommand::Choose);
    const MenuOutcome outcome = menus.apply(MenuCommand::Choose);
    EXPECT_EQ(outcome.kind, MenuOutcome::Kind::Replay);
    EXPECT_EQ(outcome.file, "a.rpl");
    EXPECT_EQ(menus.depth(), 2u) << "the menus stay as they were";
}

// An entry that holds a value: left and right adjust it (and give it its new label) instead of
// going a page; choosing it acts as its action says.
TEST(MenuStack, LeftAndRightAdjustAValueEntryAndPageTheOthers) {
    int value = 5;
    // One function serves both uses: Left and Right pass -1 and 1, while choosing passes 10, so
    // the value tells which path ran (5, 6, 5, 15).
    auto step = [&value](int by) {
        value += by;
        MenuOutcome outcome = MenuOutcome::of(MenuOutcome::Kind::Options);
        outcome.options.musicVolume = value;
        return MenuStep::finish(outcome).relabelled("VALUE " + std::to_string(value));
    };
    std::vector<Menu::Entry> entries = numbered(25);
    entries[0] = {"VALUE 5", [step] { return step(10); }, true, step};
    MenuStack menus(std::make_unique<Menu>("M", std::move(entries)));
    EXPECT_EQ(menus.apply(MenuCommand::Right).options.musicVolume, 6);
    EXPECT_EQ(menus.apply(MenuCommand::Left).options.musicVolume, 5);
    EXPECT_EQ(menus.apply(MenuCommand::Choose).options.musicVolume, 15);
    EXPECT_EQ(shown(menus.top()).front(), "VALUE 15");
    EXPECT_EQ(menus.top().cursor(), 0u);
    // Row 1 has no adjusting function, so Right pages from 1 to 11 and gives no outcome.
    menus.apply(MenuCommand::Down);
    EXPECT_EQ(menus.apply(MenuCommand::Right).kind, MenuOutcome::Kind::None);
    EXPECT_EQ(menus.top().cursor(), 11u) << "a page on";
    EXPECT_EQ(shown(menus.top()).back(), "ROW 11");
}

}  // namespace
