#pragma once

class Game;

// The stage file a full field's enemies run: one empty function `e` (and `top`).
extern const char* const fullFieldStage;

// Fills the world's slots as a crowded frame shows them: 3000 bullets of the four bullet shapes
// in many colours (some fading), 200 enemies of every enemy shape (some exploding), the player's
// shots and laser, the 15 homing shots with their trails, vanish bursts and texts, at turns and
// places spread by a fixed sequence. The world must run fullFieldStage as data/stage1/stage.lua.
void fillField(Game& world);
