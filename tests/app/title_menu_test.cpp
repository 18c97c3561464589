// The title's menus as a player goes through them, and the stages a practice can play.
#include "game/app/title_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/menu_stack.h"
#include "game/app/practice_stages.h"
#include "game/playfield/best_scores.h"
#include "tests/support/temp_dir.h"

namespace {

using Kind = MenuOutcome::Kind;

class TitleMenuTest : public ::testing::Test {
  protected:
    // The file names are relative and match those the tests write through TempDir; a test that
    // writes neither gets a title with no scores and no replays.
    static TitleSources sources(double rank) {
        TitleSources title;
        title.rank = rank;
        title.scoreFile = "score.rc";
        title.replayFolder = "replays";
        return title;
    }

    // Goes to the entry with this text and chooses it.
    static MenuOutcome choose(MenuStack& menus, const std::string& text) {
        // This refers into the menu on top, which choosing may change, so the function returns
        // right after the choice and does not touch the entries again.
        const std::vector<Menu::Entry>& entries = menus.top().entries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].label == text) {
                // Only Down is pressed, so an entry above the cursor is reached by going round.
                // The loop ends only if Down also stops on disabled entries, which the tests
                // choose on purpose.
                while (menus.top().cursor() != i) {
                    menus.apply(MenuCommand::Down);
                }
                return menus.apply(MenuCommand::Choose);
            }
        }
        // The failure does not stop the test; the caller goes on with a default outcome.
        ADD_FAILURE() << "no entry " << text << " in " << menus.top().view().title;
        return {};
    }

    static std::string cursorText(const MenuStack& menus) {
        // The view is kept in a local so that the row is read from the same view as the cursor; at
        // throws if the menu has no such row.
        const MenuView view = menus.top().view();
        return view.rows.at(view.cursor).text;
    }

    static std::vector<std::string> enabled(const MenuStack& menus) {
        std::vector<std::string> texts;
        for (const MenuView::Row& row : menus.top().view().rows) {
            if (row.enabled) {
                texts.push_back(row.text);
            }
        }
        return texts;
    }

    TempDir dir;
};

TEST_F(TitleMenuTest, StartLeadsThroughDifficultyAndModeToAPlay) {
    struct Case {
        const char* difficulty;
        const char* mode;
        double rank;
        PlayMode played;
    };
    // The ranks are quarters, which a double holds exactly, so they can be compared with plain
    // equality below.
    for (const Case& c : {Case{"HARD", "ARCADE", 0.75, PlayMode::Arcade},
                          Case{"EASY", "SCORE ATTACK", 0.25, PlayMode::ScoreAttack},
                          Case{"LUNATIC", "ARCADE", 1.0, PlayMode::Arcade}}) {
        MenuStack menus(makeTitleMenu(sources(0.5)));
        EXPECT_EQ(choose(menus, "START").kind, Kind::None);
        EXPECT_EQ(cursorText(menus), "NORMAL") << "the setting's difficulty comes first";
        choose(menus, c.difficulty);
        const MenuOutcome play = choose(menus, c.mode);
        EXPECT_EQ(play.kind, Kind::Play);
        EXPECT_EQ(play.rank, c.rank);
        EXPECT_EQ(play.mode, c.played);
    }
}

TEST_F(TitleMenuTest, ARankSetByHandStartsOnTheNearestDifficultyAndSaysSo) {
    // 0.6 is 0.1 from NORMAL's 0.5 and 0.15 from HARD's 0.75, so NORMAL is nearest; 0.7 is nearer
    // to 0.75. 0.375 lies midway between 0.25 and 0.5, and the tie goes to the easier one.
    const std::pair<double, const char*> cases[] = {
        {1.0, "LUNATIC"}, {0.6, "NORMAL"}, {0.7, "HARD"}, {0.375, "EASY"}, {0, "EASY"}};
    for (const auto& [rank, nearest] : cases) {
        MenuStack menus(makeTitleMenu(sources(rank)));
        choose(menus, "START");
        EXPECT_EQ(cursorText(menus), nearest) << rank;
        // Of these ranks only 1.0 is exactly a difficulty's own, so it alone gets no note.
        EXPECT_EQ(menus.top().view().note.empty(), rank == 1.0) << rank;
    }
    MenuStack menus(makeTitleMenu(sources(0.6)));
    choose(menus, "START");
    EXPECT_EQ(menus.top().view().note, "RANK 0.6 IS SET BY HAND: NEAREST IS NORMAL");
}

