#pragma once

#include "common/game_rc.h"
#include "game/input/latched_pad.h"
#include "game/playfield/game.h"
#include "game/playfield/play_settings.h"

// The pad of a TestWorld's ship, made before the world that reads it.
struct TestWorldPad {
    LatchedPad idlePad;
};

// A world made as a play makes it, in a running TestGame: with the play settings of its
// resource files (read now) or the given ones, keeping best scores, and with a ship that reads
// a pad nothing presses until the test gives it one of its own (getPlayer().setPad).
//
//   TestGame game({{"data/stage1/stage.lua", "function top() coroutine.yield() end"}});
//   TestWorld world;
//   world.runTurn();
class TestWorld : private TestWorldPad, public Game {
  public:
    TestWorld() : TestWorld(readPlaySettings(getRc())) {}
    explicit TestWorld(const PlaySettings& settings) : Game(idlePad, settings, false) {}
};
