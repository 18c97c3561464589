#include "game/playfield/game.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "common/decimal.h"
#include "common/errors.h"
#include "common/game_rc.h"
#include "common/integer.h"
#include "common/log.h"
#include "common/registered.h"
#include "game/input/pad_input.h"
#include "game/media/sound.h"
#include "game/playfield/best_scores.h"
#include "game/playfield/difficulty.h"
#include "game/playfield/homing_shot.h"
#include "game/playfield/math_util.h"
#include "game/playfield/play_host.h"
#include "game/playfield/player.h"
#include "game/playfield/shape_table.h"
#include "game/playfield/shot_vanish_effect.h"
#include "game/playfield/string_effect.h"
#include "game/script/stage.h"

namespace {

constexpr std::int32_t maxMultiplier = 100;
constexpr std::int32_t bossStartScore = 200000;
constexpr std::int32_t clearCountdownEnd = 600;
constexpr std::int32_t maxVanishEffects = 150;
// Bullets and enemies erased beyond this margin around the playfield; player shots beyond
// the wider one.
constexpr float objectMargin = 10;
constexpr float playerShotMargin = 50;
constexpr float grazeDistanceSq = 2500;

bool isOutside(float x, float y, float margin, std::int32_t width, std::int32_t height) {
    return x < -margin || y < -margin || x > static_cast<float>(width) + margin ||
           y > static_cast<float>(height) + margin;
}

// Stores the object in the first empty slot. Every slot below `firstFree` is taken, so the
// search starts there: a crowded playfield does not rescan its full front every launch.
template <typename Slots, typename Object>
Object* putInFirstFreeSlot(Slots& slots, std::unique_ptr<Object> object, int& firstFree) {
    for (int i = firstFree; i < static_cast<int>(slots.size()); ++i) {
        if (!slots[i]) {
            slots[i] = std::move(object);
            firstFree = i + 1;
            return slots[i].get();
        }
    }
    firstFree = static_cast<int>(slots.size());
    return nullptr;
}

void addWhiteText(Game& game, std::int32_t x, std::int32_t y, std::string text, float size) {
    game.addEffect(std::make_unique<StringEffect>(x, y, std::move(text), size, size, 1, 1, 1));
}

// Asks the host to quit and raises GameEnded.
[[noreturn]] void endOfStages() {
    getPlayHost().requestQuit();
    throw GameEnded();
}

void playStageMusic(const std::string& key) {
    Sound& sound = Sound::getInstance();
    sound.loadMusic(getRc().get(key));
    sound.playMusic();
}

}  // namespace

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

Game::Game() : Game(getPlayHost().getPlaySettings()) {}

Game::Game(const PlaySettings& settings) : settings(settings) {
    Registered<Game>::set(*this);
    try {
        player = std::make_unique<Player>(*this, getPlayHost().getPad(), settings);
        playerCollSize2 = settings.playerCollSize * settings.playerCollSize;
        playerCounterSize2 = settings.playerCounterSize * settings.playerCounterSize;
        stageNumber = settings.stage - 1;
        score = std::make_unique<Score>();
        best = std::make_unique<BestScores>("save/score.rc", difficultyName(settings.rank),
                                            !getPlayHost().isReplay());
    } catch (...) {
        // A world that failed to build must not stay registered.
        Registered<Game>::clear(*this);
        throw;
    }
}

Game::~Game() {
    // The end of the play, however it ended: its total may be a new best. (A world that failed
    // to build runs no destructor, so the scores are there.)
    best->offerTotal(score->getScore());
    Registered<Game>::clear(*this);
}

void Game::runTurn() {
    updateStage();
    if (isEnding()) {
        gameTurn += 1;
        return;
    }
    movePlayer();
    moveScripted();
    movePlayerShots();
    moveEffects();
    removeDead();
    updateBossScore();
    if (clearCountdown == clearCountdownResult) {
        closeClearedStage();
    }
    gameTurn += 1;
}

void Game::updateStage() {
    if (isEnding()) {
        runEndingTurn();
        return;
    }
    if (clearCountdown != 0) {
        clearCountdown += 1;
        if (clearCountdown > clearCountdownEnd) {
            clearCountdown = 0;
            stage.reset();
        }
        return;
    }
    if (stage == nullptr) {
        loadNextStage();
    }
    if (stage != nullptr) {
        stage->move();
    }
}

