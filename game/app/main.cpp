#include "game/app/main.h"

#include <memory>

#include "common/game_log.h"
#include "game/app/scene_game.h"
#include "game/app/vantle.h"

namespace game {

namespace {

// Closes the log when main is left, also by an error, after the application is gone.
struct LogCloser {
    ~LogCloser() { closeLog(); }
};

}  // namespace

int main(const std::vector<std::string>& arguments) {
    openLog();
    LogCloser closer;
    // Declared after the closer, so destroyed before it: "quit" and "quit done" reach the log.
    auto app = std::make_unique<Vantle>();
    try {
        app->init(arguments);
        app->run();
    } catch (const GameEnded&) {
        throw;  // the normal end of a play, no error
    } catch (const std::exception& error) {
        // Logged while the application still stands, so before its "quit" lines.
        logError(error.what());
        throw;
    }
    return 0;
}

}  // namespace game
