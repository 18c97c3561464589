#pragma once

#include <cstdint>
#include <optional>

// The ships of a play that has ships to lose: a hit costs one, and the play's score earns one
// more at each of its fixed steps (extraShipScore). A play that starts with none has no ships
// to lose: it loses and earns nothing.
class ShipStock {
  public:
    // The score of the k-th extra ship, from 0: 1 000 000, 10 000 000, then every 20 000 000
    // (20, 40, 60 million and on). The score grows about tenfold over the late stages, so the
    // first steps come early and the later ones far apart.
    static std::int64_t extraShipScore(std::int32_t k);

    explicit ShipStock(std::int32_t ships);

    bool hasShips() const { return startShips > 0; }
    // The ships left; none in a play without ships to lose.
    std::optional<std::int32_t> getLeft() const;
    // A hit: one ship fewer. True when it was the last.
    bool lose();
    // The play's score now: answers the extra ships earned by the steps it has reached.
    std::int32_t reachScore(std::int32_t score);
    // After a continue: the ships the play started with, and the steps again from the first,
    // for a score that starts again from 0.
    void refill();

  private:
    std::int32_t startShips;
    std::int32_t left;
    // The steps earned so far.
    std::int32_t extraShips = 0;
};
