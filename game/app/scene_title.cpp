/*
 * Runs the title's menus and turns what the player chooses into the next scene. Each turn feeds
 * the held keys to the menu stack and acts on the outcome: a play, practice or replay becomes a
 * PlayRequest for the front end, while options and settings are dealt with in place and leave a
 * note. Leaving goes through one step that stores the successor and marks the scene finished. A
 * count of turns without input starts the demo by the same way.
 */
#include "game/app/scene_title.h"

#include <filesystem>
#include <system_error>

#include "common/decimal.h"
#include "common/game_rc.h"
#include "common/log.h"
#include "game/app/front_end.h"
#include "game/app/menu_outcome.h"
#include "game/app/title_menu.h"
#include "game/draw/front_drawing.h"
#include "game/draw/player_panel.h"
#include "game/playfield/best_scores.h"
#include "game/playfield/difficulty.h"

namespace {

const char* const gameName = "VANTLE";
const char* const keyHints = "ARROWS MOVE   Z OR RETURN CHOOSES   X OR ESCAPE GOES BACK";

std::string bestLine(double rank) {
    const std::string difficulty = difficultyName(rank);
    // Read from the file while the title is being made, so an ended play must have stored its
    // bests by then; the other scenes destroy it before they ask for a title.
    const BestScores best("save/score.rc", difficulty, false);
    return "BEST " + shownName(difficulty) + "  " + toDecimal(best.getTotal());
}

TitleSources sourcesOf(const FrontEnd& front) {
    TitleSources sources;
    sources.rank = readRank(getRc());
    // Asks the front end at each call instead of keeping a copy. It holds a reference, so the
    // front end must outlive the menus.
    sources.options = [&front] { return front.options(); };
    return sources;
}

}  // namespace

SceneTitle::SceneTitle(FrontEnd& front, std::string note)
    : front(front),
      menus(makeTitleMenu(sourcesOf(front))),
      note(std::move(note)),
      best(bestLine(readRank(getRc()))),
      drawer(std::make_unique<TitleDrawer>(front.windowFit())) {
    logInfo("scene title");
}

SceneTitle::~SceneTitle() = default;

void SceneTitle::runTurn() {
    const PadState keys = front.keysState();
    // One held input starts the count again from 0. With 1874 idle turns behind it, one more
    // reaches 1875 and the demo is due.
    idleTurns = anyInputHeld(keys, front.getKeyboard()) ? 0 : idleTurns + 1;
    follow(menus.apply(input.turn(menuButtonsOf(keys, front.getKeyboard()))));
    // The choice of this turn comes first: once a scene is handed on, the demo must not replace
    // it.
    if (!finished && idleTurns >= demoTurns) {
        // Reset before the file is looked for, so that without a demo the next look comes after
        // another full wait and not on every turn.
        idleTurns = 0;
        // A game folder without the build's demo (a test's) has none to play.
        std::error_code error;
        if (!std::filesystem::is_regular_file(FrontEnd::demoFile, error)) {
            return;
        }
        PlayRequest demo;
        demo.kind = PlayRequest::Kind::Demo;
        demo.file = FrontEnd::demoFile;
        handOn(front.begin(demo));
    }
}

void SceneTitle::follow(const MenuOutcome& outcome) {
    PlayRequest request;
    // Set for every outcome, but used only by the three kinds that begin a play.
    request.rank = outcome.rank;
    switch (outcome.kind) {
        case MenuOutcome::Kind::Play:
            request.kind = PlayRequest::Kind::Whole;
            request.mode = outcome.mode;
            handOn(front.begin(request));
            break;
        case MenuOutcome::Kind::Practice:
            request.kind = PlayRequest::Kind::Practice;
            request.stage = outcome.stage;
            handOn(front.begin(request));
            break;
        case MenuOutcome::Kind::Replay:
            request.kind = PlayRequest::Kind::Replay;
            request.file = outcome.file;
            handOn(front.begin(request));
            break;
        case MenuOutcome::Kind::Options: {
            const FrontEnd::Applied applied = front.apply(outcome.options);
            // Textures belong to the drawing context, so a new one needs them loaded again before
            // the next frame.
            if (applied.newContext) {
                reloadTextures();
            }
            // Replaces the earlier note in any case; an empty problem clears it, and the menu's
            // own note shows again.
            note = applied.problem;
            break;
        }
        case MenuOutcome::Kind::Settings:
            note = front.openSettings();
            break;
        case MenuOutcome::Kind::Quit:
            // Finished without a successor, which ends the run.
            handOn(nullptr);
            break;
        default:
            break;
    }
}

void SceneTitle::handOn(std::unique_ptr<Scene> scene) {
    // The scene is only stored here; next() moves it out, so it can be fetched once.
    following = std::move(scene);
    finished = true;
}

void SceneTitle::reloadTextures() {
    drawer->reloadTextures();
}

void SceneTitle::draw() {
    TitleView view;
    view.name = gameName;
    view.menu = menus.top().view();
    // Only a menu opened from another one has its title as a heading; at depth 1 there is none.
    if (menus.depth() > 1) {
        view.heading = view.menu.title;
    }
    // What the scene has to say wins over the menu's own note.
    view.note = shownName(note.empty() ? view.menu.note : note);
    view.best = best;
    view.hints = keyHints;
    drawer->draw(view);
}
