// record_demo CONTENT OUTPUT: records the title's demo, the stage bot's play of the first
// 50 seconds of stage 1 at NORMAL with the shipped settings, from the game content in the
// folder CONTENT (its data/), into the replay file OUTPUT. The build runs it whenever a stage,
// the stage kit, the shipped settings, the bot or the world changes, so that the demo always
// matches the stages it replays on.
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "common/game_rc.h"
#include "common/registered.h"
#include "game/media/sound.h"
#include "tools/demo/bot_play.h"

namespace {

// 50 checks of 62 turns of 16 ms: 49.6 seconds.
constexpr std::uint64_t demoTurns = 50 * Recording::checkInterval;
// Every build records the same demo.
constexpr std::uint32_t demoSeed = 20260101;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: record_demo CONTENT OUTPUT\n";
        return 2;
    }
    const std::filesystem::path output = std::filesystem::absolute(argv[2]);
    try {
        std::filesystem::current_path(argv[1]);
        Rc settings;
        settings.loadFile("data/vantle.rc");
        settings.set("stage", "1");
        settings.set("rank", "0.5");
        settings.set("noSound", "1");
        Registered<Rc>::set(settings);
        const Sound silent;
        const Recording demo = recordBotPlay(settings, demoSeed, demoTurns);
        if (demo.turnCount() < demoTurns) {
            throw std::runtime_error("the stages ended before the demo's length");
        }
        const std::filesystem::path temporary = output.string() + ".partial";
        std::filesystem::create_directories(output.parent_path());
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out << demo.toText();
            if (!(out.flush())) {
                throw std::runtime_error("cannot write " + temporary.string());
            }
        }
        std::filesystem::rename(temporary, output);
        Registered<Rc>::clear(settings);
    } catch (const std::exception& error) {
        std::cerr << "record_demo: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
