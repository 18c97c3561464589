// Full frames of a crowded field drawn by the vertex arrays and by the reference drawing (one
// glBegin/glEnd per primitive, a matrix per object), side by side on an X server of its own with
// whatever OpenGL it offers (Mesa's llvmpipe under Xvfb). Each frame is drawn and swapped.
// Prints, after the table, the frames per second of each and their ratio.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/draw/world_drawer.h"
#include "game/playfield/game.h"
#include "tests/bench/fastest_runs.h"
#include "tests/draw/full_field.h"
#include "tests/draw/reference_drawing.h"
#include "tests/support/test_game.h"
#include "tests/support/test_world.h"
#include "tests/support/xvfb_server.h"

namespace {

Game* world = nullptr;

template <typename Drawer>
void drawFrames(benchmark::State& state) {
    Drawer drawer;
    for (auto _ : state) {
        drawer.draw(*world);
        SDL_GL_SwapBuffers();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DrawReference(benchmark::State& state) {
    drawFrames<ReferenceDrawer>(state);
}

void BM_DrawArrays(benchmark::State& state) {
    drawFrames<WorldDrawer>(state);
}

// Wall time: the X server and the rasteriser's threads work outside this process's CPU time.
void configure(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(1.0)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", fastest);
}

BENCHMARK(BM_DrawReference)->Apply(configure);
BENCHMARK(BM_DrawArrays)->Apply(configure);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const XvfbServer server;
    ::setenv("DISPLAY", server.display().c_str(), 1);
    {
        const TestGame application({{"data/stage1/stage.lua", fullFieldStage}}, {},
                                   TestGame::Video::Window);
        TestWorld field;
        for (int turn = 0; turn < 60; ++turn) {  // past the fade-in
            field.runTurn();
        }
        fillField(field);
        world = &field;
        FastestRunsReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        world = nullptr;
        const auto& times = reporter.perIteration;
        if (times.count("BM_DrawReference") != 0 && times.count("BM_DrawArrays") != 0) {
            const double reference = times.at("BM_DrawReference");
            const double arrays = times.at("BM_DrawArrays");
            std::cout << "frames per second (fastest runs): reference " << 1000 / reference
                      << ", vertex arrays " << 1000 / arrays << '\n'
                      << "vertex arrays / reference = " << reference / arrays << '\n'
                      << "goal: at least 2.0\n";
        }
    }
    benchmark::Shutdown();
    return 0;
}