void Game::runEndingTurn() {
    endingTurn += 1;
    const PadInput& pad = player->getPad();
    const bool pressed =
        pad.isPressed(ShotButton) || pad.isPressed(HomingButton) || pad.isPressed(BarrierButton);
    // A button still held from the play does not count until it has been let go.
    endingButtonsFree = endingButtonsFree || !pressed;
    if (endingTurn > endingTurns || (endingButtonsFree && pressed)) {
        endOfStages();
    }
}

void Game::beginEnding() {
    if (stagesCleared == 0) {
        endOfStages();
    }
    endingTurn = 1;
}

void Game::loadNextStage() {
    while (stage == nullptr) {
        // Past the largest number there is no next stage either.
        if (stageNumber == std::numeric_limits<std::int32_t>::max()) {
            beginEnding();
            return;
        }
        stageNumber += 1;
        try {
            stage = std::make_unique<Stage>(stageNumber);
        } catch (const std::exception&) {
            if (stageNumber > lastStage) {
                // A first stage set past the shipped ones (by hand: the settings page keeps
                // such a value) ends the play at once; the log says why.
                if (stageNumber == settings.stage) {
                    logWarn("stage " + toDecimal(stageNumber) + " is past the last stage, " +
                            toDecimal(lastStage) + ": nothing to play");
                }
                beginEnding();
                return;
            }
            logWarn(Stage::fileOf(stageNumber) + ": file not found");
        }
    }
    stageName = stage->getName();
    const std::string number = toDecimal(stageNumber);
    addWhiteText(*this, announcementX, announcementY, "STAGE" + number, 20);
    playStageMusic("stageMusic" + number);
    sceneCount = 0;
    stageFirstScene = score->getSceneTotal();
    stageStartScore = score->getScore();
    newStageBest = false;
    bossScore = 0;
    player->clearRok();
}

void Game::movePlayer() {
    player->move();
}

void Game::moveScripted() {
    const float px = player->getX();
    const float py = player->getY();
    // Nothing in this pass changes the barrier, so it is read once.
    const float barrier = player->getBarrierRadius();
    std::int32_t count = 0;
    if (player->isDamaged()) {
        vanishAllBullets();
    } else {
        for (auto& bullet : bullets) {
            if (bullet) {
                testAgainstPlayer(*bullet, false, px, py, barrier);
                count += 1;
            }
        }
    }
    for (auto& enemy : enemies) {
        if (enemy) {
            testAgainstPlayer(*enemy, true, px, py, barrier);
            count += 1;
        }
    }
    objectCount = count;
    getPlayHost().setSlowDown(slowDownShift(count));
}

void Game::testAgainstPlayer(Shot& object, bool isEnemy, float px, float py, float barrier) {
    object.move();
    const float x = object.getX();
    const float y = object.getY();
    if (isOutside(x, y, objectMargin, settings.gameWidth, settings.gameHeight)) {
        object.erase();
        return;
    }
    const float dx = px - x;
    const float dy = py - y;
    const float distanceSq = dx * dx + dy * dy;
    if (barrier == 0) {
        // Distances first: most objects are far from the player.
        if (distanceSq < grazeDistanceSq && !object.isVanishing()) {
            const float toPlayer = angleOf(dx, dy);
            if (std::fabs(normalizeAngle(toPlayer - object.getDirection())) >
                settings.rokSlowDown * pi) {
                object.startVanish();
            }
        }
        if (distanceSq < playerCounterSize2 && object.isVanishing()) {
            vanishShot(object);
            player->addRok();
            score->countRok();
            return;
        }
    } else {
        const bool aftermath = barrier < 0;
        const bool inCircle = distanceSq < 4 * barrier * barrier;
        const bool inColumn = aftermath && std::fabs(dx) < 2 * std::fabs(barrier) && dy > 0;
        if (inCircle || inColumn) {
            object.startVanish();
            if (!isEnemy) {
                vanishShot(object);
                return;
            }
            if (object.getTurn() > settings.enemyInvTurn) {
                object.setLife(object.getLife() - (aftermath ? 10.0f : 3.0f));
                if (aftermath && object.getLife() == 0) {
                    score->countDestroyed();
                }
            }
        }
    }
    if (distanceSq < playerCollSize2 && !isEnemy && clearCountdown == 0) {
        Sound::getInstance().playSe(SePlayerDead);
        player->damage();
    }
}

