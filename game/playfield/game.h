#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/playfield/collisions.h"
#include "game/playfield/continue_offer.h"
#include "game/playfield/effect.h"
#include "game/playfield/enemy.h"
#include "game/playfield/play_settings.h"
#include "game/playfield/score.h"
#include "game/playfield/scoring.h"
#include "game/playfield/ship_stock.h"
#include "game/playfield/shot.h"
#include "game/playfield/stage_sequence.h"
#include "game/playfield/turn_events.h"
#include "game/playfield/world_slots.h"

class Charactor;
class HomingShot;
class PadInput;
class Player;

// The world of one play: owns every playfield object in fixed slot arrays (WorldSlots), runs
// one turn at a time in a fixed order (the stage sequence, the ship, the bullets and enemies
// moved and tested, the ship's shots, the effects, the removal and scoring of the dead, the
// boss bonus, the ships lost and earned), and reports what the turn asks of the program
// (TurnEvents) instead of playing sound or pacing itself. Removing an object from its slot
// destroys it.
//
// A play with ships to lose (PlaySettings::ships) loses one at each hit and earns one at each
// of the score's steps (ShipStock). When the last is lost the field stands still under "GAME
// OVER" and then "CONTINUE?" (ContinueOffer), which the pad answers: yes goes on from there
// with the ships of the start and a score from 0, the play marked as continued; no, or the
// count-down running out, shows the closing screen with GAME OVER, after which the play is
// over (its turn asks to quit, as at the end of the last stage).
class Game {
  public:
    static constexpr int homingShotSlots = WorldSlots::homingShotSlots;
    static constexpr std::int32_t homingSlotBusy = WorldSlots::homingSlotBusy;
    static constexpr std::int32_t homingSlotTaken = WorldSlots::homingSlotTaken;
    static constexpr std::int32_t homingSlotRecharge = WorldSlots::homingSlotRecharge;
    static constexpr int playerShotSlots = WorldSlots::playerShotSlots;
    static constexpr int bulletSlots = WorldSlots::bulletSlots;
    static constexpr int enemySlots = WorldSlots::enemySlots;
    static constexpr int effectSlots = WorldSlots::effectSlots;
    static constexpr int lastStage = StageSequence::lastStage;
    static constexpr std::int32_t clearCountdownResult = StageSequence::clearCountdownResult;
    static constexpr std::int32_t endingTurns = StageSequence::endingTurns;
    // Where the stage's and the scenes' titles ("STAGE<N>", "SCENE<n>") stand on the field.
    static constexpr std::int32_t announcementX = 150;
    static constexpr std::int32_t announcementY = 350;

    using HomingShots = WorldSlots::HomingShots;
    using PlayerShots = WorldSlots::PlayerShots;
    using Bullets = WorldSlots::Bullets;
    using Enemies = WorldSlots::Enemies;
    using Effects = WorldSlots::Effects;

    // Registers itself as getGame(). The ship reads `pad`, which must outlive the world; the
    // play follows `settings` (the first stage, the playfield, the ship, the boss bonuses, the
    // rank); a replay keeps no best score.
    Game(PadInput& pad, const PlaySettings& settings, bool replay);
    virtual ~Game();

    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // True once the play is over (its last stage done, its game over, or none to play).
    virtual bool isFinished() const { return finished; }
    // One turn; answers its events, which stand until the next turn.
    virtual const TurnEvents& runTurn();
    // Loads the next stage when none runs, counts the stage-clear countdown, or moves the stage
    // script. Past the last stage the closing screen stands (after a play that cleared a
    // stage), then the play is over.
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
    virtual const Enemies& getEnemies() const { return slots.getEnemies(); }
    virtual Effect* addEffect(std::unique_ptr<Effect> effect);
    virtual std::int32_t getObjectCount() const { return objectCount; }
    virtual bool canAddPlayerShots(std::int32_t n) const;
    virtual void startBoss(Enemy& enemy);
    // The same, with the name the screen shows over the boss's life ("" for none).
    void startBoss(Enemy& enemy, std::string name);
    virtual void beginScene();
    virtual void endStage();
    virtual void vanishAllBullets();

    // The play's rank, what the scripts' getRank() returns.
    double getRank() const { return settings.rank; }
    // A sound effect for the program to play after this turn.
    void cueSound(SoundEffect effect) { events.playEffect(effect); }
    // The sound of an enemy's explosion: one a turn at most.
    void cueExplosionSound();

