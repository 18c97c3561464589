/*
 * Turns the playfield's objects into coloured shapes on a canvas, reading their state without
 * changing it. Each drawing function first resets the canvas placement, so nothing carries over
 * from the object before, and then moves to the object or uses points already in playfield
 * coordinates. Ordinary shapes go through the shape table, while explosions, homing trails, the
 * ship and its barrier are built here from fans, quads and triangles. Flicker comes from random
 * numbers taken at drawing time, so two drawings of the same state can differ.
 */
#include "game/draw/object_drawing.h"

#include <cmath>
#include <cstdint>
#include <iterator>

#include "common/decimal.h"
#include "common/log.h"
#include "game/playfield/enemy.h"
#include "game/playfield/homing_shot.h"
#include "game/playfield/math_util.h"
#include "game/playfield/player.h"
#include "game/playfield/shape_canvas.h"
#include "game/playfield/shape_code.h"
#include "game/playfield/shape_table.h"
#include "game/playfield/shot_vanish_effect.h"

namespace {

const std::int32_t shipSpinMultipliers[] = {-297, -171, -139, -77, -7, 23, 103, 207, 493, 901};

// The half disc of the aftermath, on the circle table's points from (2, 0) round to (-2, 0).
const float halfDiscX[] = {2.0f, 1.85f, 1.4f, 0.77f, 0, -0.77f, -1.4f, -1.85f, -2.0f};
const float halfDiscY[] = {0, -0.77f, -1.4f, -1.85f, -2.0f, -1.86f, -1.4f, -0.77f, 0};

constexpr int debrisPieces = 3;
constexpr int debrisOutlinePoints = 13;

// The outline of a piece of debris, an ellipse of radii 1 and 1/2 from angle 0.
struct DebrisOutline {
    float x[debrisOutlinePoints];
    float y[debrisOutlinePoints];
};

const DebrisOutline& debrisOutline() {
    // Filled on the first call and shared by every explosion after that.
    static const DebrisOutline outline = [] {
        DebrisOutline points{};
        for (int j = 0; j < debrisOutlinePoints; ++j) {
            const float a = twoPi * static_cast<float>(j) / debrisOutlinePoints;
            // Both axes have radius 1 here, starting from (0, 1); the flattening to half height
            // comes from ry in drawEnemy.
            points.x[j] = std::sin(a);
            points.y[j] = std::cos(a);
        }
        return points;
    }();
    return outline;
}

void spinningSquares(ShapeCanvas& canvas, std::int32_t turn, float h) {
    const ShapeCanvas::Placement start = canvas.getPlacement();
    for (std::int32_t k : shipSpinMultipliers) {
        canvas.rotateZ(spinAngle(turn, k));
        canvas.quad(h, h, h, -h, -h, -h, -h, h);
        // Back to the ship's own placement, or each square's rotation would add to those before
        // it.
        canvas.setPlacement(start);
    }
}

// A point within 5 units of (x, y) on each axis.
void jitter(float& x, float& y) {
    x += drawRandomReal(10) - 5;
    y += drawRandomReal(10) - 5;
}

}  // namespace

void drawShape(ShapeCanvas& canvas, const Charactor& object) {
    const ShapeFacts* shape = findShape(object.getType());
    if (shape == nullptr) {
        logError("unknown type charactor: " + toDecimal(object.getType()));
        return;
    }
    // A known code without a draw function is a shape that shows nothing, so unlike an unknown
    // code it is not logged.
    if (shape->draw == nullptr) {
        return;
    }
    canvas.resetPlacement();
    canvas.translate(object.getX(), object.getY());
    shape->draw(canvas, object);
}

void drawEnemy(ShapeCanvas& canvas, const Enemy& enemy) {
    if (!isExplosionCode(enemy.getType())) {
        drawShape(canvas, enemy);
        return;
    }
    // The debris is made on the explosion's first drawn frame (Game::advanceDrawnMotion).
    const Explode* debris = enemy.getDebris();
    if (debris == nullptr) {
        return;
    }
    // The pieces grow and fade as the countdown falls: at 50 the alpha is 0.5 with radii 5 and 2,
    // at 5 it is 0.05 with radii 50 and 25.
    canvas.setColor(1, 1, 1, static_cast<float>(enemy.getCountdown()) * 0.01f);
    const std::int32_t rx = 55 - enemy.getCountdown();
    const std::int32_t ry = rx >> 1;
    const DebrisOutline& outline = debrisOutline();
    float xs[debrisOutlinePoints];
    float ys[debrisOutlinePoints];
    for (int j = 0; j < debrisOutlinePoints; ++j) {
        xs[j] = static_cast<float>(rx) * outline.x[j];
        ys[j] = static_cast<float>(ry) * outline.y[j];
    }
    for (int i = 0; i < debrisPieces; ++i) {
        canvas.resetPlacement();
        canvas.translate(static_cast<float>(debris->px[i]), static_cast<float>(debris->py[i]));
        canvas.rotateZ(static_cast<float>(debris->angle[i]));
        // The first outline point serves as the fan's hub and the other twelve as its rim; the
        // outline is convex, so this covers it without a centre point.
        canvas.fan(xs[0], ys[0], xs + 1, ys + 1, debrisOutlinePoints - 1, 1);
    }
}

