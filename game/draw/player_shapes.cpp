#include "game/draw/player_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "game/draw/bullet_colours.h"
#include "game/draw/object_drawing.h"
#include "game/playfield/bullet.h"
#include "game/playfield/enemy.h"
#include "game/playfield/player.h"
#include "game/playfield/shape_canvas.h"
#include "game/playfield/shape_code.h"
#include "game/playfield/shape_table.h"
#include "game/playfield/shot.h"

namespace {

// The rim's darkness and how far it reaches beyond the core, in playfield units.
constexpr float rimAlpha = 0.8f;
constexpr float rimWidth = 2.5f;
// The radius of the eye of a bullet with a script.
constexpr float scriptedEye = 1.4f;

// Half the gap between two volleys of the laser: its shots fly 17 units a turn, a volley every
// other turn.
constexpr float laserStretch = 17;
// Volleys at most this many turns apart are one beam: the full slots leave out a few volleys of
// a long hold.
constexpr std::int32_t laserJoinTurns = 8;

const Rgb black{0, 0, 0};

void setColor(ShapeCanvas& canvas, const Rgb& colour, float alpha) {
    canvas.setColor(colour.r, colour.g, colour.b, alpha);
}

// A six-pointed star of two triangles, points at radius r.
void star(ShapeCanvas& canvas, float r) {
    const float x = 0.866f * r;
    const float y = 0.5f * r;
    canvas.triangle(0, r, x, -y, -x, -y);
    canvas.triangle(0, -r, -x, y, x, y);
}

void rhombus(ShapeCanvas& canvas, float halfLength, float halfWidth) {
    canvas.quad(0, -halfLength, halfWidth, 0, 0, halfLength, -halfWidth, 0);
}

// An arrow head pointing along +y, its tip at `tip`.
void arrow(ShapeCanvas& canvas, float tip, float halfWidth, float back) {
    canvas.triangle(0, tip, halfWidth, back, -halfWidth, back);
}

// Draws the shape twice in its place: first as the dark rim (grown by the rim's width), then as
// the core.
template <typename Shape>
void rimmed(ShapeCanvas& canvas, const Rgb& core, float alpha, Shape shape) {
    const ShapeCanvas::Placement place = canvas.getPlacement();
    setColor(canvas, black, rimAlpha * alpha);
    shape(rimWidth);
    canvas.setPlacement(place);
    setColor(canvas, core, alpha);
    shape(0.0f);
}

// How far the brackets of an enemy shape stand from its centre: about its drawn size.
struct BracketSize {
    std::int32_t code;
    float halfWidth;
    float halfHeight;
};

const BracketSize bracketSizes[] = {
    {ShapeDiamond, 14, 14},      {ShapeBar, 62, 22},    {ShapeBigSquares, 34, 34},
    {ShapeSmallSquares, 12, 12}, {ShapePetals, 26, 26},
};

// An axis-aligned bar from (x1, y1) to (x2, y2).
void bar(ShapeCanvas& canvas, float x1, float y1, float x2, float y2) {
    canvas.quad(x1, y1, x2, y1, x2, y2, x1, y2);
}

// The four corners of a box, each an L of two bars 1.5 units thick.
void brackets(ShapeCanvas& canvas, float w, float h) {
    const float arm = std::min(w, h) * 0.45f;
    const float t = 1.5f;
    for (const float sx : {-1.0f, 1.0f}) {
        for (const float sy : {-1.0f, 1.0f}) {
            bar(canvas, sx * w, sy * h, sx * (w - arm), sy * (h - t));
            bar(canvas, sx * w, sy * (h - t), sx * (w - t), sy * (h - arm));
        }
    }
}

}  // namespace

void drawRimmedBullet(ShapeCanvas& canvas, const Shot& bullet, BulletCores& cores) {
    const std::int32_t code = bullet.getType();
    if (code != ShapeDart && code != ShapeDiamond && code != ShapeTriangles && code != ShapeDot) {
        drawShape(canvas, bullet);
        return;
    }
    const Rgb& core = cores.of({bullet.getColorR(), bullet.getColorG(), bullet.getColorB()});
    const float alpha = bullet.getAlpha();
    canvas.resetPlacement();
    canvas.translate(bullet.getX(), bullet.getY());
    switch (code) {
        case ShapeDart:
            canvas.rotateZ(-toDegrees(bullet.getDirection()));
            rimmed(canvas, core, alpha,
                   [&](float grow) { arrow(canvas, 9 + grow * 1.4f, 4 + grow, -6 - grow); });
            break;
        case ShapeDiamond:
            canvas.rotateZ(spinAngle(bullet.getTurn(), 3));
            rimmed(canvas, core, alpha, [&](float grow) { rhombus(canvas, 8 + grow, 5 + grow); });
            break;
        case ShapeTriangles:
            canvas.rotateZ(spinAngle(bullet.getTurn(), 2));
            rimmed(canvas, core, alpha, [&](float grow) { star(canvas, 6.5f + grow * 1.6f); });
            break;
        default:
            // fineFan(0, 0, s) is a disc of radius 2 s.
            rimmed(canvas, core, alpha,
                   [&](float grow) { canvas.fineFan(0, 0, (3.5f + grow) / 2); });
            break;
    }
    // A bullet with a script of its own may turn, brake or split: a dark eye at its middle
    // tells it from a plain shot of the same shape and colour, which only flies straight.
    if (dynamic_cast<const Bullet*>(&bullet) != nullptr) {
        canvas.resetPlacement();
        canvas.translate(bullet.getX(), bullet.getY());
        setColor(canvas, black, rimAlpha * alpha);
        canvas.fineFan(0, 0, scriptedEye / 2);
    }
}

