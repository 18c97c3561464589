/*
 * Forwards time readings and sleeps to SDL through one shared object, created on first use.
 */
#include "game/app/sdl_clock.h"

#include <SDL.h>

SdlClock& SdlClock::instance() {
    static SdlClock clock;
    return clock;
}

std::uint32_t SdlClock::ticks() {
    return SDL_GetTicks();
}

void SdlClock::delay(std::uint32_t milliseconds) {
    SDL_Delay(milliseconds);
}