    // Read-only views for the status panel, the result screen and tests.
    // The score multiplier: chainBonus + chain + 1, at most 100.
    std::int32_t getMultiplier() const { return scoring.getMultiplier(); }
    const Score& getScore() const { return scoring.getScore(); }
    const Bullets& getBullets() const { return slots.getBullets(); }
    const PlayerShots& getPlayerShots() const { return slots.getPlayerShots(); }
    const HomingShots& getHomingShots() const { return slots.getHomingShots(); }
    const Effects& getEffects() const { return slots.getEffects(); }
    std::int32_t getHomingCooldown(int slot) const { return slots.getHomingCooldown(slot); }
    std::int32_t getChain() const { return slots.getChain(); }
    std::int32_t getChainBonus() const { return slots.getChainBonus(); }
    const Enemy* getBoss() const { return scoring.getBoss(); }
    // The boss's life when it was announced.
    float getBossMaxLife() const { return scoring.getBossMaxLife(); }
    // The name the stage gave the boss; "" for none.
    const std::string& getBossName() const { return scoring.getBossName(); }
    const Player& getPlayer() const { return *player; }
    std::int32_t getBossScore() const { return scoring.getBossScore(); }
    std::int32_t getStageNumber() const { return stages.getStageNumber(); }
    // The running stage's `stageName`; "" when its file sets none.
    const std::string& getStageName() const { return stages.getStageName(); }
    const PlaySettings& getPlaySettings() const { return settings; }
    // The ships left in a play with ships to lose; none in a play without.
    std::optional<std::int32_t> getShipsLeft() const { return ships.getLeft(); }
    // While the last ship's loss stands ("GAME OVER", then "CONTINUE?"): the offer; else null.
    const ContinueOffer* getContinueOffer() const {
        return continueOffer ? &*continueOffer : nullptr;
    }
    // The times the play went on after a game over: a continued play sets no best total.
    std::int32_t getContinues() const { return continues; }
    bool hasStage() const { return stages.hasStage(); }
    std::int32_t getSceneCount() const { return stages.getSceneCount(); }
    // The score of scene i of the running stage, counted from 0 within the stage (the
    // score's own numbering runs on over the whole play).
    std::int32_t getStageSceneScore(std::int32_t i) const { return scoring.getStageSceneScore(i); }
    std::int32_t getClearCountdown() const { return stages.getClearCountdown(); }
    // The best scores of the play's difficulty (save/score.rc).
    const BestScores& getBestScores() const { return scoring.getBestScores(); }
    // The running stage's score so far, and whether its clear set the stage's best.
    std::int32_t getStageScore() const { return scoring.getStageScore(); }
    bool isNewStageBest() const { return scoring.isNewStageBest(); }
    // The closing screen: its turn from 1 while it stands, 0 before; whether it stands for a
    // game over; the stages the play cleared; whether the play set the best total of its
    // difficulty.
    bool isEnding() const { return stages.isEnding(); }
    bool isGameOverEnding() const { return stages.isGameOver(); }
    std::int32_t getEndingTurn() const { return stages.getEndingTurn(); }
    std::int32_t getStagesCleared() const { return stages.getStagesCleared(); }
    bool isNewBestTotal() const { return scoring.isNewBestTotal(); }
    std::int32_t getEffectCount() const { return slots.getEffectCount(); }

  private:
    // The next stage loaded: its title, its music, a fresh stock of homing shots.
    void startStage();
    // Count 100 of a stage clear, drawn or not: the stage's last scene closes (the result lists
    // its score) and the stage's score is offered as its best.
    void closeClearedStage();
    // The play has come to its end, the game's last stage cleared or its game over: only such a
    // play offers its total as the best of a whole play, unless it was continued.
    void reachEnd();
    // After a turn of the play: the ships the score earned, then the one a hit cost; the last
    // one lost brings the offer to continue.
    void countShips();
    // A turn while the offer stands: the field stands still.
    void answerContinueOffer();
    void playMusic(const std::string& key);

    PlaySettings settings;
    bool finished = false;
    TurnEvents events;
    WorldSlots slots;
    Scoring scoring;
    StageSequence stages;
    std::unique_ptr<Player> player;
    Collisions collisions;
    std::int32_t gameTurn = 0;
    std::int32_t objectCount = 0;
    ShipStock ships;
    std::optional<ContinueOffer> continueOffer;
    std::int32_t continues = 0;
    // The game turn of the last explosion sound.
    std::int32_t explosionSoundTurn = 0;
};

// The frame timer's slow-down for this many bullets and enemies: 0 (16 ms turns) up to 200,
// 2 (20 ms) up to 500, 1 (24 ms) above.
std::int32_t slowDownShift(std::int32_t objectCount);

// The world made last.
Game& getGame();
