/*
 * Counts the ships of a play. A hit takes one away, and the score adds them through a row of steps
 * that extraShips indexes, so a step pays once until refill sets the index back to 0.
 */
#include "game/playfield/ship_stock.h"

namespace {

constexpr std::int64_t firstStep = 1000000;
constexpr std::int64_t secondStep = 10000000;
constexpr std::int64_t laterSteps = 20000000;

}  // namespace

std::int64_t ShipStock::extraShipScore(std::int32_t k) {
    if (k == 0) {
        return firstStep;
    }
    if (k == 1) {
        return secondStep;
    }
    return laterSteps * (k - 1);
}

ShipStock::ShipStock(std::int32_t ships) : startShips(ships), left(ships) {}

std::optional<std::int32_t> ShipStock::getLeft() const {
    if (!hasShips()) {
        return std::nullopt;
    }
    return left;
}

bool ShipStock::lose() {
    if (!hasShips() || left == 0) {
        return false;
    }
    left -= 1;
    return left == 0;
}

std::int32_t ShipStock::reachScore(std::int32_t score) {
    if (!hasShips()) {
        return 0;
    }
    std::int32_t earned = 0;
    // One call can pass several steps: a first score of 20 000 000 earns three ships.
    while (score >= extraShipScore(extraShips)) {
        extraShips += 1;
        earned += 1;
    }
    left += earned;
    return earned;
}

void ShipStock::refill() {
    left = startShips;
    extraShips = 0;
}
