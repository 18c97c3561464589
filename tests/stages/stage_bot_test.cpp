// The bot plays every shipped stage through the pad at the hardest rank, Lunatic: it must clear
// each one by destroying the boss, with far fewer hits than a ship that stays where it starts
// without shooting. This shows that every pattern leaves a way through.
#include "tools/stage_bot/stage_bot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iostream>
#include <map>
#include <string>

#include "game/playfield/enemy.h"
#include "game/playfield/game.h"
#include "game/playfield/math_util.h"
#include "game/playfield/player.h"
#include "tests/stages/shipped_stages.h"
#include "tools/stage_bot/held_pad.h"

namespace {

// Twice the longest a stage lasts by itself.
const int turnLimit = 30000;
// Both plays start from the same random numbers, and so does every run of the test.
const std::uint32_t seed = 20261224;

struct Play {
    int turns = 0;
    int hits = 0;
    bool ended = false;
    bool bossDestroyed = false;
};

double hitsPer1000Turns(const Play& play) {
    return play.turns > 0 ? play.hits * 1000.0 / play.turns : 0;
}

class StageBotTest : public OneStageWorldTest {
  protected:
    std::map<std::string, std::string> settings() const override {
        std::map<std::string, std::string> lunatic = OneStageWorldTest::settings();
        lunatic["rank"] = "1.0";
        return lunatic;
    }

    // Runs the world until the play ends, calling `beforeTurn` ahead of every turn.
    Play play(const std::function<void()>& beforeTurn) {
        Play result;
        for (; result.turns < turnLimit && !result.ended; ++result.turns) {
            beforeTurn();
            world->runTurn();
            result.ended = world->isFinished();
            // A hit starts the damaged period afresh.
            if (world->getPlayer().getDamageTimer() == Player::damageTurns) {
                ++result.hits;
            }
            // Shot down, the boss explodes with its score; leaving at its time limit, it is
            // vanished with none or erased outside the playfield.
            const Enemy* boss = world->getBoss();
            if (boss && boss->getType() < 0 && boss->getScore() > 0) {
                result.bossDestroyed = true;
            }
        }
        return result;
    }
};

TEST_P(StageBotTest, DestroysTheBossWithFarFewerHitsThanAStillShip) {
    HeldPad idle;
    world->getPlayer().setPad(idle.pad());
    seedRandom(seed);
    const Play still = play([] {});
    ASSERT_TRUE(still.ended) << "the stage does not end by itself within " << turnLimit << " turns";
    // A ship that never shoots cannot destroy the boss: its leaving must not count as that.
    EXPECT_FALSE(still.bossDestroyed);

    renewWorld();
    HeldPad pad;
    world->getPlayer().setPad(pad.pad());
    StageBot bot(*world, pad);
    seedRandom(seed);
    const Play played = play([&bot] { bot.steer(); });

    std::cout << "stage " << GetParam() << ": still ship " << still.hits << " hits in "
              << still.turns << " turns (" << hitsPer1000Turns(still) << " per 1000), bot "
              << played.hits << " hits in " << played.turns << " turns ("
              << hitsPer1000Turns(played) << " per 1000)\n";
    EXPECT_TRUE(played.ended) << "the stage still runs after " << played.turns << " turns";
    EXPECT_TRUE(played.bossDestroyed) << "the boss left unbeaten";
    EXPECT_TRUE(played.hits == 0 || 3 * played.hits < still.hits)
        << "the bot was hit " << played.hits << " times, the still ship " << still.hits;
}

INSTANTIATE_TEST_SUITE_P(Shipped, StageBotTest, ::testing::ValuesIn(shippedStages()),
                         stageCaseName);

}  // namespace
