#pragma once

#include <cstdint>
#include <vector>

#include "game/app/clock.h"

// A clock the test moves itself: time stands still but for the test's own steps and the
// sleeps asked of it, which it records.
class FakeClock : public Clock {
  public:
    explicit FakeClock(std::uint32_t start = 1000) : now(start) {}
    std::uint32_t ticks() override { return now; }
    void delay(std::uint32_t milliseconds) override {
        sleeps.push_back(milliseconds);
        now += milliseconds;
    }

    std::uint32_t now;
    std::vector<std::uint32_t> sleeps;
};
