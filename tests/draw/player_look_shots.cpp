// player_look_shots STAGE FOLDER [WIDTH HEIGHT SCALE]: the stage bot plays shipped stage STAGE
// in-process, drawn in the player's look into a real window on $DISPLAY (WIDTH by HEIGHT, the
// picture at SCALE: 1 to 4 or fit; 640 480 1 when left out), and keeps pictures of the play in
// FOLDER as PPM files: stage<N>_title (the stage's title), stage<N>_densest (the frame with the
// most bullets and enemies), stage<N>_boss (the boss in its 200th turn) and stage<N>_result.
// Not a test: the pictures are for looking at (and for the README's screenshots).
#include <stdlib.h>

#include <iostream>
#include <map>
#include <optional>
#include <string>

#include "common/decimal.h"
#include "game/draw/player_look_drawer.h"
#include "game/draw/window_fit.h"
#include "game/playfield/enemy.h"
#include "game/playfield/game.h"
#include "game/playfield/player.h"
#include "tests/stages/shipped_stages.h"
#include "tests/support/game_directory.h"
#include "tests/support/screen_image.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_game.h"
#include "tests/support/test_world.h"
#include "tools/stage_bot/held_pad.h"
#include "tools/stage_bot/stage_bot.h"

namespace {

struct Options {
    int stage = 1;
    std::string folder;
    int width = 640;
    int height = 480;
    WindowScale scale{1};
};

std::optional<Options> parse(int argc, char** argv) {
    if (argc != 3 && argc != 6) {
        return std::nullopt;
    }
    Options options;
    options.stage = std::atoi(argv[1]);
    options.folder = argv[2];
    if (argc == 6) {
        options.width = std::atoi(argv[3]);
        options.height = std::atoi(argv[4]);
        const std::optional<WindowScale> scale = WindowScale::parse(argv[5]);
        if (!scale) {
            return std::nullopt;
        }
        options.scale = *scale;
    }
    return options;
}

void play(const Options& options) {
    const std::string stage = toDecimal(options.stage);
    const std::string background = "data/stage" + stage + "/background.bmp";
    TestGame game(
        {{stagePath(options.stage), GameDirectory::repositoryFile(stagePath(options.stage))},
         {stageKitPath, GameDirectory::repositoryFile(stageKitPath)},
         {background, TempDir::read(VANTLE_GAME_FOLDER "/" + background)}},
        {{"stage", stage},
         {"screenWidth", toDecimal(options.width)},
         {"screenHeight", toDecimal(options.height)}},
        TestGame::Video::Window);
    const WindowFit fit(options.width, options.height, options.scale);
    TestWorld world;
    PlayerLookDrawer drawer(fit);
    HeldPad pad;
    world.getPlayer().setPad(pad.pad());
    StageBot bot(world, pad);
    const std::string prefix = options.folder + "/stage" + stage + "_";
    auto keep = [&](const std::string& name) {
        drawer.draw(world);
        ScreenImage::fromBackBuffer(options.width, options.height).save(prefix + name + ".ppm");
    };
    std::int32_t most = 0;
    bool bossKept = false;
    for (int turn = 0;; ++turn) {
        bot.steer();
        if (world.runTurn().hasQuit()) {
            return;
        }
        world.advanceDrawnMotion();
        if (turn == 30) {
            keep("title");
        }
        if (turn > 200 && world.getObjectCount() > most) {
            most = world.getObjectCount();
            keep("densest");
        }
        const Enemy* boss = world.getBoss();
        if (!bossKept && boss != nullptr && boss->getTurn() == 200) {
            bossKept = true;
            keep("boss");
        }
        if (world.getClearCountdown() == 150) {
            keep("result");
            std::cout << "stage " << stage << ": most objects " << most << "\n";
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::cerr << "usage: player_look_shots STAGE FOLDER [WIDTH HEIGHT 1|2|3|4|fit]\n";
        return 2;
    }
    play(*options);
    return 0;
}
