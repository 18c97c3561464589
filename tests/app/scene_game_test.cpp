// The play as a scene: its session latches the input and keeps the replay, its world's turn
// events are played after the turn in the order they happened, and a play that is over ends
// the game.
#include "game/app/scene_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/errors.h"
#include "common/game_rc.h"
#include "game/app/fps_timer.h"
#include "game/app/play_session.h"
#include "game/app/vantle.h"
#include "game/media/sound.h"
#include "game/media/sound_device.h"
#include "game/playfield/game.h"
#include "game/playfield/turn_events.h"
#include "tests/support/fake_clock.h"
#include "tests/support/game_test.h"

namespace {

// A sound device that opens, loads everything and remembers what it was asked to play.
class RecordingDevice : public SoundDevice {
  public:
    explicit RecordingDevice(std::vector<std::string>& played) : played(played) {}
    bool startAudio() override { return true; }
    bool openMixer() override { return true; }
    void closeMixer() override {}
    bool loadEffect(int, const std::string&) override { return true; }
    bool hasEffect(int) const override { return true; }
    void freeEffects() override {}
    void playEffect(int number, int) override { played.push_back("se" + std::to_string(number)); }
    void haltChannel(int) override {}
    bool loadMusic(const std::string& path) override {
        played.push_back(path);
        musicLoaded = true;
        return true;
    }
    bool hasMusic() const override { return musicLoaded; }
    void freeMusic() override { musicLoaded = false; }
    void playMusic() override { played.push_back("play"); }
    bool isMusicPlaying() const override { return false; }
    void fadeOutMusic(int) override {}
    void haltMusic() override {}

  private:
    std::vector<std::string>& played;
    bool musicLoaded = false;
};

class SceneGameTest : public GameTest {
  protected:
    std::map<std::string, std::string> files() const override {
        return {
            {"data/stage1/stage.lua", "function top() while true do coroutine.yield() end end"}};
    }
};

TEST_F(SceneGameTest, RunsItsOwnWorldAndNeverHandsOver) {
    SceneGame scene(getApp().newSession());
    EXPECT_TRUE(game().logHasLine("[INFO] scene game"));
    EXPECT_EQ(&getGame(), &scene.getGame());
    scene.getGame().addBullet(std::make_unique<Shot>(100, 100, 0, 0, 1));
    ASSERT_TRUE(scene.startTurn());
    scene.runTurn();
    EXPECT_EQ(scene.getGame().getStageNumber(), 1);
    EXPECT_EQ(scene.getObjectCount(), 1);
    EXPECT_FALSE(scene.isFinished());
    EXPECT_EQ(scene.next(), nullptr);
}

// The drawing's settings are read once the scene's world is built: a failure there leaves no
// world registered either.
TEST_F(SceneGameTest, AWorldThatFailsToBuildIsNotLeftRegistered) {
    getRc().set("screenWidth", "soon");
    EXPECT_THROW(SceneGame(getApp().newSession()), ConversionError);
    EXPECT_THROW(getGame(), Error);
}

// The play settings are read when the play's world is made, not at start-up.
TEST_F(SceneGameTest, ThePlaySettingsAreReadWhenTheWorldIsMade) {
    getRc().set("rank", "0.75");
    SceneGame scene(getApp().newSession());
    EXPECT_DOUBLE_EQ(scene.getGame().getRank(), 0.75);
}

TEST(PlayTurnEvents, PlaysTheSoundInTheOrderOfTheTurnAndSetsTheSlowDown) {
    TestGame game;
    std::vector<std::string> played;
    getRc().set("noSound", "0");
    Sound sound(std::make_unique<RecordingDevice>(played));
    FakeClock clock;
    FpsTimer timer(true, clock);
    timer.setFps(60);
    timer.reset();

    TurnEvents events;
    events.playMusic("boss1.ogg");
    events.playEffect(SePlayerShot);
    events.noteBestStage(1);
    events.playEffect(SePlayerDead);
    events.setSlowDown(2);
    EXPECT_FALSE(playTurnEvents(events, sound, timer));
    EXPECT_EQ(played, (std::vector<std::string>{"data/sounds/boss1.ogg", "play", "se0", "se5"}));
    timer.advance();
    EXPECT_EQ(clock.sleeps, std::vector<std::uint32_t>{20});

    events.clear();
    events.requestQuit();
    EXPECT_TRUE(playTurnEvents(events, sound, timer));
}

// A boss comes and the stage ends at once, its bonus the stage's score; there is no second one.
class PlayToTheEnd : public GameTest {
  protected:
    std::map<std::string, std::string> files() const override {
        return {{"data/stage1/stage.lua",
                 "function boss() end\n"
                 "function top()\n"
                 "  blClear(); blName('boss'); blLife(10); blBoss(); blAbs(); fire(0, 0)\n"
                 "  coroutine.yield()\n"
                 "  stageEnd()\n"
                 "end\n"}};
    }
};

TEST_F(PlayToTheEnd, APlayThatIsOverEndsTheGameAndKeepsItsReplayAsTheStagesBest) {
    int turns = 0;
    {
        SceneGame scene(getApp().newSession());
        try {
            for (; turns < 2000 && scene.startTurn(); ++turns) {
                scene.runTurn();
            }
        } catch (const GameEnded&) {
        }
        EXPECT_TRUE(scene.isFinished());
        EXPECT_TRUE(scene.getGame().isEnding()) << "the closing screen stood before";
    }
    EXPECT_LT(turns, 2000);
    EXPECT_TRUE(std::filesystem::exists("save/replays/normal-stage1-best.rpl"));
}

}  // namespace
