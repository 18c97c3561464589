#pragma once

#include <cstdint>
#include <memory>

#include "common/game_rc.h"
#include "game/playfield/continue_offer.h"
#include "tests/playfield/world_fixture.h"
#include "tools/stage_bot/held_pad.h"

// A WorldTest whose plays have ships to lose: the test picks the mode, hits the ship and
// answers CONTINUE? through a pad it holds.
class ShipsWorldTest : public WorldTest {
  protected:
    // A play of the given mode in place of the fixture's, with a pad the test holds.
    void play(std::int32_t ships, std::int32_t lastStage = PlaySettings::stageCount) {
        PlaySettings settings = readPlaySettings(getRc());
        settings.ships = ships;
        settings.lastStage = lastStage;
        world.reset();
        world = std::make_unique<TestWorld>(settings);
        player().setPad(pad.pad());
        world->runTurn();  // the ship's first turn ends the damage time it starts in
    }

    // A still bullet on the ship, which the next turn's test finds there.
    const TurnEvents& hit() {
        addShot(player().getX(), player().getY());
        return world->runTurn();
    }

    void runTurns(int turns) {
        for (int i = 0; i < turns; ++i) {
            world->runTurn();
        }
    }

    // Past the damage time of the last hit.
    void recover() { runTurns(Player::damageTurns + 1); }

    // Loses every ship but the last, then the last: the offer stands.
    void loseAll() {
        while (world->getShipsLeft() > 1) {
            hit();
            recover();
        }
        hit();
        ASSERT_NE(world->getContinueOffer(), nullptr);
    }

    // From the loss of the last ship to the question's first turn.
    void runToQuestion() { runTurns(ContinueOffer::gameOverTurns); }

    // The shot button pressed on the question's second turn: yes.
    void answerYes() {
        runToQuestion();
        world->runTurn();
        pad.hold(ShotButton);
        world->runTurn();
        pad.releaseAll();
    }

    // The question unanswered until its time runs out: the closing screen stands.
    void letTheTimeRunOut() {
        runToQuestion();
        runTurns(ContinueOffer::countdownTurns + 1);
    }

    HeldPad pad;
};
