#pragma once

#include <cstdint>

// The time source of the frame timer: milliseconds and sleeps. The game uses SDL's clock
// (SdlClock); tests hand the timer a clock they move themselves.
class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start; wraps around after 2^32.
    virtual std::uint32_t ticks() = 0;
    virtual void delay(std::uint32_t milliseconds) = 0;
};