void drawHomingShot(ShapeCanvas& canvas, const HomingShot& shot) {
    const float colors[2][4] = {{1.0f, 0.7f, 0.7f, 0.3f}, {0.7f, 1.0f, 1.0f, 0.2f}};
    const float* trailX = shot.getTrailX();
    const float* trailY = shot.getTrailY();
    canvas.resetPlacement();
    for (const float* color : colors) {
        canvas.setColor(color[0], color[1], color[2], color[3]);
        // Each triangle has its tip at entry i and its base round entry i - 1, so the loop starts
        // at 1 to have an entry before it.
        for (int i = 1; i < HomingShot::trailLength; ++i) {
            float x1 = trailX[i - 1];
            float y1 = trailY[i - 1];
            float x2 = x1;
            float y2 = y1;
            // The two base corners start from the same point and are moved separately; without
            // that the triangle would have no area.
            jitter(x1, y1);
            jitter(x2, y2);
            canvas.triangle(trailX[i], trailY[i], x1, y1, x2, y2);
        }
    }
}

void drawVanishBurst(ShapeCanvas& canvas, const ShotVanishEffect& burst) {
    canvas.resetPlacement();
    canvas.setColor(burst.getColorR(), burst.getColorG(), burst.getColorB(), 0.15f);
    canvas.fan(static_cast<float>(burst.getX()), static_cast<float>(burst.getY()),
               burst.getPointX(), burst.getPointY(), ShotVanishEffect::pointCount, 1);
}

void drawShip(ShapeCanvas& canvas, const Player& player) {
    drawTintedShip(canvas, player, {1, 1, 1, 0.1f}, 0.1f);
}

void drawTintedShip(ShapeCanvas& canvas, const Player& player, const ShipTint& tint,
                    float innerAlpha) {
    canvas.resetPlacement();
    canvas.translate(player.getX(), player.getY());
    const std::int32_t damage = player.getDamageTimer();
    // Only a negative timer means undamaged; 0 already takes the branch below.
    if (damage < 0) {
        canvas.setColor(tint.r, tint.g, tint.b, tint.a);
    } else {
        // A red flicker while damaged.
        const float t = static_cast<float>(damage & 15) * 0.03f;
        // The low four bits make t run from 0 to 0.45 and repeat every 16 counts. At a timer of
        // 31, t is 0.45 and green and blue keep 55% of the tint; at 32 they are back in full. Red
        // is 1 whatever the tint.
        canvas.setColor(1, tint.g * (1 - t), tint.b * (1 - t), tint.a);
    }
    spinningSquares(canvas, player.getTurn(), 8);
    canvas.setColor(0, 0, 0, innerAlpha);
    // The same turn gives these the same angles as the outer squares, so each stays 2 units inside
    // its partner.
    spinningSquares(canvas, player.getTurn(), 6);
}

void drawBarrier(ShapeCanvas& canvas, const Player& player) {
    canvas.resetPlacement();
    canvas.translate(player.getX(), player.getY());
    const float r = player.getBarrierRadius();
    const std::int32_t n = player.getBarrierCount();
    const std::int32_t m = player.getBarrierMinCount();
    // The sign of the count picks the state: positive for a barrier that is up, negative for its
    // aftermath, and 0 for neither, when just the core is drawn.
    if (n > 0) {
        canvas.setColor(0, 0, 0, 0.3f);
        for (int i = 0; i < 3; ++i) {
            // The placement is not restored between passes, so the random turns add up, and they
            // still apply to the core drawn below.
            canvas.rotateZ(static_cast<float>(drawRandomInt(360)));
            canvas.fineFan(0, 0, r);
        }
    } else if (n < 0) {
        // Fades out over the last barrierMinCount counts of the aftermath.
        const float q = n <= -m ? 0.8f : static_cast<float>(n) * -0.8f / static_cast<float>(m);
        canvas.setColor(0, 0, 0, q);
        // The table's radius is 2, so scaling by r makes the half disc 4r wide, the width of the
        // quad below.
        canvas.fan(0, 0, halfDiscX, halfDiscY, static_cast<int>(std::size(halfDiscX)), r);
        const float y = player.getY();
        // The canvas origin is at the ship, so -y is the playfield's top edge and the band reaches
        // from the ship up to it.
        canvas.quad(2 * r, 0, -2 * r, 0, -2 * r, -y, 2 * r, -y);
    }
    // The pulse steps once every ten turns.
    const std::int32_t step = player.getTurn() / 10;
    // Ranges from 0.1 to 0.7 and serves both as the alpha and as the extra half-width of the two
    // crossed diamonds.
    const float p = 0.3f * std::sin(static_cast<float>(step)) + 0.4f;
    canvas.setColor(0.1f, 0, 0, p);
    canvas.quad(0, 10, 1 + p, 0, 0, -10, -1 - p, 0);
    canvas.quad(10, 0, 0, 1 + p, -10, 0, 0, -1 - p);
}