void Game::movePlayerShots() {
    chain = 0;
    const bool barrierDown = player->getBarrierRadius() == 0;
    for (std::int32_t& cooldown : homingCooldown) {
        if (barrierDown) {
            cooldown -= 1;
        }
        if (cooldown > 0) {
            chain += 1;
        }
    }
    if (chain != homingShotSlots) {
        chainBonus = 0;
    }
    for (auto& shot : playerShots) {
        moveShot(shot.get());
    }
    for (auto& shot : homingShots) {
        moveShot(shot.get());
    }
}

void Game::moveShot(Shot* shot) {
    if (shot == nullptr) {
        return;
    }
    shot->move();
    const float x = shot->getX();
    const float y = shot->getY();
    if (isOutside(x, y, playerShotMargin, settings.gameWidth, settings.gameHeight)) {
        shot->erase();
        return;
    }
    Enemy* hit = nullptr;
    for (auto& enemy : enemies) {
        if (enemy && enemy->isSolid() && enemy->hitTest(x, y)) {
            hit = enemy.get();
            break;
        }
    }
    if (hit == nullptr) {
        return;
    }
    const bool vulnerable = hit->getTurn() > settings.enemyInvTurn;
    const bool homing = dynamic_cast<HomingShot*>(shot) != nullptr;
    if (homing && !vulnerable) {
        return;
    }
    // A homing shot's life is its remaining power: it flies on through what it destroys.
    if (vulnerable) {
        if (hit->getLife() > shot->getLife()) {
            hit->setLife(hit->getLife() - shot->getLife());
            shot->erase();
            return;
        }
        if (homing) {
            shot->setLife(shot->getLife() - hit->getLife());
        }
        score->countDestroyed();
        hit->explode();
        hit->setChain(chain);
    }
    if (!homing) {
        shot->erase();
    }
}

void Game::moveEffects() {
    for (auto& effect : effects) {
        if (effect) {
            effect->move();
        }
    }
}

void Game::removeDead() {
    for (int i = 0; i < homingShotSlots; ++i) {
        if (homingShots[i] && !homingShots[i]->isAlive()) {
            homingShots[i].reset();
            homingCooldown[i] = homingSlotRecharge;
        }
    }
    for (auto& shot : playerShots) {
        if (shot && !shot->isAlive()) {
            shot.reset();
        }
    }
    for (int i = 0; i < bulletSlots; ++i) {
        if (bullets[i] && !bullets[i]->isAlive()) {
            bullets[i].reset();
            firstFreeBullet = std::min(firstFreeBullet, i);
        }
    }
    for (int i = 0; i < enemySlots; ++i) {
        Enemy* enemy = enemies[i].get();
        if (enemy && !enemy->isAlive()) {
            scoreDestroyedEnemy(*enemy);
            if (enemy == boss) {
                boss = nullptr;
            }
            enemies[i].reset();
            firstFreeEnemy = std::min(firstFreeEnemy, i);
        }
    }
    for (auto& effect : effects) {
        if (effect && effect->isFinished()) {
            effect.reset();
            effectCount -= 1;
        }
    }
}

void Game::scoreDestroyedEnemy(Enemy& enemy) {
    const std::int32_t multiplier =
        std::min(chainBonus + std::max(enemy.getChain(), chain) + 1, maxMultiplier);
    // Scores wrap around at 32 bits instead of overflowing.
    score->add(static_cast<std::int32_t>(static_cast<std::int64_t>(enemy.getScore()) * multiplier));
    if (multiplier != 1) {
        const std::int32_t textSize = 8 + multiplier / 2;
        addWhiteText(*this, truncateToInt(enemy.getX()), truncateToInt(enemy.getY()),
                     toDecimal(multiplier), static_cast<float>(textSize));
    }
}

void Game::updateBossScore() {
    if (bossScore > 0 && clearCountdown == 0) {
        bossScore = std::max(bossScore - bossScoreDec, 0);
    }
}

void Game::advanceDrawnMotion() {
    for (const std::unique_ptr<Enemy>& enemy : enemies) {
        if (enemy && isExplosionCode(enemy->getType())) {
            enemy->advanceDebris();
        }
    }
    for (const std::unique_ptr<Effect>& effect : effects) {
        if (effect) {
            effect->advanceDrawn();
        }
    }
}

void Game::vanishShot(Shot& shot) {
    if (effectCount < maxVanishEffects) {
        addEffect(std::make_unique<ShotVanishEffect>(
            truncateToInt(shot.getX()), truncateToInt(shot.getY()), shot.getSpeedX(),
            shot.getSpeedY(), shot.getColorR(), shot.getColorG(), shot.getColorB()));
    }
    shot.erase();
}