TEST_F(TitleMenuTest, GoingBackOnTheTitleAsksBeforeQuittingAndQuitQuitsAtOnce) {
    MenuStack menus(makeTitleMenu(sources(0.5)));
    menus.apply(MenuCommand::Back);
    EXPECT_EQ(menus.top().view().title, "QUIT?");
    EXPECT_EQ(cursorText(menus), "NO");
    // The cursor starts on NO, so a hurried second key press closes the question instead of the
    // game.
    EXPECT_EQ(menus.apply(MenuCommand::Choose).kind, Kind::None);
    EXPECT_EQ(menus.top().view().title, "VANTLE");
    menus.apply(MenuCommand::Back);
    menus.apply(MenuCommand::Back);
    EXPECT_EQ(menus.top().view().title, "VANTLE") << "back on the question is no";
    menus.apply(MenuCommand::Back);
    EXPECT_EQ(choose(menus, "YES").kind, Kind::Quit);

    MenuStack again(makeTitleMenu(sources(0.5)));
    EXPECT_EQ(choose(again, "QUIT").kind, Kind::Quit);
    // The title is still on top after QUIT was chosen: the outcome only reports the choice, and
    // acting on it is left to the caller.
    EXPECT_EQ(choose(again, "SETTINGS").kind, Kind::Settings);
}

TEST_F(TitleMenuTest, PracticeOffersTheStagesReachedAndTheirDifficulties) {
    // Normal cleared stages 1 and 2, hard stage 4 (from a play begun there).
    TempDir::write("score.rc", "normalStage1 500\nnormalStage2 20\nhardStage4 10\neasyStage1 0\n");
    MenuStack menus(makeTitleMenu(sources(0.5)));
    choose(menus, "PRACTICE");
    // Normal opens stages 1 to 3 and hard opens 1, 4 and 5, each a cleared stage or the one after
    // it. Easy's score of 0 counts as no clear. The list is the union of these.
    EXPECT_EQ(enabled(menus),
              (std::vector<std::string>{"STAGE 1", "STAGE 2", "STAGE 3", "STAGE 4", "STAGE 5"}));
    choose(menus, "STAGE 6");
    EXPECT_EQ(menus.top().view().title, "PRACTICE") << "a stage not reached is not chosen";

    choose(menus, "STAGE 3");
    // Stage 3 follows normal's stage 2; hard has a best only for stage 4, which opens 4 and 5 but
    // not 3.
    EXPECT_EQ(enabled(menus), std::vector<std::string>{"NORMAL"});
    // A disabled difficulty gives no outcome and leaves the menu open, so NORMAL can be chosen
    // next.
    EXPECT_EQ(choose(menus, "HARD").kind, Kind::None);
    const MenuOutcome practice = choose(menus, "NORMAL");
    EXPECT_EQ(practice.kind, Kind::Practice);
    EXPECT_EQ(practice.stage, 3);
    EXPECT_EQ(practice.rank, 0.5);

    // Stage 5 only at hard: the cursor leaves the setting's NORMAL for it.
    menus.apply(MenuCommand::Back);
    choose(menus, "STAGE 5");
    EXPECT_EQ(cursorText(menus), "HARD");
}

TEST_F(TitleMenuTest, ReplaysListsTheRecordedPlaysAndLeadsToOne) {
    MenuStack none(makeTitleMenu(sources(0.5)));
    choose(none, "REPLAYS");
    // With no replay folder the list still has one row, a disabled one, so the cursor has a place
    // to stand.
    EXPECT_EQ(none.top().view().rows.size(), 1u);
    EXPECT_FALSE(none.top().view().rows[0].enabled);

    TempDir::makeDir("replays");
    TempDir::write("replays/normal-20260102-030405-006.rpl", "vantle replay 2\nseed 1\n");
    TempDir::write("replays/hard-20260103-030405-006.rpl", "damaged");
    MenuStack menus(makeTitleMenu(sources(0.5)));
    choose(menus, "REPLAYS");
    // The text comes from the file's name: 20260102-030405 becomes the date and 03:04, without the
    // seconds. The damaged file has a row too, but a disabled one.
    EXPECT_EQ(enabled(menus), std::vector<std::string>{"2026-01-02 03:04  NORMAL"});
    // Rows run from newest to oldest, so the damaged file of 3 January is above the good one of 2
    // January and holds the cursor at first.
    EXPECT_EQ(menus.apply(MenuCommand::Choose).kind, Kind::None) << "the damaged one is first";
    menus.apply(MenuCommand::Down);
    const MenuOutcome replay = menus.apply(MenuCommand::Choose);
    EXPECT_EQ(replay.kind, Kind::Replay);
    EXPECT_EQ(replay.file, "replays/normal-20260102-030405-006.rpl");
}

