#pragma once

class Charactor;
class Enemy;
class HomingShot;
class Player;
class ShapeCanvas;
class ShotVanishEffect;

// The playfield's objects drawn onto a canvas in the playfield's frame, each at its place.

// The row of the object's shape code; a code without a row is logged.
void drawShape(ShapeCanvas& canvas, const Charactor& object);
// An exploding enemy as its debris (once it has some), any other as its shape.
void drawEnemy(ShapeCanvas& canvas, const Enemy& enemy);
// Two flickering passes over the trail in storage order; entries 0 and 31 are never joined.
void drawHomingShot(ShapeCanvas& canvas, const HomingShot& shot);
void drawVanishBurst(ShapeCanvas& canvas, const ShotVanishEffect& burst);
// The ship: ten squares turned at their own rates, red-tinged while damaged.
void drawShip(ShapeCanvas& canvas, const Player& player);
// The same in a colour of its own, over black inner squares of their own alpha.
struct ShipTint {
    float r;
    float g;
    float b;
    float a;
};
void drawTintedShip(ShapeCanvas& canvas, const Player& player, const ShipTint& tint,
                    float innerAlpha);
// The barrier or its aftermath, and the pulsing core over the ship.
void drawBarrier(ShapeCanvas& canvas, const Player& player);
