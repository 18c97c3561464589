// An ARCADE play recorded in-process, with a continue at its first game over and a no at its
// second, replayed with "-r": the same ships lost, the same answers, the same score turn by
// turn. A recording from before the mode's settings replays as the design's play.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/app/play_session.h"
#include "game/app/scene_game.h"
#include "game/app/vantle.h"
#include "game/playfield/continue_offer.h"
#include "game/playfield/game.h"
#include "tests/support/losing_stage.h"
#include "tests/support/test_game.h"
#include "tools/stage_bot/held_pad.h"

namespace {

// What a play shows of itself turn by turn, and its recording.
struct ShipsTrace {
    std::vector<std::int32_t> scores;
    std::vector<std::optional<std::int32_t>> ships;
    std::vector<std::string> events;
    std::string recording;
    std::int32_t continues = 0;
    bool gameOverEnding = false;
};

class WatchedPlay : public SceneGame {
  public:
    WatchedPlay(ShipsTrace& trace, std::function<void(const Game&)> steer)
        : SceneGame(getApp().newSession()), trace(trace), steer(std::move(steer)) {}
    ~WatchedPlay() override { trace.recording = getSession().getRecording().toText(); }
    void runTurn() override {
        SceneGame::runTurn();
        const Game& world = getGame();
        trace.scores.push_back(world.getScore().getScore());
        trace.ships.push_back(world.getShipsLeft());
        trace.continues = world.getContinues();
        trace.gameOverEnding = world.isGameOverEnding();
        if (steer) {
            steer(world);
        }
    }

  private:
    ShipsTrace& trace;
    std::function<void(const Game&)> steer;
};

void play(TestGame& game, ShipsTrace& trace, std::function<void(const Game&)> steer = {}) {
    try {
        game.app().runScenes(std::make_unique<WatchedPlay>(trace, std::move(steer)));
    } catch (const GameEnded&) {
    }
    for (const std::string& line : game.logLines()) {
        for (const char* kept : {"[INFO] damaged.", "[INFO] ship lost", "[INFO] game over",
                                 "[INFO] continue", "[INFO] no continue", "out of step"}) {
            if (line.find(kept) != std::string::npos) {
                trace.events.push_back(line);
            }
        }
    }
}

// The ship weaves with its shot held; at the first CONTINUE? it answers yes, at the second it
// moves to NO and chooses it.
class ArcadePlayer {
  public:
    explicit ArcadePlayer(HeldPad& pad) : pad(pad) {}

    void operator()(const Game& world) {
        pad.releaseAll();
        turn += 1;
        const ContinueOffer* offer = world.getContinueOffer();
        if (offer == nullptr || !offer->isAsking()) {
            asked = 0;
            pad.steer(turn / 40 % 2 == 0 ? Axis::left : Axis::right);
            pad.hold(ShotButton, turn % 90 < 70);
            return;
        }
        asked += 1;
        if (world.getContinues() == 0) {
            pad.hold(ShotButton, asked == 20);
        } else {
            pad.steer(asked == 30 ? Axis::down : 0);
            pad.hold(ShotButton, asked == 50);
        }
    }

  private:
    HeldPad& pad;
    int turn = 0;
    int asked = 0;
};

const std::map<std::string, std::string> stageFiles = {{"data/stage1/stage.lua", shipLosingStage}};

TEST(ShipsReplay, AnArcadePlayWithAContinueReplaysInStep) {
    ShipsTrace recorded;
    {
        TestGame game(stageFiles, {{"ships", "3"}});
        HeldPad pad;
        game.app().setPadSource(pad.pad());
        play(game, recorded, ArcadePlayer(pad));
    }
    // Six ships lost, a continue and a no.
    EXPECT_EQ(recorded.continues, 1);
    EXPECT_TRUE(recorded.gameOverEnding);
    EXPECT_EQ(std::count(recorded.events.begin(), recorded.events.end(), "[INFO] game over"), 2);
    EXPECT_EQ(std::count(recorded.events.begin(), recorded.events.end(), "[INFO] continue"), 1);
    EXPECT_EQ(std::count(recorded.events.begin(), recorded.events.end(), "[INFO] no continue"), 1);
    EXPECT_NE(recorded.recording.find("\nset ships 3\n"), std::string::npos);
    EXPECT_NE(recorded.recording.find("\nset lastStage 7\n"), std::string::npos);

    // The replay's own settings have no ships: the recording's win.
    TestGame game({{"data/stage1/stage.lua", shipLosingStage}, {"play.rpl", recorded.recording}},
                  {{"ships", "0"}}, TestGame::Video::Headless, {"-r", "play.rpl"});
    ShipsTrace replayed;
    play(game, replayed);
    ASSERT_FALSE(recorded.scores.empty());
    EXPECT_EQ(replayed.scores, recorded.scores);
    EXPECT_EQ(replayed.ships, recorded.ships);
    EXPECT_EQ(replayed.events, recorded.events);
    EXPECT_EQ(replayed.continues, 1);
    EXPECT_TRUE(replayed.gameOverEnding);
}

TEST(ShipsReplay, ARecordingWithoutTheModesSettingsReplaysTheDesignsPlay) {
    // Written before the mode's settings were kept; the running settings have an ARCADE's.
    TestGame game({{"data/stage1/stage.lua", shipLosingStage},
                   {"old.rpl", "vantle replay 2\nseed 5\nset rank 0.5\npad 0*400\n"}},
                  {{"ships", "3"}, {"lastStage", "1"}}, TestGame::Video::Headless,
                  {"-r", "old.rpl"});
    ShipsTrace replayed;
    play(game, replayed);
    ASSERT_EQ(replayed.ships.size(), 400u);
    EXPECT_EQ(replayed.ships.back(), std::nullopt);
    EXPECT_EQ(getRc().getInt("lastStage"), 7);
    EXPECT_TRUE(game.logHasLine("[INFO] damaged."));
}

}  // namespace
