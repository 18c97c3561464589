/*
 * Builds the scenes of a run that starts at the title and gives each what it needs from the
 * application. A request goes through begin(), which sets up the settings and only then makes the
 * session, so that the world is made under the request's settings. A Play passes by unique_ptr
 * between the game and the pause scene, so one scene owns it at a time. Problems that need not end
 * the run are left in note, which the next title takes.
 */
#include "game/app/front_end.h"

#include <exception>
#include <utility>
#include <vector>

#include "common/decimal.h"
#include "common/game_rc.h"
#include "common/log.h"
#include "game/app/difficulty_levels.h"
#include "game/app/kept_rank.h"
#include "game/app/kept_settings.h"
#include "game/app/play_session.h"
#include "game/app/scene_game.h"
#include "game/app/scene_pause.h"
#include "game/app/scene_title.h"
#include "game/app/settings_server.h"
#include "game/app/vantle.h"
#include "game/media/sound.h"

FrontEnd::FrontEnd(Vantle& app, const PadInput& keys, const KeyboardState& keyboard)
    : app(app), keys(keys), keyboard(keyboard) {}

std::unique_ptr<Scene> FrontEnd::first() {
    // The command line's replay skips setUpSettings(): the settings are used as start-up left
    // them.
    if (getRc().has("replayFile")) {
        PlayRequest replay;
        replay.kind = PlayRequest::Kind::Replay;
        replay.file = getRc().get("replayFile");
        // Start-up has read it, as a run without -t does, and ended at a damaged one.
        return std::make_unique<SceneGame>(std::make_unique<Play>(app.newSession(), &windowFit()),
                                           *this, replay);
    }
    return title();
}

std::unique_ptr<Scene> FrontEnd::title() {
    // What the last play set (a replay's settings, a practice's) is forgotten.
    app.reloadSettings();
    try {
        Sound::getInstance().usePlayerMix();
    } catch (const std::exception& error) {
        // The volumes playing stay.
        logWarn(std::string("cannot read the volumes: ") + error.what());
        note = error.what();
    }
    std::string shown;
    // Swapping empties note, so a message shows on one title and is not repeated on the next.
    shown.swap(note);
    return std::make_unique<SceneTitle>(*this, shown);
}

std::unique_ptr<Scene> FrontEnd::begin(const PlayRequest& request) {
    try {
        setUpSettings(request);
        auto play = std::make_unique<Play>(app.newSession(), &windowFit());
        return std::make_unique<SceneGame>(std::move(play), *this, request);
    } catch (const std::exception& error) {
        // Nothing a play's files hold ends the program from the title.
        logWarn(std::string("cannot play: ") + error.what());
        // Set before title() is called, since title() is what takes the note.
        note = error.what();
        return title();
    }
}

void FrontEnd::setUpSettings(const PlayRequest& request) {
    app.reloadSettings();
    Rc& settings = getRc();
    switch (request.kind) {
        case PlayRequest::Kind::Whole: {
            // A failed write does not stop the play: keepRank() has already put the rank in
            // settings, and the note waits for the next title.
            const std::string problem = keepRank(settings, request.rank);
            if (!problem.empty()) {
                note = "the difficulty is not kept: " + problem;
            }
            settings.set("ships", request.mode == PlayMode::Arcade
                                      ? toDecimal(PlayRequest::arcadeShips)
                                      : "0");
            break;
        }
        case PlayRequest::Kind::Practice:
            // A practice keeps nothing of its choice in the files.
            settings.set("stage", toDecimal(request.stage));
            settings.set("lastStage", toDecimal(request.stage));
            settings.set("rank", rankText(request.rank));
            settings.set("ships", "0");
            break;
        case PlayRequest::Kind::Replay:
        case PlayRequest::Kind::Demo:
            // Runs after the reload, so what the replay sets is not overwritten by the files.
            app.loadReplay(request.file);
            break;
    }
}

std::unique_ptr<Scene> FrontEnd::pause(std::unique_ptr<Play> play, const PlayRequest& request) {
    return std::make_unique<ScenePause>(*this, std::move(play), request);
}

std::unique_ptr<Scene> FrontEnd::resume(std::unique_ptr<Play> play, const PlayRequest& request) {
    return std::make_unique<SceneGame>(std::move(play), *this, request);
}

std::string FrontEnd::openSettings() {
    const SettingsServer::Opened opened =
        SettingsServer(settingsPlatform, programBesideThisOne("webnook")).open();
    if (opened.problem.empty()) {
        return "settings at " + opened.address;
    }
    // With no address the problem stands alone; with one, both show as "problem: address".
    return opened.address.empty() ? opened.problem : opened.problem + ": " + opened.address;
}

PlayerOptions FrontEnd::options() const {
    const Sound& sound = Sound::getInstance();
    return {sound.getMusicVolume(), sound.getEffectsVolume(), app.getWindow().getScale()};
}

FrontEnd::Applied FrontEnd::apply(const PlayerOptions& chosen) {
    // Taken before anything is changed, as the choices are compared with it and only the
    // differences are kept: a new music volume alone gives one pair.
    const PlayerOptions now = options();
    std::vector<std::pair<std::string, std::string>> changed;
    if (chosen.musicVolume != now.musicVolume) {
        changed.emplace_back("musicVolume", toDecimal(chosen.musicVolume));
    }
    if (chosen.effectsVolume != now.effectsVolume) {
        changed.emplace_back("effectsVolume", toDecimal(chosen.effectsVolume));
    }
    Sound::getInstance().setVolumes(chosen.musicVolume, chosen.effectsVolume);
    Applied applied;
    // An unchanged scale is skipped, so changing a volume sets no new video mode.
    if (chosen.windowScale != now.windowScale) {
        applied.newContext = app.getWindow().setScale(chosen.windowScale);
        changed.emplace_back("windowScale", chosen.windowScale.text());
    }
    // The volumes and the scale are already in effect here, so a failed write loses only the
    // keeping. An empty list writes nothing and gives no problem.
    const std::string problem = keepSettings(getRc(), changed, "the options");
    if (!problem.empty()) {
        applied.problem = "the options are not kept: " + problem;
    }
    return applied;
}

const WindowFit& FrontEnd::windowFit() const {
    return app.getWindow().fit();
}

PadState FrontEnd::keysState() const {
    return readPadState(keys);
}
