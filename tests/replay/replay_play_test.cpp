// Plays recorded in-process with keys held through the pad seam, replayed with "-r": the same
// turns, the same log lines and the same score, also when the replay drops frames at random.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/app/clock.h"
#include "game/app/fps_timer.h"
#include "game/app/play_session.h"
#include "game/app/scene_game.h"
#include "game/app/vantle.h"
#include "game/playfield/game.h"
#include "tests/support/test_game.h"
#include "tools/stage_bot/held_pad.h"

namespace {

// Drones from random places fire rank-scaled random spreads at the ship; three scenes, then the
// stage ends and, with no second stage, the game.
const char* const stageScript =
    "function drone(id)\n"
    "  if getTurn() > 10 then\n"
    "    blClear(); blType(4)\n"
    "    for i = 1, math.floor(2 + 4 * getRank()) do\n"
    "      fire(1.5 + math.random(), (math.random() - 0.5) * 0.8)\n"
    "    end\n"
    "  end\n"
    "  wait(15 + math.random(10))\n"
    "end\n"
    "function top()\n"
    "  for scene = 1, 3 do\n"
    "    nextScene()\n"
    "    for i = 1, 8 do\n"
    "      blClear(); blName(\"drone\"); blLife(4); blScore(100); blType(2)\n"
    "      blAbs(); blOffset(math.random(20, 280), -8)\n"
    "      fire(1.2, 0)\n"
    "      wait(20); coroutine.yield()\n"
    "    end\n"
    "  end\n"
    "  wait(150); coroutine.yield()\n"
    "  stageEnd()\n"
    "end\n";

// What a play shows of itself: the log lines of its events and its score turn by turn; whether
// it was a replay, its rank, and its recording.
struct PlayTrace {
    std::vector<std::string> events;
    std::vector<std::int32_t> scores;
    std::int32_t drawnTurns = 0;
    bool replay = false;
    double rank = 0;
    std::string recording;
};

// The game scene with a hook after each turn, which sees the world and may steer the next.
class WatchedPlay : public SceneGame {
  public:
    WatchedPlay(PlayTrace& trace, std::function<void(std::int32_t)> steer)
        : SceneGame(getApp().newSession()), trace(trace), steer(std::move(steer)) {
        trace.replay = getSession().isReplay();
        trace.rank = getGame().getRank();
    }
    ~WatchedPlay() override { trace.recording = getSession().getRecording().toText(); }
    void runTurn() override {
        if (!getApp().getTimer().isSkipDraw()) {
            trace.drawnTurns += 1;
        }
        SceneGame::runTurn();
        trace.scores.push_back(getGame().getScore().getScore());
        if (steer) {
            steer(static_cast<std::int32_t>(trace.scores.size()));
        }
    }

  private:
    PlayTrace& trace;
    std::function<void(std::int32_t)> steer;
};

// Plays until the game ends by itself (its only stage cleared) or the replay runs out.
void play(TestGame& game, PlayTrace& trace, std::function<void(std::int32_t)> steer = {}) {
    try {
        game.app().runScenes(std::make_unique<WatchedPlay>(trace, std::move(steer)));
    } catch (const GameEnded&) {
    }
    for (const std::string& line : game.logLines()) {
        if (line == "[INFO] damaged." || line.rfind("[INFO] Scene", 0) == 0 ||
            line.find("lua file open") != std::string::npos) {
            trace.events.push_back(line);
        }
    }
}

// The ship weaves left and right with its shot held, sometimes with the laser (the shot held
// long), now and then raising the barrier or letting the homing shots go.
void steer(HeldPad& pad, std::int32_t turn) {
    pad.releaseAll();
    const std::int32_t phase = turn / 37 % 4;
    pad.steer(phase == 0 ? 4 : phase == 2 ? 8 : phase == 3 ? 1 : 0);
    pad.hold(ShotButton, turn % 90 < 70);
    pad.hold(HomingButton, turn % 211 < 3);
    pad.hold(BarrierButton, turn % 503 < 20);
}

// A clock whose every look moves it on by 0 to 40 ms: the timer drops frames at random.
class JumpyClock : public Clock {
  public:
    std::uint32_t ticks() override { return now += random() % 41; }
    void delay(std::uint32_t milliseconds) override { now += milliseconds; }

