// The rank of a play, read as its world is made from the settings or from a replay: a number
// from 0 to 1, what the scripts' getRank() returns; a value outside is warned about and played at
// the nearer end, one that is no number at 0.5.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/app/play_session.h"
#include "game/app/scene_game.h"
#include "game/app/vantle.h"
#include "game/playfield/game.h"
#include "tests/support/test_game.h"

namespace {

// The game's start-up with this rank in save/vantle.rc or, replayed, in a replay whose settings'
// own rank (0.25) differs from every case's.
std::unique_ptr<TestGame> startWithRank(const std::string& rank, bool replayed) {
    if (!replayed) {
        return std::make_unique<TestGame>(std::map<std::string, std::string>{},
                                          std::map<std::string, std::string>{{"rank", rank}});
    }
    return std::make_unique<TestGame>(
        std::map<std::string, std::string>{
            {"r.rpl", "vantle replay 2\nseed 5\nset rank " + rank + "\npad 0*700\n"}},
        std::map<std::string, std::string>{{"rank", "0.25"}}, TestGame::Video::Headless,
        std::vector<std::string>{"-r", "r.rpl"});
}

TEST(PlaySettingsRank, IsANumberFromZeroToOneInTheSettingsAndInAReplay) {
    struct Case {
        const char* value;
        double used;
        const char* warning;  // "" for none
    };
    const Case cases[] = {
        {"1e308", 1, "[WARN] rank 1e308 is outside 0 to 1; using 1"},
        {"inf", 1, "[WARN] rank inf is outside 0 to 1; using 1"},
        {"-1", 0, "[WARN] rank -1 is outside 0 to 1; using 0"},
        {"2", 1, "[WARN] rank 2 is outside 0 to 1; using 1"},
        {"nan", 0.5, "[WARN] rank nan is not a number; using 0.5"},
        // A number from its first byte to its last, or none.
        {"abc", 0.5, "[WARN] rank abc is not a number; using 0.5"},
        {"0.75abc", 0.5, "[WARN] rank 0.75abc is not a number; using 0.5"},
        {"0.5", 0.5, ""},
        {"0.75", 0.75, ""},
    };
    for (const Case& c : cases) {
        for (const bool replayed : {false, true}) {
            const std::string where = std::string(c.value) + (replayed ? " in a replay" : "");
            const auto game = startWithRank(c.value, replayed);
            SceneGame play(game->app().newSession());
            EXPECT_EQ(play.getGame().getRank(), c.used) << where;
            if (*c.warning) {
                EXPECT_TRUE(game->logHasLine(c.warning)) << where << "\n" << game->logText();
            } else {
                EXPECT_EQ(game->logText().find("[WARN] rank"), std::string::npos) << where;
            }
        }
    }
}

}  // namespace
