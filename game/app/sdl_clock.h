#pragma once

#include <cstdint>

#include "game/app/clock.h"

// SDL_GetTicks and SDL_Delay.
class SdlClock : public Clock {
  public:
    // The one clock the game runs on.
    static SdlClock& instance();

    std::uint32_t ticks() override;
    void delay(std::uint32_t milliseconds) override;
};
