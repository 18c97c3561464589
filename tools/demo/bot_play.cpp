/*
 * Lets the bot play a world and records what it does. Each turn the held pad is read once, and
 * that one state goes both into the recording and into the latched pad the world reads, so the two
 * cannot differ.
 */
#include "tools/demo/bot_play.h"

#include "common/game_rc.h"
#include "game/input/latched_pad.h"
#include "game/playfield/game.h"
#include "game/playfield/math_util.h"
#include "game/playfield/play_settings.h"
#include "game/playfield/turn_events.h"
#include "tools/stage_bot/held_pad.h"
#include "tools/stage_bot/stage_bot.h"

Recording recordBotPlay(const Rc& settings, std::uint32_t seed, std::uint64_t turns) {
    const PlaySettings playSettings = readPlaySettings(settings);
    Recording recording;
    recording.seed = seed;
    recording.settings = playSettingEntries(playSettings);
    // Nothing of an unwatched play is kept, as in a replay.
    LatchedPad turnPad;
    // Must come before the world is made, so that random numbers drawn while making it follow the
    // seed too.
    seedRandom(seed);
    Game world(turnPad, playSettings, true);
    HeldPad held;
    StageBot bot(world, held);
    for (std::uint64_t turn = 1; turn <= turns; ++turn) {
        bot.steer();
        const PadState state = readPadState(held.pad());
        recording.addTurn(state);
        turnPad.latch(state);
        // The turn that ends the play is already recorded, but gets no check.
        if (world.runTurn().hasQuit()) {
            break;
        }
        if (turn % Recording::checkInterval == 0) {
            recording.addCheck({turn, world.getScore().getScore(), world.getObjectCount()});
        }
    }
    return recording;
}