void drawBracketedEnemy(ShapeCanvas& canvas, const Enemy& enemy) {
    drawEnemy(canvas, enemy);
    const auto* const size =
        std::find_if(std::begin(bracketSizes), std::end(bracketSizes),
                     [&](const BracketSize& each) { return each.code == enemy.getType(); });
    if (size == std::end(bracketSizes)) {
        return;
    }
    // Half way from its own colour to white.
    canvas.setColor(0.5f + 0.5f * enemy.getColorR(), 0.5f + 0.5f * enemy.getColorG(),
                    0.5f + 0.5f * enemy.getColorB(), 0.9f);
    canvas.resetPlacement();
    canvas.translate(enemy.getX(), enemy.getY());
    brackets(canvas, size->halfWidth, size->halfHeight);
}

void drawLitShip(ShapeCanvas& canvas, const Player& player) {
    drawTintedShip(canvas, player, {0.6f, 0.9f, 1.0f, 0.25f}, 0.3f);
}

void drawHitBox(ShapeCanvas& canvas, const Player& player, float collisionRadius) {
    if (!player.isMovingSlowly()) {
        return;
    }
    canvas.resetPlacement();
    canvas.translate(player.getX(), player.getY());
    const float dot = std::max(collisionRadius, 1.5f);
    canvas.setColor(0, 0, 0, 0.9f);
    canvas.fineFan(0, 0, (dot + 3) / 2);
    canvas.setColor(1, 1, 1, 1);
    canvas.fineFan(0, 0, dot / 2);
}

void drawPlayerShots(ShapeCanvas& canvas, const Game::PlayerShots& shots, const Player& player) {
    // A volley's shots leave together, so they share their turn count.
    struct Volley {
        std::int32_t turn;
        float left;
        float right;
        float y;
    };
    std::array<Volley, Game::playerShotSlots> volleys{};
    std::size_t count = 0;
    for (const auto& shot : shots) {
        if (!shot) {
            continue;
        }
        if (shot->getType() != ShapeLaser) {
            drawShape(canvas, *shot);
            continue;
        }
        const float x = shot->getX();
        const float y = shot->getY();
        auto* volley = std::find_if(volleys.begin(), volleys.begin() + count, [&](const Volley& v) {
            return v.turn == shot->getTurn() && std::fabs(v.y - y) < laserStretch;
        });
        if (volley == volleys.begin() + count) {
            *volley = {shot->getTurn(), x, x, y};
            ++count;
        }
        volley->left = std::min(volley->left, x);
        volley->right = std::max(volley->right, x);
        volley->y = std::min(volley->y, y);
    }
    // From the top of the field down.
    std::sort(volleys.begin(), volleys.begin() + count,
              [](const Volley& a, const Volley& b) { return a.y < b.y; });
    canvas.resetPlacement();
    for (std::size_t i = 0; i < count; ++i) {
        const Volley& v = volleys[i];
        const float top = v.y - laserStretch;
        float bottom = v.y + laserStretch;
        if (i + 1 < count && v.turn - volleys[i + 1].turn <= laserJoinTurns) {
            bottom = std::max(bottom, volleys[i + 1].y - laserStretch);
        } else if (i + 1 == count && player.isFiringLaser()) {
            bottom = std::max(bottom, player.getY());
        }
        const float centre = (v.left + v.right) / 2;
        const auto band = [&](float half) {
            canvas.quad(centre - half, top, centre + half, top, centre + half, bottom,
                        centre - half, bottom);
        };
        // A soft glow round a white core, narrower than the volley: it leaves the bullets on
        // either side of the beam in sight.
        canvas.setColor(0.45f, 0.75f, 1.0f, 0.12f);
        band(14);
        canvas.setColor(0.7f, 0.9f, 1.0f, 0.25f);
        band(7);
        canvas.setColor(1, 1, 1, 0.85f);
        band(2.5f);
    }
}
