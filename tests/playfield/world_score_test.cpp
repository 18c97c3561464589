/*
 * Plays single moments of a headless world and checks what they do to the score, the chain, the
 * scene count and the boss bonus. The tests set up enemies or shots through WorldTest, then call
 * the world's steps by hand or run whole turns. Texts shown on the field are read back through
 * lastText, which searches the world's effects. The boss tests run one turn before the boss is
 * announced, because the bonus decrease belongs to a stage and the stage must be loaded first.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/app/vantle.h"
#include "game/playfield/homing_shot.h"
#include "game/playfield/shape_code.h"
#include "game/playfield/string_effect.h"
#include "tests/playfield/world_fixture.h"

namespace {

using WorldScore = WorldTest;

// The newest text effect, or null.
const StringEffect* lastText(const Game& world) {
    // The loop has no early exit: the last match wins, which is the newest only as long as effects
    // are appended at the end. The world still owns the result.
    const StringEffect* found = nullptr;
    for (const auto& effect : world.getEffects()) {
        if (const auto* text = dynamic_cast<const StringEffect*>(effect.get())) {
            found = text;
        }
    }
    return found;
}

TEST_F(WorldScore, DestroyedEnemiesScoreTimesTheCappedMultiplier) {
    struct Case {
        std::int32_t chain;
        std::int32_t multiplier;
        const char* text;  // null: no multiplier text
        float size;
    };
    // One world serves all cases, so the case without a text must come first, before any text
    // exists. The totals run 30, then 30 + 180 = 210, then 210 + 3000 = 3210, because chain 150 is
    // capped at 100.
    const Case cases[] = {{0, 1, nullptr, 0}, {5, 6, "6", 11}, {150, 100, "100", 58}};
    std::int32_t total = 0;
    for (const Case& c : cases) {
        destroyEnemyWorth(30, c.chain);
        total += 30 * c.multiplier;
        EXPECT_EQ(world->getScore().getScore(), total) << c.chain;
        const StringEffect* text = lastText(*world);
        if (c.text == nullptr) {
            EXPECT_EQ(text, nullptr);
            continue;
        }
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getText(), c.text);
        EXPECT_EQ(text->getX(), 100);
        EXPECT_FLOAT_EQ(text->getWidth(), c.size);
        EXPECT_FLOAT_EQ(text->getHeight(), c.size);
    }
}

TEST_F(WorldScore, TheChainBonusGrowsWhileEveryHomingSlotIsBusy) {
    HomingShot* first = nullptr;
    for (int i = 0; i < Game::homingShotSlots; ++i) {
        auto shot = std::make_unique<HomingShot>(100, 100, 0, 0, 0, 0, ShapeHomingShot, *world);
        if (i == 0) {
            // Taken before the move leaves shot empty; not to be used once removeDead has dropped
            // the erased shot.
            first = shot.get();
        }
        world->addHomingShot(std::move(shot));
    }
    world->movePlayerShots();
    EXPECT_EQ(world->getChain(), Game::homingShotSlots);
    EXPECT_EQ(world->getChainBonus(), 0);

    first->erase();
    world->removeDead();
    EXPECT_EQ(world->getHomingCooldown(0), Game::homingSlotRecharge);
    world->movePlayerShots();
    EXPECT_EQ(world->getChain(), Game::homingShotSlots) << "a recharging slot still counts";
    ASSERT_TRUE(world->addHomingShot(
        std::make_unique<HomingShot>(100, 100, 0, 0, 0, 0, ShapeHomingShot, *world)));
    EXPECT_EQ(world->getChainBonus(), 1);
    EXPECT_EQ(world->getMultiplier(), 17);
}

TEST_F(WorldScore, ScenesAreAnnouncedAndNumberedWithinTheirStage) {
    world->runTurn();  // loads stage 1
    world->beginScene();
    EXPECT_EQ(world->getSceneCount(), 1);
    const StringEffect* title = lastText(*world);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getText(), "SCENE1");
    EXPECT_EQ(title->getX(), 150);
    EXPECT_EQ(title->getY(), 350);
    EXPECT_FLOAT_EQ(title->getWidth(), 20);
    EXPECT_EQ(world->getScore().getScene(), 0);
}

class WorldBoss : public WorldTest {
  protected:
    std::map<std::string, std::string> settings() const override {
        // With this decrease 200000 falls to 50000 in one turn; the next would give -100000, which
        // is held at 0.
        return {{"bossScoreDec1", "150000"}};
    }
    Enemy* announceBoss() {
        world->runTurn();  // loads stage 1
        Enemy* boss = addEnemy(100, 100, 500, 50);
        world->startBoss(*boss);
        return boss;
    }
};

TEST_F(WorldBoss, TheBonusFallsEachTurnAndStopsAtZero) {
    const Enemy* boss = announceBoss();
    EXPECT_EQ(world->getBoss(), boss);
    EXPECT_EQ(world->getBossScore(), 200000);
    world->runTurn();
    EXPECT_EQ(world->getBossScore(), 50000);
    world->runTurn();
    EXPECT_EQ(world->getBossScore(), 0);
    world->runTurn();
    EXPECT_EQ(world->getBossScore(), 0);
}

TEST_F(WorldBoss, StageEndWinsWhatIsLeftAndFreezesIt) {
    Enemy* boss = announceBoss();
    world->runTurn();
    world->endStage();
    EXPECT_EQ(world->getScore().getScore(), 50000);
    world->runTurn();
    EXPECT_EQ(world->getBossScore(), 50000);
    // The boss is forgotten when its enemy is removed.
    boss->erase();
    world->runTurn();
    EXPECT_EQ(world->getBoss(), nullptr);
}

TEST_F(WorldBoss, TheLargestDecreaseEmptiesTheBonusInOneTurn) {
    // The play settings refuse a negative decrease; the largest one may not overflow.
    PlaySettings settings = readPlaySettings(getRc());
    settings.bossScoreDec[0] = std::numeric_limits<std::int32_t>::max();
    // Destroying the old world first keeps two from existing at once; a plain assignment would
    // build the new one before the old is gone.
    world.reset();
    world = std::make_unique<TestWorld>(settings);
    announceBoss();
    // 200000 - 2147483647 = -2147283647 still fits 32 bits, so the result can be compared with
    // zero after subtracting.
    world->runTurn();
    EXPECT_EQ(world->getBossScore(), 0);
}

}  // namespace
