#include "game/app/title_menu.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "common/decimal.h"
#include "game/app/difficulty_levels.h"
#include "game/app/practice_stages.h"
#include "game/app/replay_list.h"
#include "game/playfield/best_scores.h"
#include "game/playfield/difficulty.h"

namespace {

// The four difficulties, each leading on with `then`; `playable` says which can be chosen.
std::unique_ptr<Menu> difficultyMenu(double rank, const std::function<bool(double)>& playable,
                                     const std::function<MenuStep(double)>& then) {
    std::vector<Menu::Entry> entries;
    for (const DifficultyLevel& level : difficultyLevels) {
        const double chosen = level.rank;
        entries.push_back({level.label, [then, chosen] { return then(chosen); }, playable(chosen)});
    }
    std::size_t cursor = nearestLevel(rank);
    const bool byHand = difficultyLevels[cursor].rank != rank;
    if (!entries[cursor].enabled) {
        const auto first = std::find_if(entries.begin(), entries.end(),
                                        [](const Menu::Entry& entry) { return entry.enabled; });
        cursor =
            first == entries.end() ? cursor : static_cast<std::size_t>(first - entries.begin());
    }
    auto menu = std::make_unique<Menu>("DIFFICULTY", std::move(entries), cursor);
    if (byHand) {
        menu->setNote("RANK " + toShortestDecimal(rank) + " IS SET BY HAND: NEAREST IS " +
                      difficultyLevels[nearestLevel(rank)].label);
    }
    return menu;
}

MenuStep openStart(const TitleSources& sources) {
    return MenuStep::open(difficultyMenu(
        sources.rank, [](double) { return true; },
        [](double rank) {
            std::vector<Menu::Entry> modes;
            for (const auto& [label, mode] : {std::pair{"ARCADE", PlayMode::Arcade},
                                              std::pair{"SCORE ATTACK", PlayMode::ScoreAttack}}) {
                const PlayMode chosen = mode;
                modes.push_back({label, [rank, chosen] {
                                     MenuOutcome play = MenuOutcome::of(MenuOutcome::Kind::Play);
                                     play.rank = rank;
                                     play.mode = chosen;
                                     return MenuStep::finish(play);
                                 }});
            }
            return MenuStep::open(std::make_unique<Menu>("MODE", std::move(modes)));
        }));
}

// The stages each level can practise, in the order of difficultyLevels.
using StagesByLevel = std::vector<std::vector<std::int32_t>>;

bool canPractise(const StagesByLevel& stages, double rank, std::int32_t stage) {
    const std::vector<std::int32_t>& reached = stages[nearestLevel(rank)];
    return std::find(reached.begin(), reached.end(), stage) != reached.end();
}

MenuStep openPractice(const TitleSources& sources) {
    StagesByLevel reached;
    for (const DifficultyLevel& level : difficultyLevels) {
        const BestScores best(sources.scoreFile, difficultyName(level.rank), false);
        reached.push_back(practiceStages(best, sources.stageCount));
    }
    std::vector<Menu::Entry> stages;
    for (std::int32_t stage = 1; stage <= sources.stageCount; ++stage) {
        const bool anyLevel = std::any_of(
            difficultyLevels.begin(), difficultyLevels.end(),
            [&](const DifficultyLevel& level) { return canPractise(reached, level.rank, stage); });
        const double rank = sources.rank;
        const auto choose = [reached, rank, stage] {
            return MenuStep::open(difficultyMenu(
                rank, [&reached, stage](double at) { return canPractise(reached, at, stage); },
                [stage](double at) {
                    MenuOutcome practice = MenuOutcome::of(MenuOutcome::Kind::Practice);
                    practice.stage = stage;
                    practice.rank = at;
                    return MenuStep::finish(practice);
                }));
        };
        stages.push_back({"STAGE " + toDecimal(stage), choose, anyLevel});
    }
    return MenuStep::open(std::make_unique<Menu>("PRACTICE", std::move(stages)));
}

MenuStep openReplays(const TitleSources& sources) {
    std::vector<Menu::Entry> replays;
    for (const ReplayListEntry& replay : listReplays(sources.replayFolder)) {
        const std::string file = replay.path;
        replays.push_back({replay.text(),
                           [file] {
                               MenuOutcome outcome = MenuOutcome::of(MenuOutcome::Kind::Replay);
                               outcome.file = file;
                               return MenuStep::finish(outcome);
                           },
                           !replay.damaged});
    }
    if (replays.empty()) {
        replays.push_back({"NO REPLAYS YET", nullptr, false});
    }
    return MenuStep::open(std::make_unique<Menu>("REPLAYS", std::move(replays)));
}

MenuStep finishWith(MenuOutcome::Kind kind) {
    return MenuStep::finish(MenuOutcome::of(kind));
}

std::unique_ptr<Menu> quitQuestion() {
    std::vector<Menu::Entry> answers = {
        {"NO", MenuStep::close}, {"YES", [] { return finishWith(MenuOutcome::Kind::Quit); }}};
    return std::make_unique<Menu>("QUIT?", std::move(answers));
}

// The title's entries, in the order shown: one row each.
struct TitleRow {
    const char* label;
    MenuStep (*choose)(const TitleSources& sources);
};

const TitleRow titleRows[] = {
    {"START", openStart},
    {"PRACTICE", openPractice},
    {"REPLAYS", openReplays},
    {"SETTINGS", [](const TitleSources&) { return finishWith(MenuOutcome::Kind::Settings); }},
    {"QUIT", [](const TitleSources&) { return finishWith(MenuOutcome::Kind::Quit); }},
};

}  // namespace

std::unique_ptr<Menu> makeTitleMenu(const TitleSources& sources) {
    std::vector<Menu::Entry> entries;
    for (const TitleRow& row : titleRows) {
        const auto choose = row.choose;
        entries.push_back({row.label, [sources, choose] { return choose(sources); }});
    }
    auto title = std::make_unique<Menu>("VANTLE", std::move(entries));
    title->setBack([] { return MenuStep::open(quitQuestion()); });
    return title;
}
