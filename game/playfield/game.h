#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/errors.h"
#include "game/playfield/effect.h"
#include "game/playfield/enemy.h"
#include "game/playfield/play_settings.h"
#include "game/playfield/score.h"
#include "game/playfield/shot.h"

class BestScores;
class Charactor;
class HomingShot;
class Player;
class Stage;

// Raised when the play has run out of stages: the normal end of the game.
class GameEnded : public Error {
  public:
    GameEnded() : Error("game ended") {}
};

// The world of one play: owns every playfield object in fixed slot arrays, runs one turn at
// a time, decides every collision, keeps the multiplier and the boss bonus, and drives the
// stage sequence. Removing an object from its slot destroys it.
class Game {
  public:
    static constexpr int homingShotSlots = 15;
    // A homing slot's counter: set to busy when it takes a shot and to recharge when that shot
    // ends, then counted down; a slot takes a new shot once its counter is below taken.
    static constexpr std::int32_t homingSlotBusy = 10000;
    static constexpr std::int32_t homingSlotTaken = 1000;
    static constexpr std::int32_t homingSlotRecharge = 60;
    static constexpr int playerShotSlots = 64;
    static constexpr int bulletSlots = 3000;
    static constexpr int enemySlots = 200;
    static constexpr int effectSlots = 300;
    static constexpr int lastStage = 7;
    // The clear countdown at which the result shows and the stage's last scene closes.
    static constexpr std::int32_t clearCountdownResult = 100;
    // The closing screen after the last stage stands this many turns (5 seconds), unless a
    // button is pressed first.
    static constexpr std::int32_t endingTurns = 312;
    // Where the stage's and the scenes' titles ("STAGE<N>", "SCENE<n>") stand on the field.
    static constexpr std::int32_t announcementX = 150;
    static constexpr std::int32_t announcementY = 350;

    using HomingShots = std::array<std::unique_ptr<HomingShot>, homingShotSlots>;
    using PlayerShots = std::array<std::unique_ptr<Shot>, playerShotSlots>;
    using Bullets = std::array<std::unique_ptr<Shot>, bulletSlots>;
    using Enemies = std::array<std::unique_ptr<Enemy>, enemySlots>;
    using Effects = std::array<std::unique_ptr<Effect>, effectSlots>;

    // Registers itself as getGame() and makes the player with the application's pad; the play
    // follows `settings` (the first stage, the playfield, the ship, the boss bonuses).
    explicit Game(const PlaySettings& settings);
    // With the application's play settings.
    Game();
    virtual ~Game();

    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    virtual bool isFinished() const { return finished; }
    virtual void runTurn();
    // Loads the next stage when none runs, counts the stage-clear countdown, or moves the stage
    // script. Past the last stage the closing screen stands (after a play that cleared a
    // stage), then "game ended" is raised.
    virtual void updateStage();
    virtual void removeDead();
    virtual void movePlayer();
    virtual void moveScripted();
    // One player shot against the enemies; a null slot is skipped.
    virtual void moveShot(Shot* shot);
    virtual void movePlayerShots();
    virtual void moveEffects();
    // What moves once per drawn frame rather than per turn (explosion debris, vanish bursts),
    // so that it stands still on dropped frames: the application calls it before it draws.
    virtual void advanceDrawnMotion();
    virtual void vanishShot(Shot& shot);
    // An enemy explodes with score 0; another shot vanishes; anything else is left alone.
    virtual void vanishObject(Charactor& object);
    virtual Player& getPlayer() { return *player; }
    virtual std::int32_t getTurnCount() const { return gameTurn; }
    virtual std::int32_t getGameWidth() const { return settings.gameWidth; }
    virtual std::int32_t getGameHeight() const { return settings.gameHeight; }
    // Each add takes the object and answers where it now lives, or null when it was
    // discarded (full slots): a discarded object is already destroyed.
    virtual Shot* addBullet(std::unique_ptr<Shot> shot);
    virtual Enemy* addEnemy(std::unique_ptr<Enemy> enemy);
    virtual Shot* addPlayerShot(std::unique_ptr<Shot> shot);
    virtual bool addHomingShot(std::unique_ptr<HomingShot> shot);
    virtual const Enemies& getEnemies() const { return enemies; }
    virtual Effect* addEffect(std::unique_ptr<Effect> effect);
    virtual std::int32_t getObjectCount() const { return objectCount; }
    virtual bool canAddPlayerShots(std::int32_t n) const;
    virtual void startBoss(Enemy& enemy);
    // The same, with the name the screen shows over the boss's life ("" for none).
    void startBoss(Enemy& enemy, std::string name);
    virtual void beginScene();
    virtual void endStage();
    virtual void vanishAllBullets();

