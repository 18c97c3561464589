// The scenes of a run that starts at the title, driven in-process turn by turn as the main loop
// runs them, with the keys a player would press: the title leads to its plays, a play's pause
// menu resumes, restarts or quits to the title, and every end of a play leads back to a title.
#include "game/app/front_end.h"

#include <SDL_keysym.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/game_rc.h"
#include "game/app/play_session.h"
#include "game/app/scene_game.h"
#include "game/app/scene_pause.h"
#include "game/app/scene_title.h"
#include "game/app/vantle.h"
#include "game/input/latched_pad.h"
#include "game/media/sound.h"
#include "game/playfield/game.h"
#include "tests/input/fake_input.h"
#include "tests/support/game_test.h"

namespace {

// A stage that ends at once: its clear, then (the last stage) the closing screen.
const char* const shortStage = "function top() stageEnd() end\n";
const char* const endlessStage = "function top() while true do coroutine.yield() end end\n";
// The turns after which a play of shortStage is over: the clear countdown and the closing
// screen, with room to spare.
constexpr int shortPlayTurns = 1200;

class FrontEndTest : public GameTest {
  protected:
    std::map<std::string, std::string> files() const override {
        return {{"data/stage1/stage.lua", endlessStage},
                {"data/stage3/stage.lua", shortStage},
                {"data/stage4/stage.lua", endlessStage},
                {"data/stage7/stage.lua", shortStage}};
    }

    void SetUp() override {
        GameTest::SetUp();
        front = std::make_unique<FrontEnd>(getApp(), pad, keyboard);
        scene = front->first();
        turn();  // what a scene's first turn finds held counts as pressed for the one before
    }

    void TearDown() override {
        scene.reset();
        front.reset();
        GameTest::TearDown();
    }

    // One turn as the main loop runs it; false once the chain of scenes has ended.
    bool turn() {
        if (!scene) {
            return false;
        }
        if (!scene->startTurn()) {
            scene = scene->next();
            return scene != nullptr;
        }
        scene->runTurn();
        scene->draw();
        if (scene->isFinished()) {
            scene = scene->next();
        }
        return scene != nullptr;
    }

    void run(int turns) {
        for (int i = 0; i < turns && turn(); ++i) {
        }
    }

    // Holds each key for a turn, then lets it go for a turn, as a player taps it.
    void press(const std::vector<int>& keys) {
        for (int key : keys) {
            keyboard.held.insert(key);
            turn();
            keyboard.held.erase(key);
            turn();
        }
    }

    template <class S>
    S* current() const {
        return dynamic_cast<S*>(scene.get());
    }

    int countLines(const std::string& line) {
        int count = 0;
        for (const std::string& logged : game().logLines()) {
            count += logged == line ? 1 : 0;
        }
        return count;
    }

    LatchedPad pad;
    FakeKeyboard keyboard;
    std::unique_ptr<FrontEnd> front;
    std::unique_ptr<Scene> scene;
};

TEST_F(FrontEndTest, StartHardArcadePlaysAtHardKeepsTheChoiceAndItsEndLeadsToANewTitle) {
    game().directory().setSetting("stage", "7");  // the next play reads the files
    ASSERT_NE(current<SceneTitle>(), nullptr);
    EXPECT_EQ(countLines("[INFO] scene title"), 1);
    press({SDLK_RETURN, SDLK_DOWN, SDLK_RETURN, SDLK_RETURN});  // START, HARD, ARCADE
    SceneGame* play = current<SceneGame>();
    ASSERT_NE(play, nullptr);
    EXPECT_DOUBLE_EQ(play->getGame().getRank(), 0.75);
    EXPECT_EQ(play->getGame().getPlaySettings().ships, PlayRequest::arcadeShips);
    EXPECT_NE(game().directory().read("save/vantle.rc").find("\nrank 0.75"), std::string::npos)
        << "kept in the player's file";
    EXPECT_EQ(countLines("[INFO] scene game"), 1);

    run(shortPlayTurns);
    ASSERT_NE(current<SceneTitle>(), nullptr) << "the end of the play leads to the title";
    EXPECT_EQ(countLines("[INFO] scene title"), 2);
    const std::vector<std::string> kept = game().directory().list("save/replays");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].rfind("hard-", 0), 0u) << kept[0];
    const std::string recording = game().directory().read("save/replays/" + kept[0]);
    EXPECT_NE(recording.find("\nsummary "), std::string::npos) << "for the list of replays";
    EXPECT_NE(recording.find(" 7 7 "), std::string::npos) << "stage 7 only: " << recording;

    // The difficulty starts where it was kept; SCORE ATTACK has no ships to lose.
    press({SDLK_RETURN, SDLK_RETURN, SDLK_DOWN, SDLK_RETURN});
    ASSERT_NE(current<SceneGame>(), nullptr);
    EXPECT_DOUBLE_EQ(current<SceneGame>()->getGame().getRank(), 0.75);
    EXPECT_EQ(current<SceneGame>()->getGame().getPlaySettings().ships, 0);
}

