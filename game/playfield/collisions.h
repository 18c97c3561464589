#pragma once

#include <cstdint>

class Player;
class Score;
class Shot;
class StageSequence;
class TurnEvents;
class WorldSlots;
struct PlaySettings;

// The passes of a turn that move the objects on the field and test them: the bullets and the
// enemies against the ship (graze, absorb, barrier, aftermath, hit), then the ship's shots
// against the enemies. Each object moves (its script runs) and is tested before the next one
// moves. That order is what a play and its recording follow: a test can draw from the play's
// random numbers (a vanish burst), run a script (an enemy's _quit) or change what the next
// object's script reads (a life, a position, the effect ring), so moving everything first
// and testing it afterwards would change plays.
class Collisions {
  public:
    Collisions(WorldSlots& slots, Player& player, Score& score, TurnEvents& events,
               const StageSequence& stages, const PlaySettings& settings);

    // Every bullet (unless the ship is in its damage time: then they all vanish unmoved) and
    // every enemy, in slot order; answers how many were moved.
    std::int32_t moveScripted();
    // The homing chain counted, then every player shot and every homing shot.
    void movePlayerShots();
    // One player shot against the enemies; a null slot is skipped.
    void moveShot(Shot* shot);
    // Whether a hit has started the ship's damage time since the last call.
    bool takeShipHit();

  private:
    // A bullet or an enemy that has just moved, against the ship at (px, py) with its barrier
    // radius (0 none, above 0 the barrier, below 0 the aftermath).
    void testAgainstPlayer(Shot& object, bool isEnemy, float px, float py, float barrier);
    // A player shot that has just moved, against the first solid enemy it hits.
    void testAgainstEnemies(Shot& shot);

    WorldSlots& slots;
    Player& player;
    Score& score;
    TurnEvents& events;
    const StageSequence& stages;
    const PlaySettings& settings;
    float playerCollSize2;
    float playerCounterSize2;
    bool shipHit = false;
};
