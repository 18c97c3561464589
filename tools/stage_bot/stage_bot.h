#pragma once

#include <array>
#include <cstdint>
#include <vector>

class Game;
class HeldPad;

// A player for tests and for the title's demo that steers the ship through the pad, one turn
// at a time. It reads the positions and velocities of the bullets from the world and follows
// each of its choices (stay, or one of the eight directions, each with the shot held or let
// go, which sets the ship's speed) some turns ahead, along paths that keep moving or stop after a
// few turns, guessing that every bullet flies on straight. Each path costs the bullets it meets
// (the sooner, the more), those it passes close by, and how far it ends from the ship's target
// under the boss or an enemy and from crowds of bullets; the bot takes the cheapest. It keeps
// the shot held unless letting it go is cheaper, releases its homing shots when it has some,
// and raises the barrier when even its best path meets a bullet within two turns.
//
//   HeldPad pad;
//   world.getPlayer().setPad(pad.pad());
//   StageBot bot(world, pad);
//   for (;;) { bot.steer(); world.runTurn(); }
class StageBot {
  public:
    static constexpr int horizon = 40;

    StageBot(Game& world, HeldPad& pad);

    // Sets the pad for the world's next turn.
    void steer();

  private:
    struct Point {
        float x, y;
    };
    struct Path {
        std::int32_t bits;
        bool shoot;
        std::array<Point, horizon + 1> at;  // at[k]: the ship k turns ahead
        float cost;
        std::int32_t
            firstHit;  // the first turn ahead a bullet meets the ship, horizon + 1 for none
    };

    // The ship's place on each turn ahead: the choice for `moves` turns, then standing still.
    Path plan(std::int32_t bits, bool shoot, std::int32_t moves) const;
    // Adds the danger of every bullet to every path.
    void weighBullets(std::vector<Path>& paths) const;
    // Adds the cost of where each path ends up and of what it gives up.
    void weighPlaces(std::vector<Path>& paths) const;
    // Where the ship wants to be: under the boss, else under the nearest enemy it can hit.
    Point target() const;

    Game& world;
    HeldPad& pad;
    float hitRadius;
};