TEST_F(FrontEndTest, ThePauseMenuResumesTheSamePlayRestartsItOrQuitsToTheTitle) {
    press({SDLK_RETURN, SDLK_RETURN, SDLK_RETURN});  // START, NORMAL, ARCADE
    ASSERT_NE(current<SceneGame>(), nullptr);
    const Game* world = &current<SceneGame>()->getGame();
    run(50);
    const std::int32_t turnsBefore = world->getTurnCount();

    press({SDLK_ESCAPE});
    ASSERT_NE(current<ScenePause>(), nullptr);
    EXPECT_EQ(countLines("[INFO] scene pause"), 1);
    run(30);
    EXPECT_EQ(world->getTurnCount(), turnsBefore + 1) << "the field stands still";

    press({SDLK_RETURN});  // RESUME
    ASSERT_NE(current<SceneGame>(), nullptr);
    EXPECT_EQ(&current<SceneGame>()->getGame(), world) << "the same play goes on";
    run(10);
    EXPECT_GT(world->getTurnCount(), turnsBefore + 10);

    press({SDLK_p});  // P opens it as Escape does, and closes it again
    ASSERT_NE(current<ScenePause>(), nullptr);
    press({SDLK_p});
    ASSERT_NE(current<SceneGame>(), nullptr);

    press({SDLK_ESCAPE, SDLK_DOWN, SDLK_RETURN});  // RESTART
    ASSERT_NE(current<SceneGame>(), nullptr);
    EXPECT_EQ(countLines("[INFO] scene game"), 2);
    EXPECT_LT(current<SceneGame>()->getGame().getTurnCount(), 5) << "a new play";

    press({SDLK_ESCAPE, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN});  // QUIT TO TITLE
    ASSERT_NE(current<SceneTitle>(), nullptr);
    EXPECT_EQ(game().directory().list("save/replays").size(), 2u) << "both plays are kept";
}

TEST_F(FrontEndTest, EscapeOnAPausedPlayGoesBackToIt) {
    press({SDLK_RETURN, SDLK_RETURN, SDLK_RETURN});
    press({SDLK_ESCAPE});
    ASSERT_NE(current<ScenePause>(), nullptr);
    press({SDLK_ESCAPE});
    EXPECT_NE(current<SceneGame>(), nullptr);
}

// A kept play, a damaged file and one of the first version: the list shows all three, newest
// first, and the damaged one cannot be chosen.
TEST_F(FrontEndTest, AReplayChosenFromTheListPlaysToItsEndAndTheTitleFollows) {
    const GameDirectory& dir = game().directory();
    dir.write("save/replays/normal-20260102-030405-006.rpl",
              "vantle replay 1\nseed 3\nset stage 7\npad 0*200\n");
    dir.write("save/replays/normal-20260103-030405-006.rpl", "not a recording\n");
    press({SDLK_DOWN, SDLK_DOWN, SDLK_RETURN});  // REPLAYS
    ASSERT_NE(current<SceneTitle>(), nullptr);
    press({SDLK_RETURN});
    EXPECT_NE(current<SceneTitle>(), nullptr) << "the damaged file cannot be chosen";
    press({SDLK_DOWN, SDLK_RETURN});
    SceneGame* replay = current<SceneGame>();
    ASSERT_NE(replay, nullptr);
    EXPECT_TRUE(replay->getSession().isReplay());
    EXPECT_EQ(replay->getGame().getPlaySettings().stage, 7) << "the recording's settings";

    run(250);
    EXPECT_TRUE(game().logHasLine("[INFO] replay done"));
    ASSERT_NE(current<SceneTitle>(), nullptr);
    EXPECT_EQ(game().directory().list("save/replays").size(), 2u) << "a replay keeps nothing";
    EXPECT_EQ(getRc().get("stage"), "1") << "the next play reads the files again";
}

