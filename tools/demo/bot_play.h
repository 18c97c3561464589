#pragma once

#include <cstdint>

#include "game/app/recording.h"

class Rc;

// The stage bot's play of the stages in the working directory (data/stage<N>/stage.lua), in
// the world alone, without a window, a sound or a frame timer, recorded the way the game
// records a play: the seed, the play settings of `settings` (which must be the registered
// reader, getRc()), the pad each turn as it is latched before the turn, and a check of the play
// every 62 turns. It plays `turns` turns, or fewer when the stages end first. Nothing is
// written: the world keeps no best score of it.
Recording recordBotPlay(const Rc& settings, std::uint32_t seed, std::uint64_t turns);
