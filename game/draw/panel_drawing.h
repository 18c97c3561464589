#pragma once

#include <cstdint>
#include <optional>

class Game;

// The world's figures around its objects, drawn at once in the current frame.

// The length of the boss's life bar, 250 units at full life; it fills during the boss's first
// 100 turns. None without a boss, or for a boss announced without life.
std::optional<float> bossBarLength(const Game& game);
// In the playfield's frame: the boss's life along the top and its bonus at the top left.
void drawBossBar(const Game& game);
// The playfield's border.
void drawPlayfieldBorder(const Game& game);
// In the full-screen frame: the fade in and out, the result screen after a clear, the status
// panel at the left.
void drawFade(const Game& game, std::int32_t screenWidth, std::int32_t screenHeight);
void drawResult(const Game& game);
void drawStatus(const Game& game);
// One bar per homing slot, side by side from `left` up from `bottom`: full while its shot flies,
// shrinking while the slot recharges.
void drawHomingSlots(const Game& game, float left, float bottom);
// The closing screen after the last stage or at a game over (its title says which), fading in
// over its first 50 turns: the play's total, the best total of its difficulty (NEW BEST when
// the play set it), the stages cleared, and CONTINUED for a play that went on after a game over.
void drawEnding(const Game& game, std::int32_t screenWidth, std::int32_t screenHeight);
// "PAUSE" over the middle of the playfield, in the full-screen frame: white on a dark band with
// a thin border, so that it reads over any field.
void drawPauseBanner();
