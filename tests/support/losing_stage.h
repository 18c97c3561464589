#pragma once

// A stage that puts a still bullet on the ship every turn and never ends: a play with ships to
// lose loses one each time the ship's damage time is over (every 181 turns, about 3 seconds),
// so three ships are gone in under 10 seconds of play and GAME OVER follows. For tests of the
// ships and of CONTINUE?, in-process or with the real program (as its data/stage1/stage.lua).
constexpr const char* shipLosingStage =
    "function top()\n"
    "  while true do\n"
    "    blClear(); blType(4); blAbs(); blOffset(getPlayerX(), getPlayerY()); fire(0, 0)\n"
    "    coroutine.yield()\n"
    "  end\n"
    "end\n";
