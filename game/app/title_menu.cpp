/*
 * Builds the title's tree of menus, each one made only when the entry leading to it is chosen. An
 * entry holds a closure that either opens the next menu or finishes with a MenuOutcome saying what
 * the player picked; nothing here starts a play or applies an option. Choices made in earlier
 * menus travel in the closures' captures, so a mode entry already carries its rank. Scores,
 * replays and options are read when their menu opens, from a copy of the sources kept by the
 * title's entries.
 */
#include "game/app/title_menu.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "common/decimal.h"
#include "game/app/difficulty_levels.h"
#include "game/app/practice_stages.h"
#include "game/app/replay_list.h"
#include "game/media/sound.h"
#include "game/playfield/best_scores.h"
#include "game/playfield/difficulty.h"

namespace {

// The four difficulties, each leading on with `then`; `playable` says which can be chosen.
std::unique_ptr<Menu> difficultyMenu(double rank, const std::function<bool(double)>& playable,
                                     const std::function<MenuStep(double)>& then) {
    std::vector<Menu::Entry> entries;
    for (const DifficultyLevel& level : difficultyLevels) {
        const double chosen = level.rank;
        // Each entry keeps its own copy of `then`, which runs long after this function has
        // returned, while `playable` is asked here and not kept.
        entries.push_back({level.label, [then, chosen] { return then(chosen); }, playable(chosen)});
    }
    std::size_t cursor = nearestLevel(rank);
    // An exact comparison is enough: a rank taken from the table equals its level, and any other
    // value was set by hand.
    const bool byHand = difficultyLevels[cursor].rank != rank;
    if (!entries[cursor].enabled) {
        // Moves the cursor to the first level that can be chosen; with none, it stays on the
        // nearest.
        const auto first = std::find_if(entries.begin(), entries.end(),
                                        [](const Menu::Entry& entry) { return entry.enabled; });
        cursor =
            first == entries.end() ? cursor : static_cast<std::size_t>(first - entries.begin());
    }
    auto menu = std::make_unique<Menu>("DIFFICULTY", std::move(entries), cursor);
    if (byHand) {
        // Looks the nearest level up again because the cursor may have moved off it above.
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
                // A plain copy, since a lambda cannot capture a structured binding before C++20.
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

// Needs one list per level in the order of difficultyLevels, because the nearest level's index
// picks the list.
bool canPractise(const StagesByLevel& stages, double rank, std::int32_t stage) {
    const std::vector<std::int32_t>& reached = stages[nearestLevel(rank)];
    return std::find(reached.begin(), reached.end(), stage) != reached.end();
}

// Reads the reached stages of every level once, then offers each stage that at least one level has
// reached. If stage 3 was reached at a single level, its entry is enabled and the difficulty menu
// behind it enables that level alone.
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
        // Holds the lists by value, as the entry is chosen after this function has ended.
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
        // The list lasts only as long as the loop, so the entry takes its own copy of the path.
        const std::string file = replay.path;
        replays.push_back({replay.text(),
                           [file] {
                               MenuOutcome outcome = MenuOutcome::of(MenuOutcome::Kind::Replay);
                               outcome.file = file;
                               return MenuStep::finish(outcome);
                           },
                           !replay.damaged});
    }
    // A disabled row stands in for an empty list, so the menu has at least one entry.
    if (replays.empty()) {
        replays.push_back({"NO REPLAYS YET", nullptr, false});
    }
    return MenuStep::open(std::make_unique<Menu>("REPLAYS", std::move(replays)));
}

MenuStep finishWith(MenuOutcome::Kind kind) {
    return MenuStep::finish(MenuOutcome::of(kind));
}

constexpr int volumeStep = 10;

// A volume a step down or up on the tens, from 0 to loudest; up from the loudest to 0 when it
// goes `round`.
int stepVolume(int volume, int step, bool round) {
    if (round && step > 0 && volume >= Sound::loudestVolume) {
        return 0;
    }
    const int tens =
        step > 0 ? volume / volumeStep + 1 : (volume + volumeStep - 1) / volumeStep - 1;
    return std::clamp(tens * volumeStep, 0, Sound::loudestVolume);
}

// The window's scales in the order the option goes through them.
const std::array<WindowScale, 5> scales{{{1}, {2}, {3}, {4}, {0}}};

WindowScale stepScale(WindowScale scale, int step, bool round) {
    const auto* const at = std::find(scales.begin(), scales.end(), scale);
    // A scale that is not in the list counts as the first one, so a step up from it gives 2.
    const long index = at == scales.end() ? 0 : at - scales.begin();
    const long count = static_cast<long>(scales.size());
    // Adding `count` keeps the remainder from going negative: from index 0 a step of -1 gives (0 -
    // 1 + 5) % 5 = 4, the last scale. Without `round` the same step stays at 0.
    const long next =
        round ? (index + step + count) % count : std::clamp(index + step, 0L, count - 1);
    return scales[static_cast<std::size_t>(next)];
}

// The rows of OPTIONS: the label, a step of its value in the options (going round or not), and
// the value as shown.
struct OptionRow {
    const char* label;
    void (*step)(PlayerOptions& options, int step, bool round);
    std::string (*shown)(const PlayerOptions& options);
};

const OptionRow optionRows[] = {
    {"MUSIC VOLUME",
     [](PlayerOptions& o, int step, bool round) {
         o.musicVolume = stepVolume(o.musicVolume, step, round);
     },
     [](const PlayerOptions& o) { return toDecimal(o.musicVolume); }},
    {"EFFECTS VOLUME",
     [](PlayerOptions& o, int step, bool round) {
         o.effectsVolume = stepVolume(o.effectsVolume, step, round);
     },
     [](const PlayerOptions& o) { return toDecimal(o.effectsVolume); }},
    {"WINDOW SCALE",
     [](PlayerOptions& o, int step, bool round) {
         o.windowScale = stepScale(o.windowScale, step, round);
     },
     [](const PlayerOptions& o) {
         return o.windowScale.isFit() ? std::string("FIT") : toDecimal(o.windowScale.factor) + "X";
     }},
};

// A row's label and value in columns: the values line up at the right.
std::string optionText(const OptionRow& row, const PlayerOptions& options) {
    constexpr std::size_t width = 19;
    const std::string label = row.label;
    const std::string value = row.shown(options);
    // Pads to 19 characters: "MUSIC VOLUME" and "70" take 14, leaving 5 spaces. The min keeps at
    // least one space and stops the unsigned subtraction from wrapping when the texts are too
    // long.
    return label + std::string(width - std::min(width - 1, label.size() + value.size()), ' ') +
           value;
}

MenuStep openOptions(const TitleSources& sources) {
    // What the rows change, shared by them while the menu is open.
    auto options = std::make_shared<PlayerOptions>(sources.options());
    std::vector<Menu::Entry> entries;
    for (const OptionRow& row : optionRows) {
        // The pointer stays valid in the closures because optionRows lasts for the whole run.
        const OptionRow* changed = &row;
        // Steps the shared options, then hands out a copy of all of them, so a change of one row
        // carries the earlier changes of the others. The new label goes with the step, as the
        // entry's text was fixed when the menu was built.
        auto change = [options, changed](int step, bool round) {
            changed->step(*options, step, round);
            MenuOutcome outcome = MenuOutcome::of(MenuOutcome::Kind::Options);
            outcome.options = *options;
            return MenuStep::finish(outcome).relabelled(optionText(*changed, *options));
        };
        // Choosing goes round at the end, while the left and right handler stops there.
        entries.push_back({optionText(row, *options), [change] { return change(1, true); }, true,
                           [change](int step) { return change(step, false); }});
    }
    auto menu = std::make_unique<Menu>("OPTIONS", std::move(entries));
    menu->setNote("LEFT AND RIGHT CHANGE   F11 FULL SCREEN");
    return MenuStep::open(std::move(menu));
}

// Asked only when the player goes back from the title; the title's own QUIT entry finishes at
// once.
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

// A new entry needs just a row here. Rows that finish at once ignore the sources but take them to
// fit the pointer type.
const TitleRow titleRows[] = {
    {"START", openStart},
    {"PRACTICE", openPractice},
    {"REPLAYS", openReplays},
    {"OPTIONS", openOptions},
    {"SETTINGS", [](const TitleSources&) { return finishWith(MenuOutcome::Kind::Settings); }},
    {"QUIT", [](const TitleSources&) { return finishWith(MenuOutcome::Kind::Quit); }},
};

}  // namespace

std::unique_ptr<Menu> makeTitleMenu(const TitleSources& sources) {
    std::vector<Menu::Entry> entries;
    for (const TitleRow& row : titleRows) {
        const auto choose = row.choose;
        // Copies the sources into each entry, so the caller's object need not outlive the menu.
        entries.push_back({row.label, [sources, choose] { return choose(sources); }});
    }
    auto title = std::make_unique<Menu>("VANTLE", std::move(entries));
    title->setBack([] { return MenuStep::open(quitQuestion()); });
    return title;
}
