/*
 * Keeps the main loop on schedule by comparing a moving deadline with the clock. Each advance
 * moves the deadline by one turn from its previous value, not from the current time, so small
 * delays do not add up. The turn and drop counts it keeps feed the frame rate.
 */
#include "game/app/fps_timer.h"

#include "common/integer.h"

// Tick counts wrap around: wrapAdd and wrapSub keep the schedule right across the wrap.

FpsTimer::FpsTimer(bool waitEnabled, Clock& clock) : clock(clock), waitEnabled(waitEnabled) {}

void FpsTimer::setFps(std::int32_t fps) {
    targetFps = fps;
    // Whole milliseconds only: 60 gives 16, so turns run at 62.5 per second. fps must not be 0.
    period = 1000 / fps;
}

void FpsTimer::reset() {
    startTicks = deadline = static_cast<std::int32_t>(clock.ticks());
    turnCount = 0;
    frameDrops = 0;
}

void FpsTimer::setSlowDown(std::int32_t shift) {
    slowShift = shift;
}

void FpsTimer::advance() {
    deadline = wrapAdd(deadline, period);
    if (slowShift != 0) {
        deadline = wrapAdd(deadline, period >> slowShift);
    }
    skipDraw = false;
    ++turnCount;
    // The signed difference is negative when late, even if the tick count has wrapped in between.
    const std::int32_t left = wrapSub(deadline, static_cast<std::int32_t>(clock.ticks()));
    if (left < 0) {
        ++frameDrops;
        skipDraw = true;
        // The deadline is not moved up to now, so lateness carries over: 24 ms late with 16 ms
        // turns and instant updates, the next turn is 8 ms late and the one after has 8 ms left.
        return;
    }
    if (waitEnabled) {
        clock.delay(static_cast<std::uint32_t>(left));
    }
}

std::int32_t FpsTimer::getFps() const {
    if (deadline == startTicks) {
        return 0;
    }
    const std::int32_t elapsed = wrapSub(static_cast<std::int32_t>(clock.ticks()), startTicks);
    if (elapsed == 0) {
        return 0;
    }
    // In 64 bits: drawn frames times 1000 passes 2^31 after about ten hours of play.
    const std::int64_t drawn = static_cast<std::int64_t>(turnCount) - frameDrops;
    // For example, 600 turns with 60 drops in 10000 ms give 540 * 1000 / 10000 = 54.
    return static_cast<std::int32_t>(drawn * 1000 / elapsed);
}

bool FpsTimer::isSkipDraw() const {
    return skipDraw;
}

std::int32_t FpsTimer::getTurnCount() const {
    return turnCount;
}

std::int32_t FpsTimer::getSysDrops() const {
    return sysDrops;
}

std::int32_t FpsTimer::getFrameDrops() const {
    return frameDrops;
}

void FpsTimer::pause() {
    pausedAt = static_cast<std::int32_t>(clock.ticks());
}

void FpsTimer::idle() {
    clock.delay(static_cast<std::uint32_t>(period));
}

void FpsTimer::resume() {
    const std::int32_t now = static_cast<std::int32_t>(clock.ticks());
    // Moving the start by the pause's length keeps that time out of getFps; it relies on pause()
    // having set pausedAt.
    startTicks = wrapAdd(startTicks, wrapSub(now, pausedAt));
    // The old deadline lies behind by the whole pause and would cause a run of skipped frames.
    deadline = now;
    skipDraw = false;
}
