/*
 * Drives a play one turn at a time and joins the parts that do the work: the slots hold the
 * objects, the collisions move and test them, the scoring and the ship stock keep the results, and
 * the stage sequence decides what kind of turn it is. runTurn takes one of several paths: the
 * continue offer, the end of the play, the closing screen or a full turn of the field. The methods
 * that scripts and objects call back into mostly forward to one part and add the counting, text or
 * sound that goes with it.
 */
#include "game/playfield/game.h"

#include <utility>

#include "common/decimal.h"
#include "common/game_rc.h"
#include "common/integer.h"
#include "common/log.h"
#include "common/registered.h"
#include "game/playfield/homing_shot.h"
#include "game/playfield/player.h"
#include "game/playfield/shape_table.h"

// The answer does not grow with the load: 350 objects give 2 and 501 give 1, the longer turn. The
// larger limit must be tested first, or 501 would also answer 2.
std::int32_t slowDownShift(std::int32_t objectCount) {
    if (objectCount > 500) {
        return 1;
    }
    if (objectCount > 200) {
        return 2;
    }
    return 0;
}

Game& getGame() {
    return Registered<Game>::get("no game world");
}

// The parts that keep a reference to the settings get this->settings, the world's own copy, since
// the parameter may not outlive the constructor. Members are built in the order the class declares
// them, and player must stay ahead of collisions, which dereferences it.
Game::Game(PadInput& pad, const PlaySettings& settings, bool replay)
    : settings(settings),
      scoring(slots, this->settings, replay),
      stages(settings.stage, settings.lastStage),
      player(std::make_unique<Player>(*this, pad, this->settings)),
      collisions(slots, *player, scoring.getScore(), events, stages, this->settings),
      ships(settings.ships) {
    // Only a world that was built is registered.
    Registered<Game>::set(*this);
}

Game::~Game() {
    Registered<Game>::clear(*this);
}

// The events are emptied first, so the returned reference holds this turn's requests only. While
// the offer stands, gameTurn does not advance; on the closing screen it does, though nothing on
// the field moves.
const TurnEvents& Game::runTurn() {
    events.clear();
    if (continueOffer) {
        answerContinueOffer();
        return events;
    }
    updateStage();
    if (finished) {
        return events;
    }
    if (isEnding()) {
        gameTurn += 1;
        return events;
    }
    movePlayer();
    moveScripted();
    movePlayerShots();
    moveEffects();
    removeDead();
    scoring.updateBossScore(getClearCountdown() != 0);
    // Tested after removeDead, so enemies scored this turn are in before the stage's score is
    // offered.
    if (getClearCountdown() == clearCountdownResult) {
        closeClearedStage();
    }
    countShips();
    gameTurn += 1;
    return events;
}

void Game::countShips() {
    // Taken before the early return, so the flag is cleared even in a play that counts no ships.
    const bool hit = collisions.takeShipHit();
    if (!ships.hasShips()) {
        return;
    }
    // Earning comes before losing: with one ship left, a turn that both reaches a step worth one
    // ship and takes a hit goes from 1 to 2 and back to 1, and no offer appears.
    if (ships.reachScore(scoring.getScore().getScore()) > 0) {
        logInfo("extra ship: " + toDecimal(*ships.getLeft()) + " left");
        slots.addWhiteText(truncateToInt(player->getX()) - 40, truncateToInt(player->getY()) - 30,
                           "EXTRA SHIP", 8);
    }
    if (!hit) {
        return;
    }
    const bool last = ships.lose();
    logInfo("ship lost: " + toDecimal(*ships.getLeft()) + " left");
    if (last) {
        logInfo("game over");
        // The offer gets its first turn in the next runTurn; the current turn still ends normally.
        continueOffer.emplace();
    }
}

void Game::answerContinueOffer() {
    switch (continueOffer->turn(player->getPad())) {
        case ContinueOffer::Answer::None:
            break;
        case ContinueOffer::Answer::Continue:
            logInfo("continue");
            continueOffer.reset();
            // This count only goes up, so after one continue reachEnd no longer offers the total
            // for the rest of the play.
            continues += 1;
            ships.refill();
            scoring.restartTotal();
            break;
        case ContinueOffer::Answer::End:
            logInfo("no continue");
            continueOffer.reset();
            stages.endAtGameOver();
            reachEnd();
            break;
    }
}

void Game::updateStage() {
    const StageSequence::Step step = stages.update(player->getPad());
    // The title, the music and the new stage score are set up before moveStage below runs the
    // stage for the first time, in this same turn.
    if (step == StageSequence::Step::Loaded) {
        startStage();
    }
    if (step == StageSequence::Step::Loaded || step == StageSequence::Step::Playing) {
        stages.moveStage();
    } else if (step == StageSequence::Step::EndingBegins) {
        reachEnd();
    } else if (step == StageSequence::Step::Over) {
        finished = true;
        events.requestQuit();
    }
}

