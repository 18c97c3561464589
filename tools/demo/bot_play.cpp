#include "tools/demo/bot_play.h"

#include "common/game_rc.h"
#include "common/registered.h"
#include "game/input/latched_pad.h"
#include "game/playfield/game.h"
#include "game/playfield/math_util.h"
#include "game/playfield/play_host.h"
#include "game/playfield/play_settings.h"
#include "tools/stage_bot/held_pad.h"
#include "tools/stage_bot/stage_bot.h"

namespace {

// The host of a play that nobody watches: the world reads the latched pad, and nothing of the
// play is kept, as in a replay.
class UnwatchedHost : public PlayHost {
  public:
    explicit UnwatchedHost(const PlaySettings& settings) : settings(settings) {
        Registered<PlayHost>::set(*this);
    }
    ~UnwatchedHost() { Registered<PlayHost>::clear(*this); }
    UnwatchedHost(const UnwatchedHost&) = delete;
    UnwatchedHost& operator=(const UnwatchedHost&) = delete;

    PadInput& getPad() override { return pad; }
    const PlaySettings& getPlaySettings() const override { return settings; }
    void setSlowDown(std::int32_t) override {}
    void requestQuit() override {}
    double getRank() const override { return settings.rank; }
    bool isReplay() const override { return true; }
    void noteBestStage(std::int32_t) override {}

    LatchedPad pad;

  private:
    const PlaySettings& settings;
};

}  // namespace

Recording recordBotPlay(const Rc& settings, std::uint32_t seed, std::uint64_t turns) {
    const PlaySettings playSettings = readPlaySettings(settings);
    Recording recording;
    recording.seed = seed;
    recording.settings = playSettingEntries(playSettings);
    UnwatchedHost host(playSettings);
    seedRandom(seed);
    Game world;
    HeldPad held;
    StageBot bot(world, held);
    for (std::uint64_t turn = 1; turn <= turns; ++turn) {
        bot.steer();
        const PadState state = readPadState(held.pad());
        recording.addTurn(state);
        host.pad.latch(state);
        try {
            world.runTurn();
        } catch (const GameEnded&) {
            break;
        }
        if (turn % Recording::checkInterval == 0) {
            recording.addCheck({turn, world.getScore().getScore(), world.getObjectCount()});
        }
    }
    return recording;
}
