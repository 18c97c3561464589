#pragma once

#include <cstdint>

#include "game/app/clock.h"

// Paces the main loop on an absolute schedule of fixed turn periods. advance() ends a turn:
// it moves the deadline on by one period, sleeps until it when there is time left and, when
// the loop is already late, marks the next frame as not to be drawn so that updates catch up.
//
// Use: reset() when the loop starts; each turn read isSkipDraw() before drawing and call
// advance() at its end. setSlowDown(1) stretches a 16 ms turn to 24 ms, setSlowDown(2) to 20.
class FpsTimer {
  public:
    // A timer on `clock`, which must outlive it; `waitEnabled` false never sleeps (the game's
    // "-w").
    FpsTimer(bool waitEnabled, Clock& clock);
    virtual ~FpsTimer() = default;

    // period = 1000 / fps, rounded toward zero: 60 gives 16 ms.
    virtual void setFps(std::int32_t fps);
    // Starts the schedule and the counters at the current time.
    virtual void reset();
    // Each turn lasts period + (period >> shift) while shift is not 0.
    virtual void setSlowDown(std::int32_t shift);
    virtual void advance();
    // Drawn frames per second since the last reset; 0 before the first turn.
    virtual std::int32_t getFps() const;
    virtual bool isSkipDraw() const;
    virtual std::int32_t getTurnCount() const;
    virtual std::int32_t getSysDrops() const;
    virtual std::int32_t getFrameDrops() const;

    // A pause stops the schedule: pause() when it begins, idle() to sleep one period while it
    // lasts (also with waiting off), resume() when it ends, which starts the schedule again
    // from that moment with the next frame drawn. The paused time counts for no frame rate.
    void pause();
    void idle();
    void resume();

  private:
    Clock& clock;
    std::int32_t startTicks = 0;
    std::int32_t targetFps = 60;
    std::int32_t period = 16;
    std::int32_t deadline = 0;
    bool skipDraw = false;
    std::int32_t turnCount = 0;
    std::int32_t frameDrops = 0;
    std::int32_t sysDrops = 0;  // nothing counts these; the panel shows 0
    bool waitEnabled;
    std::int32_t slowShift = 0;
    std::int32_t pausedAt = 0;
};
