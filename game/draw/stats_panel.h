#pragma once

#include <cstdint>

// How the machine keeps up, as the statistics panel at the right shows it.
struct FrameStats {
    std::int32_t fps;
    // Bullets and enemies on the field; -1 for a scene without them.
    std::int32_t objects;
    std::int32_t turns;
    std::int32_t frameDrops;
    std::int32_t sysDrops;
};

// The statistics panel in white, in the full-screen frame the scene's drawing leaves set up:
// FPS, OBJS, TURNS, FRM DROPS and SYS DROPS, each label with its value below it.
void drawStatsPanel(const FrameStats& stats);