TEST_F(FrontEndTest, APlayThatCannotBeginLeavesTheTitleSayingWhy) {
    PlayRequest missing;
    missing.kind = PlayRequest::Kind::Replay;
    missing.file = "save/replays/gone.rpl";
    scene = front->begin(missing);
    ASSERT_NE(current<SceneTitle>(), nullptr);
    EXPECT_TRUE(game().logHasLine("[WARN] cannot play: file 'save/replays/gone.rpl' not found"));
    run(5);
    EXPECT_NE(current<SceneTitle>(), nullptr) << "nothing ends the run";

    game().directory().write("save/vantle.rc", "playerSize many\n");
    scene = front->begin(PlayRequest{});
    EXPECT_NE(current<SceneTitle>(), nullptr) << "a broken setting does not end it either";
}

// The demo is a short recording here: it plays to its end once, and the next time a key ends
// it. A key held now and then keeps the demo away; a folder without the demo has none.
TEST_F(FrontEndTest, TheDemoComesAfterThirtySecondsWithNothingPressedAndAnyKeyEndsIt) {
    const Scene* title = scene.get();
    run(SceneTitle::demoTurns + 1);
    EXPECT_EQ(scene.get(), title) << "a folder without the demo stays at its title";
    game().directory().write(FrontEnd::demoFile, "vantle replay 2\nseed 9\npad 0*100\n");
    run(SceneTitle::demoTurns - 100);
    keyboard.held.insert(SDLK_LSHIFT);
    turn();
    keyboard.held.clear();
    run(SceneTitle::demoTurns - 1);
    ASSERT_NE(current<SceneTitle>(), nullptr) << "the held key counted";
    turn();
    SceneGame* demo = current<SceneGame>();
    ASSERT_NE(demo, nullptr);
    EXPECT_TRUE(demo->getSession().isReplay());

    run(110);
    ASSERT_NE(current<SceneTitle>(), nullptr) << "the title after the demo";
    run(SceneTitle::demoTurns + 10);
    ASSERT_NE(current<SceneGame>(), nullptr) << "and the demo again";
    pad.latch(1 << (4 + ShotButton));
    turn();
    EXPECT_NE(current<SceneTitle>(), nullptr) << "a joystick button or a key ends it";
    EXPECT_EQ(countLines("[INFO] scene title"), 3);
}

// A practice plays its stage alone at its difficulty, without ships to lose, and the title
// follows; the files keep neither choice.
TEST_F(FrontEndTest, APracticePlaysItsStageAloneAndTheTitleFollows) {
    game().directory().write("save/score.rc", "hardStage2 100\n");
    const std::string settings = game().directory().read("save/vantle.rc");
    press({SDLK_DOWN, SDLK_RETURN, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN});  // PRACTICE, STAGE 3
    press({SDLK_RETURN});  // the one difficulty it was reached at, where the cursor starts
    SceneGame* practice = current<SceneGame>();
    ASSERT_NE(practice, nullptr);
    const PlaySettings& played = practice->getGame().getPlaySettings();
    EXPECT_EQ(played.stage, 3);
    EXPECT_EQ(played.lastStage, 3);
    EXPECT_EQ(played.ships, 0);
    EXPECT_DOUBLE_EQ(played.rank, 0.75);
    EXPECT_EQ(game().directory().read("save/vantle.rc"), settings);

    run(shortPlayTurns);
    EXPECT_NE(current<SceneTitle>(), nullptr) << "after its one stage";
    EXPECT_EQ(game().logText().find("stage4"), std::string::npos) << "stage 4 never began";
}