    // Read-only views for the status panel, the result screen and tests.
    // The score multiplier: chainBonus + chain + 1, at most 100.
    std::int32_t getMultiplier() const;
    const Score& getScore() const { return *score; }
    const Bullets& getBullets() const { return bullets; }
    const PlayerShots& getPlayerShots() const { return playerShots; }
    const HomingShots& getHomingShots() const { return homingShots; }
    const Effects& getEffects() const { return effects; }
    std::int32_t getHomingCooldown(int slot) const { return homingCooldown[slot]; }
    std::int32_t getChain() const { return chain; }
    std::int32_t getChainBonus() const { return chainBonus; }
    const Enemy* getBoss() const { return boss; }
    // The boss's life when it was announced.
    float getBossMaxLife() const { return bossMaxLife; }
    // The name the stage gave the boss; "" for none.
    const std::string& getBossName() const { return bossName; }
    const Player& getPlayer() const { return *player; }
    std::int32_t getBossScore() const { return bossScore; }
    std::int32_t getStageNumber() const { return stageNumber; }
    // The running stage's `stageName`; "" when its file sets none.
    const std::string& getStageName() const { return stageName; }
    const PlaySettings& getPlaySettings() const { return settings; }
    // The ships left in a play with ships to lose; none in a play without.
    std::optional<std::int32_t> getShipsLeft() const { return shipsLeft; }
    void setShipsLeft(std::optional<std::int32_t> ships) { shipsLeft = ships; }
    bool hasStage() const { return stage != nullptr; }
    std::int32_t getSceneCount() const { return sceneCount; }
    // The score of scene i of the running stage, counted from 0 within the stage (the
    // score's own numbering runs on over the whole play).
    std::int32_t getStageSceneScore(std::int32_t i) const;
    std::int32_t getClearCountdown() const { return clearCountdown; }
    // The best scores of the play's difficulty (save/score.rc).
    const BestScores& getBestScores() const { return *best; }
    // The running stage's score so far, and whether its clear set the stage's best.
    std::int32_t getStageScore() const;
    bool isNewStageBest() const { return newStageBest; }
    // The closing screen: its turn from 1 while it stands, 0 before; the stages the play
    // cleared; whether the play set the best total of its difficulty.
    bool isEnding() const { return endingTurn > 0; }
    std::int32_t getEndingTurn() const { return endingTurn; }
    std::int32_t getStagesCleared() const { return stagesCleared; }
    bool isNewBestTotal() const { return newBestTotal; }
    std::int32_t getEffectCount() const { return effectCount; }

  private:
    void loadNextStage();
    // Count 100 of a stage clear, drawn or not: the stage's last scene closes (the result lists
    // its score) and the stage's and the play's best scores are offered.
    void closeClearedStage();
    void updateBossScore();
    // One turn of the closing screen: raises "game ended" after its time or at a button
    // pressed once all were free.
    void runEndingTurn();
    // After the last stage: the closing screen, or the end at once when the play cleared none.
    void beginEnding();
    void scoreDestroyedEnemy(Enemy& enemy);
    void testAgainstPlayer(Shot& object, bool isEnemy, float px, float py, float barrier);

    PlaySettings settings;
    bool finished = false;
    std::unique_ptr<Player> player;
    HomingShots homingShots;
    std::array<std::int32_t, homingShotSlots> homingCooldown{};
    std::int32_t chain = 0;
    std::int32_t chainBonus = 0;
    PlayerShots playerShots;
    std::int32_t playerShotIndex = 0;
    Bullets bullets;
    int firstFreeBullet = 0;
    Enemies enemies;
    int firstFreeEnemy = 0;
    Enemy* boss = nullptr;
    float bossMaxLife = 0;
    std::string bossName;
    std::int32_t bossScore = 0;
    std::int32_t bossScoreDec = 0;
    Effects effects;
    std::int32_t effectIndex = 0;
    std::int32_t effectCount = 0;
    std::int32_t gameTurn = 0;
    std::int32_t stageNumber = 0;
    std::string stageName;
    std::optional<std::int32_t> shipsLeft;
    std::unique_ptr<Stage> stage;
    std::int32_t sceneCount = 0;
    std::int32_t stageFirstScene = 0;
    std::int32_t clearCountdown = 0;
    std::int32_t objectCount = 0;
    std::unique_ptr<Score> score;
    float playerCollSize2 = 0;
    float playerCounterSize2 = 0;
    std::unique_ptr<BestScores> best;
    std::int32_t stageStartScore = 0;
    bool newStageBest = false;
    std::int32_t endingTurn = 0;
    bool endingButtonsFree = false;
    std::int32_t stagesCleared = 0;
    bool newBestTotal = false;
};

// The frame timer's slow-down for this many bullets and enemies: 0 (16 ms turns) up to 200,
// 2 (20 ms) up to 500, 1 (24 ms) above.
std::int32_t slowDownShift(std::int32_t objectCount);

// The world made last.
Game& getGame();
