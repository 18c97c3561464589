/*
 * Draws five counters from a table, in white, one label and value pair after another down a single
 * column.
 */
#include "game/draw/stats_panel.h"

#include "game/media/font.h"

void drawStatsPanel(const FrameStats& stats) {
    struct Entry {
        const char* label;
        int labelY;
        float labelWidth;
        std::int32_t value;
    };
    const Entry entries[] = {
        {"FPS", 180, 12, stats.fps},
        {"OBJS", 235, 12, stats.objects},
        {"TURNS", 290, 12, stats.turns},
        {"FRM DROPS", 345, 10, stats.frameDrops},
        {"SYS DROPS", 400, 10, stats.sysDrops},
    };
    for (const Entry& entry : entries) {
        drawString(entry.label, 490, entry.labelY, entry.labelWidth, 16, 1, 1, 1);
        // Each value sits 25 units past its label: FPS at 180, its number at 205.
        drawNumber(entry.value, 555, entry.labelY + 25, 12, 16, 1, 1, 1);
    }
}
