#pragma once

#include <cstdint>
#include <string>

class Game;
class StringEffect;

// The player's look's figures and titles, drawn at once (the cell font and plain rectangles).

// A name as the font shows it: letters in upper case.
std::string shownName(const std::string& name);
// Barriers the energy left can still raise, each costing a quarter of the full reserve (the
// last one may be short).
std::int32_t barriersReady(std::int32_t energy);

// In the full-screen frame: at the left the score and the best, the ships left (in a play that
// has them), the barrier gauge with the barriers ready, the homing stock and slots, the
// multiplier; at the right the stage's number and name and the difficulty.
void drawPlayerPanel(const Game& game);
// In the playfield frame: the boss's life along the top with its name over it at the left and
// its bonus at the right.
void drawNamedBossBar(const Game& game);
// True for the world's announcement of the stage or of a scene (shown for its time at one place
// of the field): the player's look draws it as a title of its own.
bool isAnnouncement(const StringEffect& effect);
// In the full-screen frame, over the middle of the playfield: the announcement as a title,
// large. The stage's: "STAGE 3" and its name underneath.
void drawTitle(const StringEffect& announcement, const Game& game);
// In the full-screen frame, after a clear: the stage's number and name, its own score and the
// play's total apart, each scene's score by the number it was announced with, the stage's
// best.
void drawPlayerResult(const Game& game);
// In the full-screen frame, while the last ship's loss stands: the playfield dimmed under
// "GAME OVER", and then under "CONTINUE?" with the seconds left and YES and NO, the chosen one
// lit on a band.
void drawContinueOffer(const Game& game);