TEST(PracticeStages, StageOneEveryStageWithABestOrAfterOneAndAllOnceTheGameIsCleared) {
    struct Case {
        const char* scores;
        std::vector<std::int32_t> stages;
    };
    // The scores are read for normal only, so hardStage5 opens nothing. normalStage3 opens 3 and 4
    // but not 2, as stages below a best are not implied. A best on the last stage, 7, opens them
    // all.
    const Case cases[] = {
        {"", {1}},
        {"normalStage1 0\nnormalStage2 0\n", {1}},
        {"normalStage1 10\n", {1, 2}},
        {"normalStage3 10\nhardStage5 10\n", {1, 3, 4}},
        {"normalStage7 1\n", {1, 2, 3, 4, 5, 6, 7}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        TempDir::write("score.rc", c.scores);
        // The scores are built anew for each case, after its file has replaced the one before.
        EXPECT_EQ(practiceStages(BestScores("score.rc", "normal", false), 7), c.stages) << c.scores;
    }
}

// OPTIONS starts at the options as they are; each change finishes with all three as they now
// are and shows on its row. Left and right stop at the ends, choosing goes round; a volume off
// the tens moves to the next ten.
TEST_F(TitleMenuTest, OptionsStepTheVolumesAndTheScaleAndShowThem) {
    TitleSources title = sources(0.5);
    // 45 is off the tens on purpose: the first Right has to give 50, not 55.
    title.options = [] { return PlayerOptions{45, 100, WindowScale{4}}; };
    MenuStack menus(makeTitleMenu(title));
    choose(menus, "OPTIONS");
    EXPECT_EQ(cursorText(menus), "MUSIC VOLUME     45");
    // A null row marks a step that only moves the cursor: it must give no outcome, and its numbers
    // are not compared.
    struct Step {
        MenuCommand command;
        int music;
        int effects;
        int scale;
        const char* row;
    };
    // The scale's FIT has factor 0 but stands after 4X: Right from 4 reaches it and stops there,
    // and choosing goes round from it to 1X. A Right or Left at an end changes nothing but still
    // finishes as an options outcome.
    const Step steps[] = {
        {MenuCommand::Right, 50, 100, 4, "MUSIC VOLUME     50"},
        {MenuCommand::Left, 40, 100, 4, "MUSIC VOLUME     40"},
        {MenuCommand::Down, 40, 100, 4, nullptr},
        {MenuCommand::Right, 40, 100, 4, "EFFECTS VOLUME  100"},
        {MenuCommand::Choose, 40, 0, 4, "EFFECTS VOLUME    0"},
        {MenuCommand::Left, 40, 0, 4, "EFFECTS VOLUME    0"},
        {MenuCommand::Down, 40, 0, 4, nullptr},
        {MenuCommand::Right, 40, 0, 0, "WINDOW SCALE    FIT"},
        {MenuCommand::Right, 40, 0, 0, "WINDOW SCALE    FIT"},
        {MenuCommand::Choose, 40, 0, 1, "WINDOW SCALE     1X"},
        {MenuCommand::Left, 40, 0, 1, "WINDOW SCALE     1X"},
        {MenuCommand::Right, 40, 0, 2, "WINDOW SCALE     2X"},
    };
    for (const Step& step : steps) {
        // The step's index, found from its address, names the failing step; this needs the loop to
        // go by reference.
        SCOPED_TRACE(&step - steps);
        const MenuOutcome outcome = menus.apply(step.command);
        if (step.row == nullptr) {
            EXPECT_EQ(outcome.kind, Kind::None);
            continue;
        }
        EXPECT_EQ(outcome.kind, Kind::Options);
        // All three values are compared at each step, so a change to one that loses an earlier
        // change to another is caught.
        EXPECT_EQ(outcome.options.musicVolume, step.music);
        EXPECT_EQ(outcome.options.effectsVolume, step.effects);
        EXPECT_EQ(outcome.options.windowScale.factor, step.scale);
        EXPECT_EQ(cursorText(menus), step.row);
    }
    EXPECT_EQ(menus.top().view().title, "OPTIONS") << "the menu stays open";
}

}  // namespace
