#pragma once

#include "game/playfield/game.h"

class BulletCores;
class Enemy;
class Player;
class ShapeCanvas;
class Shot;

// The playfield's objects in the player's look, drawn onto a canvas in the playfield's frame.
// Bullets have a light core in a dark rim (and a dark eye when a script of their own drives
// them), enemies a light bracket round their hit box, so the two never look alike; the ship shows
// its hit box while it moves slowly; the laser is one beam.

// A bullet of the four bullet shapes with its rim and core; any other shape as the design
// draws it.
void drawRimmedBullet(ShapeCanvas& canvas, const Shot& bullet, BulletCores& cores);
// An enemy as the design draws it, with corner brackets in a light shade of its colour; an
// exploding one as its debris.
void drawBracketedEnemy(ShapeCanvas& canvas, const Enemy& enemy);
// The ship: the design's ten turning squares, lighter.
void drawLitShip(ShapeCanvas& canvas, const Player& player);
// While the ship moves slowly, its hit box: a white dot as large as it in a dark ring.
void drawHitBox(ShapeCanvas& canvas, const Player& player, float collisionRadius);
// The laser's shots of each volley as one stretch of a beam centred between them, reaching down
// to the volley fired after it (over the gaps of volleys the full slots left out) and, while
// the laser fires, from the newest volley down to the ship; the other shots as the design draws
// them.
void drawPlayerShots(ShapeCanvas& canvas, const Game::PlayerShots& shots, const Player& player);
