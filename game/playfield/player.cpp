/*
 * Turns the pad's state into the ship's motion, shots and barrier, one move() call a turn. The
 * length of the shot button's hold decides the speed and the weapon, so move() counts it before it
 * steers. The ship then moves and is clamped, and shots leave from the new position. The barrier
 * comes last: its count is above 0 while it is up and below 0 in the aftermath, and a barrier
 * raised this turn silences the guns from the next.
 */
#include "game/playfield/player.h"

#include <cmath>
#include <limits>
#include <memory>

#include "common/log.h"
#include "game/input/pad_input.h"
#include "game/playfield/game.h"
#include "game/playfield/homing_shot.h"
#include "game/playfield/math_util.h"
#include "game/playfield/shape_code.h"
#include "game/playfield/shot.h"

namespace {

constexpr float sqrt2 = 1.4142135f;

// A hold longer than this fires the laser on its odd turns; the first turns of a hold each
// arm the tap timer, whose odd values fire the normal shot after a short press.
constexpr std::int32_t laserHold = 24;
constexpr std::int32_t tapTurns = 8;
// The shot button held longer than this slows the ship.
constexpr std::int32_t slowHold = 7;

constexpr std::int32_t volley = 6;
constexpr std::int32_t barrierHoldCost = 2;
constexpr std::int32_t homingSpeed = 7;

// The heading of each pad direction number (1 UP, clockwise); 0, no direction, has none.
const float headings[] = {
    std::numeric_limits<float>::quiet_NaN(), static_cast<float>(piDouble),
    static_cast<float>(3 * piDouble / 4),    static_cast<float>(piDouble / 2),
    static_cast<float>(piDouble / 4),        0.0f,
    static_cast<float>(-piDouble / 4),       static_cast<float>(-piDouble / 2),
    static_cast<float>(-3 * piDouble / 4)};

}  // namespace

// size must stay declared before maxX and maxY in the class: members are initialised in that
// order, and both subtract it.
Player::Player(Game& game, PadInput& pad, const PlaySettings& settings)
    : game(game),
      pad(&pad),
      normalSpeed(settings.playerSpeed),
      slowSpeed(settings.playerSpeed2),
      size(settings.playerSize),
      // Both are at least 0, so the differences stay in range.
      maxX(settings.gameWidth - size),
      maxY(settings.gameHeight - size),
      barrierMinCount(settings.playerBarrierMinCnt) {
    x = settings.playerX;
    y = settings.playerY;
    type = ShapeShip;
}

void Player::move() {
    ++turn;
    // Not stopped at 0, since isDamaged() and damage() test only the sign.
    --damageTimer;
    --tapTimer;

    if (pad->isPressed(ShotButton)) {
        ++holdCount;
        // A press of one turn leaves the timer at 8; after the release it passes 7, 5, 3 and 1,
        // which fire four more volleys. It is last armed at hold 23 and reaches 0 at hold 31, so a
        // longer hold has no such tail.
        if (holdCount < laserHold) {
            tapTimer = tapTurns;
        }
    } else {
        holdCount = 0;
    }

    const Axis axis = pad->getAxis();
    const float s = steer(axis.getBits());
    x += speedX;
    y += speedY;
    clampToPlayfield();

    if (fireWait > 0) {
        --fireWait;
    } else {
        fire();
    }
    updateBarrier();

    // With direction number 0 the heading becomes NaN, not the last one flown.
    direction = headings[axis.getDirectionNumber()];
    speed = s;
}

bool Player::isMovingSlowly() const {
    return holdCount > slowHold;
}

bool Player::isFiringLaser() const {
    return holdCount > laserHold && barrierCount == 0;
}

float Player::steer(std::int32_t directionBits) {
    const float s = isMovingSlowly() ? slowSpeed : normalSpeed;
    // Keeps a diagonal as fast as a straight line: at speed 5 each axis gets about 3.54.
    const float diagonal = s / sqrt2;
    speedX = 0;
    speedY = 0;
    switch (directionBits) {
        case Axis::up:
            speedY = -s;
            break;
        case Axis::right:
            speedX = s;
            break;
        case Axis::down:
            speedY = s;
            break;
        case Axis::left:
            speedX = -s;
            break;
        case Axis::upRight:
            speedX = diagonal;
            speedY = -diagonal;
            break;
        case Axis::downRight:
            speedX = diagonal;
            speedY = diagonal;
            break;
        case Axis::downLeft:
            speedX = -diagonal;
            speedY = diagonal;
            break;
        case Axis::upLeft:
            speedX = -diagonal;
            speedY = -diagonal;
            break;
        default:
            // No direction, or a contradiction such as up and down together.
            break;
    }
    return s;
}

void Player::clampToPlayfield() {
    const float low = static_cast<float>(size);
    if (low > x) {
        x = low;
    } else if (x > static_cast<float>(maxX)) {
        x = static_cast<float>(maxX);
    }
    if (low > y) {
        y = low;
    } else if (y > static_cast<float>(maxY)) {
        y = static_cast<float>(maxY);
    }
}

