#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Game;
class Sound;

// Shipped stage `stage` with the helpers it loads and every sound the build rendered, as the
// files of a TestGame.
std::map<std::string, std::string> stageWithSounds(int stage);

// One turn of `world` for SteppedMix::play: 16 ms, longer while the game slows down, or 0 once
// the play has ended.
int worldTurn(Game& world);

// The game's Sound on SDL's disk audio driver, writing the mix to a file, with a play that keeps
// step with the mixer: before each buffer of 4096 samples (93 ms) is mixed, the turns that
// begin in its time run (16 ms each, longer while the game slows down), with the mixer held
// meanwhile, as a real play's effects start in the first buffer mixed after their turn. With a
// fixed seed the same play and the same code always record the same samples, and recordings
// of the music alone and of the effects alone add up to the whole mix.
//
// Made inside a TestGame, whose own Sound stays off:
//
//   SteppedMix mix(dir + "/mix.raw");
//   mix.sound().usePlayerMix();
//   seedRandom(seed);
//   TestWorld world;
//   const std::vector<float> samples = mix.play([&] { bot.steer(); return worldTurn(world); });
class SteppedMix {
  public:
    // `only` "music" or "effects" keeps the other one silent, at whatever volume Sound asks.
    explicit SteppedMix(const std::string& file, const std::string& only = "");
    ~SteppedMix();
    SteppedMix(const SteppedMix&) = delete;
    SteppedMix& operator=(const SteppedMix&) = delete;

    Sound& sound();

    // Runs `turn` in step with the mixer until it returns 0 or for at most `mostBuffers`
    // buffers, then mixes a second more so that the last sounds end; `turn` returns the turn's
    // length in milliseconds. Then it closes the sound and returns the recording of those
    // buffers, which the file keeps (and nothing the mixer wrote before or after them).
    std::vector<float> play(const std::function<int()>& turn, long mostBuffers = -1);

  private:
    std::string file;
    std::unique_ptr<Sound> playing;
};