TEST_F(FrontEndTest, QuitAndEscapeThenYesEndTheRun) {
    press({SDLK_UP, SDLK_RETURN});  // the cursor goes round to QUIT
    EXPECT_EQ(scene, nullptr);

    scene = front->title();
    turn();
    press({SDLK_ESCAPE});
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(current<SceneTitle>()->isFinished(), false) << "QUIT? asks first";
    press({SDLK_RETURN});  // NO
    ASSERT_NE(scene, nullptr);
    press({SDLK_ESCAPE, SDLK_DOWN, SDLK_RETURN});  // YES
    EXPECT_EQ(scene, nullptr);
}

// OPTIONS play at once, each change kept in the player's file in place: the music louder, the
// window at twice the size (its video mode the new one's, on the windowless driver none).
TEST_F(FrontEndTest, TheOptionsPlayAtOnceAndAreKeptInThePlayersFile) {
    const GameDirectory& dir = game().directory();
    dir.write("save/vantle.rc", "# mine\nmusicVolume 50\nnoSound 1\n");
    scene = front->title();
    turn();
    EXPECT_EQ(Sound::getInstance().getMusicVolume(), 50) << "the title reads the volumes";
    press({SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN, SDLK_RIGHT});  // OPTIONS, the music up
    EXPECT_EQ(Sound::getInstance().getMusicVolume(), 60);
    EXPECT_EQ(Sound::getInstance().getEffectsVolume(), 40);
    EXPECT_EQ(dir.read("save/vantle.rc"), "# mine\nmusicVolume 60\nnoSound 1\n");
    press({SDLK_DOWN, SDLK_DOWN, SDLK_RIGHT});  // the window from 1x to 2x
    EXPECT_EQ(getApp().getWindow().getScale(), WindowScale{2});
    EXPECT_EQ(dir.read("save/vantle.rc"), "# mine\nmusicVolume 60\nnoSound 1\nwindowScale 2\n");
    EXPECT_EQ(getRc().get("windowScale"), "2") << "and in the settings read now";
    ASSERT_NE(current<SceneTitle>(), nullptr) << "the title stays";
}

// OPTIONS opened again at the same title starts from the options as they are now, so a change
// there keeps the ones made before.
TEST_F(FrontEndTest, OptionsOpenedAgainStartFromTheOptionsAsTheyAreNow) {
    const GameDirectory& dir = game().directory();
    dir.write("save/vantle.rc", "noSound 1\n");
    scene = front->title();
    turn();
    press({SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN});  // OPTIONS
    press({SDLK_DOWN, SDLK_DOWN, SDLK_RIGHT});              // the window from 1x to 2x
    press({SDLK_ESCAPE, SDLK_RETURN, SDLK_RIGHT});          // back, OPTIONS again, the music up
    EXPECT_EQ(Sound::getInstance().getMusicVolume(), 60);
    EXPECT_EQ(getApp().getWindow().getScale(), WindowScale{2});
    EXPECT_EQ(dir.read("save/vantle.rc"), "noSound 1\nwindowScale 2\nmusicVolume 60\n");
}

// A play from the title shows the statistics only when the setting asks, and its pause menu
// likewise.
TEST_F(FrontEndTest, APlayFromTheTitleShowsTheStatisticsOnlyWithShowStats) {
    press({SDLK_RETURN, SDLK_RETURN, SDLK_RETURN});
    ASSERT_NE(current<SceneGame>(), nullptr);
    EXPECT_FALSE(current<SceneGame>()->showsStats()) << "off in the shipped settings";
    game().directory().setSetting("showStats", "1");
    press({SDLK_ESCAPE, SDLK_DOWN, SDLK_RETURN});  // RESTART: the files read again
    ASSERT_NE(current<SceneGame>(), nullptr);
    EXPECT_TRUE(current<SceneGame>()->showsStats());
    press({SDLK_ESCAPE});
    ASSERT_NE(current<ScenePause>(), nullptr);
    EXPECT_TRUE(current<ScenePause>()->showsStats());
}

}  // namespace