void Game::vanishObject(Charactor& object) {
    if (auto* enemy = dynamic_cast<Enemy*>(&object)) {
        enemy->setScore(0);
        enemy->explode();
    } else if (auto* shot = dynamic_cast<Shot*>(&object)) {
        vanishShot(*shot);
    }
}

Shot* Game::addBullet(std::unique_ptr<Shot> shot) {
    Shot* added = putInFirstFreeSlot(bullets, std::move(shot), firstFreeBullet);
    if (added != nullptr) {
        score->countBullet();
    }
    return added;
}

Enemy* Game::addEnemy(std::unique_ptr<Enemy> enemy) {
    Enemy* added = putInFirstFreeSlot(enemies, std::move(enemy), firstFreeEnemy);
    if (added == nullptr) {
        logWarn("enemy cant be aborn!");
        return nullptr;
    }
    score->countEnemy();
    return added;
}

Shot* Game::addPlayerShot(std::unique_ptr<Shot> shot) {
    std::int32_t index = playerShotIndex;
    // Homing shots are stepped over; the bound keeps a field of them from looping forever.
    for (int step = 0; step < playerShotSlots && playerShots[index] &&
                       dynamic_cast<HomingShot*>(playerShots[index].get()) != nullptr;
         ++step) {
        index = (index + 1) % playerShotSlots;
    }
    if (playerShots[index]) {
        playerShotIndex = index;
        return nullptr;
    }
    playerShots[index] = std::move(shot);
    playerShotIndex = (index + 1) % playerShotSlots;
    return playerShots[index].get();
}

bool Game::addHomingShot(std::unique_ptr<HomingShot> shot) {
    int best = -1;
    for (int i = 0; i < homingShotSlots; ++i) {
        if (homingCooldown[i] < homingSlotTaken &&
            (best < 0 || homingCooldown[i] < homingCooldown[best])) {
            best = i;
        }
    }
    if (best < 0) {
        return false;
    }
    homingShots[best] = std::move(shot);
    homingCooldown[best] = homingSlotBusy;
    if (chain == homingShotSlots) {
        chainBonus += 1;
    }
    return true;
}

Effect* Game::addEffect(std::unique_ptr<Effect> effect) {
    auto& slot = effects[effectIndex];
    if (slot) {
        logWarn("over effects.");
        return nullptr;
    }
    slot = std::move(effect);
    effectIndex = (effectIndex + 1) % effectSlots;
    effectCount += 1;
    return slot.get();
}

bool Game::canAddPlayerShots(std::int32_t n) const {
    const auto taken =
        std::count_if(playerShots.begin(), playerShots.end(),
                      [](const std::unique_ptr<Shot>& shot) { return shot != nullptr; });
    return taken + n < playerShotSlots;
}

void Game::startBoss(Enemy& enemy) {
    const std::string number = toDecimal(stageNumber);
    boss = &enemy;
    bossName.clear();
    playStageMusic("bossMusic" + number);
    bossMaxLife = enemy.getLife();
    bossScore = bossStartScore;
    bossScoreDec = settings.bossScoreDecrease(stageNumber);
}

void Game::startBoss(Enemy& enemy, std::string name) {
    startBoss(enemy);
    bossName = std::move(name);
}

void Game::beginScene() {
    sceneCount += 1;
    addWhiteText(*this, announcementX, announcementY, "SCENE" + toDecimal(sceneCount), 20);
    score->nextScene();
}

void Game::endStage() {
    clearCountdown = 1;
    score->add(bossScore);
}

void Game::vanishAllBullets() {
    for (auto& bullet : bullets) {
        if (bullet) {
            vanishShot(*bullet);
        }
    }
}

std::int32_t Game::getMultiplier() const {
    return std::min(chainBonus + chain + 1, maxMultiplier);
}

void Game::closeClearedStage() {
    beginScene();
    newStageBest = best->offerStage(stageNumber, getStageScore());
    if (newStageBest) {
        getPlayHost().noteBestStage(stageNumber);
    }
    newBestTotal = best->offerTotal(score->getScore()) || newBestTotal;
    stagesCleared += 1;
}

std::int32_t Game::getStageScore() const {
    // The score wraps around at 32 bits; so does the difference.
    return wrapSub(score->getScore(), stageStartScore);
}

std::int32_t Game::getStageSceneScore(std::int32_t i) const {
    return score->getSceneScore(stageFirstScene + i);
}