void Player::fire() {
    // The aftermath, a count below 0, holds fire too, homing shots included.
    if (barrierCount != 0) {
        return;
    }
    if (pad->isPressed(HomingButton)) {
        releaseHomingShots();
    }
    const bool odd = holdCount % 2 == 1;
    if (odd && holdCount > laserHold) {
        fireLaser();
    } else if (odd || (holdCount == 0 && tapTimer > 0 && tapTimer % 2 == 1)) {
        fireNormalShot();
    }
}

// Asks for all six places before the first shot is added, so a volley is whole or absent. Each
// caller must add no more than six; the laser adds four, then two.
bool Player::startVolley(SoundEffect sound) {
    if (!game.canAddPlayerShots(volley)) {
        return false;
    }
    game.cueSound(sound);
    return true;
}

void Player::addShots(std::initializer_list<VolleyShot> shots, float speedY, std::int32_t type) {
    for (const VolleyShot& shot : shots) {
        game.addPlayerShot(
            std::make_unique<Shot>(x + shot.dx, y + shot.dy, shot.speedX, speedY, type));
    }
}

void Player::fireLaser() {
    if (!startVolley(SePlayerLaser)) {
        return;
    }
    addShots({{25, 5, 0}, {-25, 5, 0}, {15, 2, 0}, {-15, 2, 0}}, -17, ShapeLaser);
    // The inner pair swaps its order every other laser turn.
    const float first = (holdCount & 2) != 0 ? 10.0f : -10.0f;
    addShots({{first, 0, 0}, {-first, 0, 0}}, -17, ShapeLaser);
}

void Player::fireNormalShot() {
    if (!startVolley(SePlayerShot)) {
        return;
    }
    addShots({{15, 0, 0}, {-15, 0, 0}, {13, 0, 3}, {-13, 0, -3}, {11, 0, 5}, {-11, 0, -5}}, -10,
             ShapeNormalShot);
}

void Player::releaseHomingShots() {
    bool released = false;
    // The stock shrinks as shots leave, so a turn releases half of it, rounded up.
    for (std::int32_t i = 0; i < rokCount; ++i) {
        // Fans out from the middle: i of 0 to 4 gives k of 0, 1, 1, 2, 2, and odd i is mirrored.
        // Heading 0 points down the screen, so the shots leave at 0, -22.5, 22.5, -45 and 45
        // degrees; in a laser hold they start from 180, straight up, in steps of about 8.2.
        const std::int32_t k = (i + 1) / 2;
        // Worked out in double precision before the heading is stored as a float.
        double heading = holdCount > laserHold ? piDouble - k * piDouble / 22 : k * piDouble / 8;
        if (i % 2 == 1) {
            heading = -heading;
        }
        const float a = static_cast<float>(heading);
        const float v = static_cast<float>(homingSpeed * std::sin(heading));
        const float w = static_cast<float>(homingSpeed * std::cos(a));
        // Only an accepted shot leaves the stock; the first refusal ends the loop and keeps the
        // rest.
        if (!game.addHomingShot(std::make_unique<HomingShot>(
                x + v, y, v, w, a, static_cast<float>(homingSpeed), ShapeHomingShot, game))) {
            break;
        }
        --rokCount;
        released = true;
    }
    if (released) {
        game.cueSound(SePlayerRok);
    }
}

void Player::updateBarrier() {
    const std::int32_t n = barrierCount;
    const std::int32_t m = barrierMinCount;
    // Once up, the barrier stays until its count reaches barrierMinCount, whatever the button or
    // the energy says. Raising it takes 250, or all that is left if less; turns up to the minimum
    // are free and each later one takes 2.
    if ((pad->isPressed(BarrierButton) && barrierEnergy > 0) || (0 < n && n < m)) {
        if (n == 0) {
            game.cueSound(SePlayerBarrier);
            barrierEnergy -= barrierRaiseCost;
        } else if (n > m) {
            barrierEnergy -= barrierHoldCost;
        }
        if (barrierEnergy < 0) {
            barrierEnergy = 0;
        }
        ++barrierCount;
    } else if (n > 0) {
        game.cueSound(SePlayerBarrierAtack);
        // With a minimum of 40, a barrier dropped at 60 becomes -100 and, with the button
        // released, climbs by 2 a turn, this one included, to 0 in 50 turns.
        barrierCount = -n - m;
    }
    if (barrierCount < 0) {
        barrierCount += 2;
        if (barrierCount > 0) {
            barrierCount = 0;
        }
    }
}

void Player::damage() {
    // The timer starts at 0, which counts as damaged, so a new ship ignores hits until its first
    // move().
    if (damageTimer >= 0) {
        return;
    }
    logInfo("damaged.");
    damageTimer = damageTurns;
}

void Player::addRok() {
    if (rokCount < maxRokCount) {
        ++rokCount;
    }
}

float Player::getBarrierRadius() const {
    const std::int32_t n = barrierCount;
    const std::int32_t m = barrierMinCount;
    if (n > 0) {
        return 0.1f * static_cast<float>(n) + 30;
    }
    // Adding m undoes the offset from updateBarrier(), so the aftermath starts near the barrier's
    // last size: with m of 40, a radius of 36 at count 60 is followed by -35.8 at -98. It shrinks
    // to -30 at -40 and stays there until the count is 0.
    if (n < -m) {
        return 0.1f * static_cast<float>(n + m) - 30;
    }
    if (n < 0) {
        return -30;
    }
    return 0;
}
