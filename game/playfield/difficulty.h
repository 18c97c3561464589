#pragma once

#include <string>

class Rc;

// The difficulty of a play is its rank, what the scripts' getRank() returns: 0.25 easy,
// 0.5 normal (every pattern as the stages have it), 0.75 hard, 1.0 lunatic.
constexpr double defaultRank = 0.5;

// The `rank` setting, a number from 0 to 1: a value outside is warned about and replaced by the
// nearer end, a text that is not a number (or NaN) by defaultRank; defaultRank, without a
// warning, when there is none.
double readRank(const Rc& rc);

// The name that best scores and replays are kept under: "easy", "normal", "hard", "lunatic",
// or "rank" followed by round(rank * 100) for any other rank ("rank60").
std::string difficultyName(double rank);