void Game::startStage() {
    const std::string number = toDecimal(getStageNumber());
    slots.addWhiteText(announcementX, announcementY, "STAGE" + number, 20);
    playMusic("stageMusic" + number);
    scoring.beginStage();
    player->clearRok();
}

void Game::reachEnd() {
    // A play that ends before the game's last stage (a practice) is no whole play.
    if (continues == 0 && settings.lastStage >= lastStage) {
        scoring.offerTotal();
    }
}

// The key names a setting, such as "stageMusic3" for stage 3, and its value is what the events
// pass on.
void Game::playMusic(const std::string& key) {
    events.playMusic(getRc().get(key));
}

void Game::movePlayer() {
    player->move();
}

void Game::moveScripted() {
    // In the ship's damage time the bullets vanish unmoved and are not counted, so the slow-down
    // then follows the enemies alone.
    objectCount = collisions.moveScripted();
    events.setSlowDown(slowDownShift(objectCount));
}

void Game::movePlayerShots() {
    collisions.movePlayerShots();
}

void Game::moveShot(Shot* shot) {
    collisions.moveShot(shot);
}

void Game::moveEffects() {
    for (auto& effect : slots.effectsToMove()) {
        if (effect) {
            effect->move();
        }
    }
}

void Game::removeDead() {
    slots.removeDead([this](const Enemy& enemy) { scoring.scoreDestroyedEnemy(enemy); });
}

void Game::advanceDrawnMotion() {
    for (const std::unique_ptr<Enemy>& enemy : slots.enemiesToMove()) {
        if (enemy && isExplosionCode(enemy->getType())) {
            enemy->advanceDebris();
        }
    }
    for (const std::unique_ptr<Effect>& effect : slots.effectsToMove()) {
        if (effect) {
            effect->advanceDrawn();
        }
    }
}

void Game::vanishShot(Shot& shot) {
    slots.vanishShot(shot);
}

void Game::vanishObject(Charactor& object) {
    // Enemy is tested first because an Enemy is also a Shot and would otherwise just vanish. The
    // score is set to 0 before explode(), which runs the enemy's quit script.
    if (auto* enemy = dynamic_cast<Enemy*>(&object)) {
        enemy->setScore(0);
        enemy->explode();
    } else if (auto* shot = dynamic_cast<Shot*>(&object)) {
        vanishShot(*shot);
    }
}

Shot* Game::addBullet(std::unique_ptr<Shot> shot) {
    Shot* added = slots.addBullet(std::move(shot));
    // The object has been moved from by now, so only the returned pointer tells whether a slot
    // took it; a discarded one is not counted.
    if (added != nullptr) {
        scoring.getScore().countBullet();
    }
    return added;
}

Enemy* Game::addEnemy(std::unique_ptr<Enemy> enemy) {
    Enemy* added = slots.addEnemy(std::move(enemy));
    if (added != nullptr) {
        scoring.getScore().countEnemy();
    }
    return added;
}

Shot* Game::addPlayerShot(std::unique_ptr<Shot> shot) {
    return slots.addPlayerShot(std::move(shot));
}

bool Game::addHomingShot(std::unique_ptr<HomingShot> shot) {
    return slots.addHomingShot(std::move(shot));
}

Effect* Game::addEffect(std::unique_ptr<Effect> effect) {
    return slots.addEffect(std::move(effect));
}

bool Game::canAddPlayerShots(std::int32_t n) const {
    return slots.canAddPlayerShots(n);
}

void Game::startBoss(Enemy& enemy) {
    const std::int32_t number = getStageNumber();
    playMusic("bossMusic" + toDecimal(number));
    scoring.startBoss(enemy, settings.bossScoreDecrease(number));
}

void Game::startBoss(Enemy& enemy, std::string name) {
    startBoss(enemy);
    scoring.nameBoss(std::move(name));
}

// Moves the stage's scene count and the score's on together; advancing only one would put the
// scene scores out of step with the titles.
void Game::beginScene() {
    slots.addWhiteText(announcementX, announcementY, "SCENE" + toDecimal(stages.beginScene()), 20);
    scoring.getScore().nextScene();
}

void Game::endStage() {
    stages.endStage();
    scoring.endStage();
}

void Game::vanishAllBullets() {
    slots.vanishAllBullets();
}

void Game::cueExplosionSound() {
    // If three enemies explode on turn 120, the first cues the sound and stores 120, and the other
    // two find the turns equal. gameTurn changes only at the end of a turn, so this holds for the
    // whole pass.
    if (gameTurn != explosionSoundTurn) {
        events.playEffect(SeSmallEnemyDestroy);
        explosionSoundTurn = gameTurn;
    }
}

void Game::closeClearedStage() {
    // Opening a further scene is what closes the last one, so this comes before the stage's score
    // is offered.
    beginScene();
    if (scoring.offerStage(getStageNumber())) {
        events.noteBestStage(getStageNumber());
    }
    stages.noteCleared();
}