  private:
    std::mt19937 random{2026};
    std::uint32_t now = 5000;
};

class ReplayPlayTest : public ::testing::Test {
  protected:
    // Records a play at rank 0.75 worth replaying (the ship scored and was hit) and answers its
    // recording's text. A play is seeded from the clock, and about one in a hundred weaves
    // through every bullet: then another is played.
    std::string record() {
        for (int attempt = 0; attempt < 5; ++attempt) {
            recorded = PlayTrace();
            TestGame game({{"data/stage1/stage.lua", stageScript}}, {{"rank", "0.75"}});
            HeldPad pad;
            game.app().setPadSource(pad.pad());
            play(game, recorded, [&](std::int32_t turn) { steer(pad, turn); });
            if (wasHit(recorded) && !recorded.scores.empty() && recorded.scores.back() > 0) {
                break;
            }
        }
        return recorded.recording;
    }

    static bool wasHit(const PlayTrace& trace) {
        return std::find(trace.events.begin(), trace.events.end(), "[INFO] damaged.") !=
               trace.events.end();
    }

    static std::unique_ptr<TestGame> replayGame(const std::string& recording) {
        // The replay runs with settings of its own, which the recording's override.
        return std::make_unique<TestGame>(
            std::map<std::string, std::string>{{"data/stage1/stage.lua", stageScript},
                                               {"play.rpl", recording}},
            std::map<std::string, std::string>{{"rank", "0.25"}, {"playerSpeed", "7"}},
            TestGame::Video::Headless, std::vector<std::string>{"-r", "play.rpl"});
    }

    // The same play, and its checks agree.
    void expectSamePlay(const PlayTrace& replayed, const TestGame& game) const {
        ASSERT_FALSE(recorded.scores.empty());
        EXPECT_EQ(replayed.scores, recorded.scores);
        EXPECT_EQ(replayed.events, recorded.events);
        EXPECT_EQ(game.logText().find("out of step"), std::string::npos);
    }

    PlayTrace recorded;
};

TEST_F(ReplayPlayTest, ReplayGivesTheSameTurnsLogAndScore) {
    const std::string recording = record();
    EXPECT_NE(recording.find("\ncheck 62 "), std::string::npos) << recording;
    // A play worth replaying: the ship scored, was hit and the stage was cleared.
    EXPECT_GT(recorded.scores.back(), 0);
    EXPECT_TRUE(wasHit(recorded));
    EXPECT_EQ(recorded.events.back().rfind("[INFO] Scene3 closed. Score: ", 0), 0u)
        << "the stage's result closed its last scene";

    auto game = replayGame(recording);
    PlayTrace replayed;
    play(*game, replayed);
    EXPECT_TRUE(replayed.replay);
    EXPECT_DOUBLE_EQ(replayed.rank, 0.75);
    expectSamePlay(replayed, *game);
}

TEST_F(ReplayPlayTest, ReplayDroppingFramesAtRandomGivesTheSamePlay) {
    const std::string recording = record();
    auto game = replayGame(recording);
    JumpyClock clock;
    game->app().setTimerClock(clock);
    PlayTrace replayed;
    play(*game, replayed);
    expectSamePlay(replayed, *game);
    EXPECT_GT(replayed.drawnTurns, 0);
    EXPECT_LT(replayed.drawnTurns, static_cast<std::int32_t>(replayed.scores.size()) * 3 / 4)
        << "the clock dropped too few frames to tell";
}

TEST_F(ReplayPlayTest, ARecordingThatEndsBeforeTheGameEndsTheReplayThere) {
    Recording recording;
    recording.seed = 5;
    for (int turn = 0; turn < 100; ++turn) {
        recording.addTurn(0);
    }
    auto game = replayGame(recording.toText());
    PlayTrace replayed;
    play(*game, replayed);
    EXPECT_EQ(replayed.scores.size(), 100u);
    EXPECT_TRUE(game->logHasLine("[INFO] replay done")) << game->logText();
}

}  // namespace
