// A play with ships to lose: a hit costs a ship, the score's steps earn ships, and the loss of
// the last one stops the field under GAME OVER and asks CONTINUE?, which the pad answers.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "common/errors.h"
#include "common/game_rc.h"
#include "game/playfield/ship_stock.h"
#include "game/playfield/string_effect.h"
#include "tests/playfield/ships_fixture.h"

namespace {

// After 1000000 and 10000000 the steps in the table lie 20000000 apart, beginning at 20000000. The
// largest 32-bit score, 2147483647, holds 107 whole 20000000s, which with the two early steps
// gives 109 ships. Scores one below a step pin the boundary as inclusive.
TEST(ShipStock, ExtraShipsComeAtTheScoreSteps) {
    struct Case {
        std::int32_t score;
        std::int32_t earned;
    };
    const Case cases[] = {
        {0, 0},
        {999999, 0},
        {1000000, 1},
        {9999999, 1},
        {10000000, 2},
        {19999999, 2},
        {20000000, 3},
        {40000000, 4},
        {-5, 0},  // a score wrapped round at 32 bits
        {std::numeric_limits<std::int32_t>::max(), 2 + 107},
    };
    for (const Case& c : cases) {
        // A fresh stock for each score, since a stock remembers the steps it has already paid out
        // and would earn less for the next row.
        ShipStock ships(3);
        EXPECT_EQ(ships.reachScore(c.score), c.earned) << c.score;
        EXPECT_EQ(ships.getLeft(), 3 + c.earned) << c.score;
        EXPECT_EQ(ships.reachScore(c.score), 0) << "each step once: " << c.score;
    }
}

// Two starting ships and one earned make three losses, and only the third, which empties the
// stock, answers true. Refilling goes back to the starting 2, not the 3 once reached, and forgets
// the steps paid out.
TEST(ShipStock, ShipsAreLostToTheLastAndRefilledWithTheStepsAgain) {
    ShipStock ships(2);
    EXPECT_EQ(ships.reachScore(1000000), 1);
    EXPECT_FALSE(ships.lose());
    EXPECT_FALSE(ships.lose());
    EXPECT_TRUE(ships.lose());
    EXPECT_EQ(ships.getLeft(), 0);
    ships.refill();
    EXPECT_EQ(ships.getLeft(), 2);
    EXPECT_EQ(ships.reachScore(1000000), 1) << "a score from 0 earns the first step again";

    // A stock started with 0 is a play without ships to lose, not an empty one: the count is
    // absent instead of 0, a loss is not reported as the last, and the score earns no ship.
    ShipStock none(0);
    EXPECT_FALSE(none.hasShips());
    EXPECT_EQ(none.getLeft(), std::nullopt);
    EXPECT_FALSE(none.lose());
    EXPECT_EQ(none.reachScore(50000000), 0);
}

class Ships : public ShipsWorldTest {
  protected:
    // Effects of other kinds fail the cast and are passed over; the text must match in full,
    // wherever it stands on the field.
    bool showsText(const std::string& wanted) const {
        for (const auto& effect : world->getEffects()) {
            const auto* text = dynamic_cast<const StringEffect*>(effect.get());
            if (text != nullptr && text->getText() == wanted) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(Ships, ThePlaySettingsOfTheModeAreOptionalAndRecorded) {
    // The fixture's settings set neither: the design's play, without a warning.
    const PlaySettings settings = readPlaySettings(getRc());
    EXPECT_EQ(settings.ships, 0);
    EXPECT_EQ(settings.lastStage, 7);
    EXPECT_EQ(game().logText().find("ships"), std::string::npos);
    EXPECT_EQ(game().logText().find("lastStage"), std::string::npos);
    EXPECT_EQ(world->getShipsLeft(), std::nullopt);

    Rc rc = getRc();
    rc.set("ships", "3");
    rc.set("lastStage", "4");
    const PlaySettings arcade = readPlaySettings(rc);
    EXPECT_EQ(arcade.ships, 3);
    EXPECT_EQ(arcade.lastStage, 4);
    const auto entries = playSettingEntries(arcade);
    EXPECT_NE(std::find(entries.begin(), entries.end(),
                        std::make_pair(std::string("ships"), std::string("3"))),
              entries.end());
    EXPECT_TRUE(isPlaySetting("ships"));
    EXPECT_TRUE(isPlaySetting("lastStage"));

    // A minus sign is refused in the same way as a word, while 100 is a readable number over the
    // limit for ships. A value that raises nothing reaches ADD_FAILURE, so acceptance fails the
    // test just as a wrong message does.
    const struct {
        const char* key;
        const char* value;
        const char* error;
    } bad[] = {{"ships", "-1", "Error: conversion -1"},
               {"ships", "100", "Error: overflow 100"},
               {"ships", "three", "Error: conversion three"},
               {"lastStage", "-7", "Error: conversion -7"}};
    for (const auto& c : bad) {
        Rc wrong = getRc();
        wrong.set(c.key, c.value);
        try {
            readPlaySettings(wrong);
            ADD_FAILURE() << c.key << " " << c.value;
        } catch (const Error& error) {
            EXPECT_EQ(std::string(error.what()), c.error);
        }
    }
}

// Each of the five hits only starts the damage time. The 50000000 passes four steps of a play with
// ships (1000000, 10000000, 20000000 and 40000000), and still no extra ship is shown.
TEST_F(Ships, APlayWithoutShipsToLoseTakesTheDesignsDamageAlone) {
    play(0);
    EXPECT_EQ(world->getShipsLeft(), std::nullopt);
    for (int i = 0; i < 5; ++i) {
        hit();
        EXPECT_TRUE(player().isDamaged());
        recover();
    }
    EXPECT_EQ(world->getContinueOffer(), nullptr);
    EXPECT_EQ(world->getShipsLeft(), std::nullopt);
    EXPECT_FALSE(game().logHasLine("[INFO] ship lost: 0 left"));
    destroyEnemyWorth(50000000);
    world->runTurn();
    EXPECT_FALSE(showsText("EXTRA SHIP"));
}

TEST_F(Ships, AHitCostsAShipAndTheDesignsDamageHappensAsWell) {
    play(3);
    EXPECT_EQ(world->getShipsLeft(), 3);
    const TurnEvents& events = hit();
    EXPECT_NE(std::find(events.list().begin(), events.list().end(),
                        TurnEvents::Event{TurnEvents::Kind::Effect, SePlayerDead, {}}),
              events.list().end());
    EXPECT_EQ(world->getShipsLeft(), 2);
    EXPECT_TRUE(game().logHasLine("[INFO] ship lost: 2 left"));
    EXPECT_EQ(player().getDamageTimer(), Player::damageTurns);
    // In the damage time the bullets vanish and nothing costs a ship.
    addShot(player().getX(), player().getY());
    world->runTurn();
    EXPECT_EQ(world->getShipsLeft(), 2);
    EXPECT_EQ(world->getObjectCount(), 0);

    // A hit after the damage time costs the next ship: 3, 2, 1. The offer waits for 0, so with one
    // ship left the play goes on.
    recover();
    hit();
    EXPECT_EQ(world->getShipsLeft(), 1);
    EXPECT_EQ(world->getContinueOffer(), nullptr);
}

TEST_F(Ships, TheScoresStepsEarnShipsShownOnTheField) {
    play(3);
    destroyEnemyWorth(999999);
    world->runTurn();
    EXPECT_EQ(world->getShipsLeft(), 3);
    destroyEnemyWorth(1);
    world->runTurn();
    EXPECT_EQ(world->getShipsLeft(), 4);
    EXPECT_TRUE(showsText("EXTRA SHIP"));
    EXPECT_TRUE(game().logHasLine("[INFO] extra ship: 4 left"));
    // A step reached in the turn of a hit keeps the ship that the hit would have been the last.
    play(1);
    // The step is paid before the loss is judged, 1 + 1 - 1 = 1; in the other order the stock
    // would touch 0 and open the offer.
    destroyEnemyWorth(1000000);
    hit();
    EXPECT_EQ(world->getShipsLeft(), 1);
    EXPECT_EQ(world->getContinueOffer(), nullptr);
}

TEST_F(Ships, TheLastShipLostStopsTheFieldUnderGameOverThenCountsDownTheQuestion) {
    play(2);
    Enemy* enemy = addEnemy(100, 100, 10, ShapeDiamond, "counter");
    loseAll();
    EXPECT_TRUE(game().logHasLine("[INFO] game over"));
    EXPECT_EQ(world->getShipsLeft(), 0);
    const float enemyX = enemy->getX();
    const std::int32_t turn = world->getTurnCount();
    const ContinueOffer& offer = *world->getContinueOffer();
    EXPECT_FALSE(offer.isAsking());
    runTurns(ContinueOffer::gameOverTurns);
    EXPECT_FALSE(offer.isAsking());
    // The field stands still: no script runs, no turn is counted, the damage time waits.
    EXPECT_EQ(enemy->getX(), enemyX);
    EXPECT_EQ(world->getTurnCount(), turn);
    EXPECT_EQ(player().getDamageTimer(), Player::damageTurns);

    world->runTurn();
    ASSERT_TRUE(offer.isAsking());
    EXPECT_TRUE(offer.isYesChosen());
    // Ten seconds of 62.5 turns, counted down in whole seconds.
    struct Seen {
        int asked;
        std::int32_t seconds;
    };
    int asked = 1;
    // On the question's turn n, 626 - n turns remain, and the seconds are those turns over 62.5,
    // rounded up: turn 63 has 563 left, 9.008, giving 10; turn 64 has 562, 8.992, giving 9. Only
    // the difference is run each time, so from turn 1 to 63 that is 62 turns.
    for (const Seen& seen : {Seen{1, 10}, Seen{63, 10}, Seen{64, 9}, Seen{563, 2}, Seen{564, 1},
                             Seen{ContinueOffer::countdownTurns, 1}}) {
        runTurns(seen.asked - asked);
        asked = seen.asked;
        EXPECT_EQ(offer.getSecondsLeft(), seen.seconds) << "turn " << seen.asked;
    }
    // The same offer must stand through the last turn of its time; the turn after removes it, so
    // `offer` is not read beyond this point.
    ASSERT_EQ(world->getContinueOffer(), &offer);
    world->runTurn();  // the time has run out
    EXPECT_EQ(world->getContinueOffer(), nullptr);
    EXPECT_TRUE(world->isGameOverEnding());
    EXPECT_TRUE(game().logHasLine("[INFO] no continue"));
}

TEST_F(Ships, ThePadAnswersTheQuestionAsAMenuIsAnswered) {
    using Step = std::function<void(HeldPad&, int)>;
    struct Case {
        const char* name;
        // Held on the question's turn `asked` (from 1).
        Step hold;
        bool continued;
        // The turn of the answer.
        int answeredAt;
    };
    // The stick goes back to the centre between moves, so right on turn 2 and left on turn 4 are
    // two separate steps, to NO and back to YES. The last row works the homing button alone, so
    // the time runs out on the turn after the countdown, which counts as a no.
    const Case cases[] = {
        {"the shot button on YES", [](HeldPad& p, int t) { p.hold(ShotButton, t == 5); }, true, 5},
        {"down, then the shot button on NO",
         [](HeldPad& p, int t) {
             p.steer(t == 3 ? Axis::down : 0);
             p.hold(ShotButton, t == 6);
         },
         false, 6},
        {"right and left back to YES",
         [](HeldPad& p, int t) {
             p.steer(t == 2 ? Axis::right : t == 4 ? Axis::left : 0);
             p.hold(ShotButton, t == 6);
         },
         true, 6},
        {"a shot held from the play counts once let go",
         [](HeldPad& p, int t) { p.hold(ShotButton, t < 30 || t == 40); }, true, 40},
        {"the homing button answers nothing",
         [](HeldPad& p, int t) { p.hold(HomingButton, t % 4 == 0); }, false,
         ContinueOffer::countdownTurns + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play(1);
        pad.hold(ShotButton);  // the ship was firing when it was hit
        loseAll();
        runToQuestion();
        int asked = 1;
        // The count is raised after the answering turn, so an answer on turn 5 leaves `asked` at
        // 6, and `asked - 1` is compared. The upper bound ends the loop even if no answer comes,
        // and the check on the offer then fails.
        for (; asked <= ContinueOffer::countdownTurns + 1 && world->getContinueOffer(); ++asked) {
            c.hold(pad, asked);
            world->runTurn();
        }
        pad.releaseAll();
        EXPECT_EQ(asked - 1, c.answeredAt);
        EXPECT_EQ(world->getContinueOffer(), nullptr);
        EXPECT_EQ(world->getContinues(), c.continued ? 1 : 0);
        EXPECT_EQ(world->isGameOverEnding(), !c.continued);
    }
}

TEST_F(Ships, AContinueGoesOnWithTheStartingShipsAndTheScoreFromZero) {
    play(2);
    world->beginScene();
    destroyEnemyWorth(700);
    world->runTurn();
    loseAll();
    answerYes();
    ASSERT_EQ(world->getContinues(), 1);
    EXPECT_TRUE(game().logHasLine("[INFO] continue"));
    EXPECT_EQ(world->getShipsLeft(), 2);
    EXPECT_EQ(world->getScore().getScore(), 0);
    // The stage keeps what was made in it, and the scene its own score.
    EXPECT_EQ(world->getStageScore(), 700);
    EXPECT_EQ(world->getStageSceneScore(0), 700);
    // The play goes on where it stood, the ship in the damage time of its last hit.
    const std::int32_t turn = world->getTurnCount();
    world->runTurn();
    EXPECT_EQ(world->getTurnCount(), turn + 1);
    EXPECT_TRUE(player().isDamaged());
    // The steps count again from the new score.
    destroyEnemyWorth(1000000);
    world->runTurn();
    // Back at 2 ships, the new 1000000 reaches the first step and makes 3, while the stage adds it
    // to the 700 from before the continue.
    EXPECT_EQ(world->getShipsLeft(), 3);
    EXPECT_EQ(world->getStageScore(), 1000700);
}

TEST_F(Ships, AGameOverEndsThePlayAfterItsClosingScreen) {
    play(1);
    loseAll();
    letTheTimeRunOut();
    ASSERT_TRUE(world->isEnding());
    EXPECT_TRUE(world->isGameOverEnding());
    EXPECT_EQ(world->getStagesCleared(), 0);
    int turns = 0;
    // The quitting turn ends the loop before it is counted, hence `turns + 1` below. The bound of
    // 1000 keeps a closing screen that does not quit from hanging the test.
    while (!world->runTurn().hasQuit() && turns < 1000) {
        turns += 1;
        EXPECT_FALSE(world->isFinished());
    }
    EXPECT_EQ(turns + 1, Game::endingTurns);
    EXPECT_TRUE(world->isFinished());
}

}  // namespace
