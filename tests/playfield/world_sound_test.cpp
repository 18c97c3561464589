/*
 * Checks which music and effects the world asks for, by giving the game a Sound whose device
 * writes requests into a list instead of playing them. Stage loading, boss announcements, player
 * hits and enemy explosions go through Sound to RecordingDevice, and the tests compare the list in
 * order. A music start leaves two entries, the path when it is loaded and then "play". Tests clear
 * the list after set-up turns, since loading a stage also records its music.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/app/vantle.h"
#include "game/media/sound.h"
#include "game/media/sound_device.h"
#include "game/playfield/math_util.h"
#include "tests/playfield/world_fixture.h"

namespace {

// How the device below records an effect it plays.
std::string effectRecord(int number) {
    return "se" + std::to_string(number);
}

// A sound device that opens, loads everything and remembers what it was asked to play.
class RecordingDevice : public SoundDevice {
  public:
    explicit RecordingDevice(std::vector<std::string>& played) : played(played) {}
    bool startAudio() override { return true; }
    bool openMixer() override { return true; }
    void closeMixer() override {}
    bool loadEffect(int, const std::string&) override { return true; }
    bool hasEffect(int) const override { return true; }
    void freeEffects() override {}
    void playEffect(int number, int) override { played.push_back(effectRecord(number)); }
    void haltChannel(int) override {}
    bool loadMusic(const std::string& path) override {
        played.push_back(path);
        musicLoaded = true;
        return true;
    }
    bool hasMusic() const override { return musicLoaded; }
    void freeMusic() override { musicLoaded = false; }
    void playMusic() override { played.push_back("play"); }
    // Music is reported as not playing even after playMusic(), so a request is not held back by an
    // earlier track.
    bool isMusicPlaying() const override { return false; }
    void fadeOutMusic(int) override {}
    void haltMusic() override {}

  private:
    // Refers to the fixture's list, which must outlive the device.
    std::vector<std::string>& played;
    bool musicLoaded = false;
};

// The world with a sound that records; it replaces the silent one of the test game.
class WorldSound : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        getRc().set("noSound", "0");
        sound = std::make_unique<Sound>(std::make_unique<RecordingDevice>(played));
    }
    void TearDown() override {
        // Destroyed before the base tears down the game it was set up in, the reverse of SetUp().
        sound.reset();
        WorldTest::TearDown();
    }

    // Declared before the sound so that it is destroyed after it; the device writes into this
    // list.
    std::vector<std::string> played;
    std::unique_ptr<Sound> sound;
};

TEST_F(WorldSound, StagesAndBossesStartTheirMusic) {
    world->runTurn();
    EXPECT_EQ(played, (std::vector<std::string>{"data/sounds/stage1.ogg", "play"}));
    // Leaves just the boss music for the next comparison.
    played.clear();
    world->startBoss(*addEnemy(100, 100, 500, 50));
    EXPECT_EQ(played, (std::vector<std::string>{"data/sounds/boss1.ogg", "play"}));
}

TEST_F(WorldSound, AHitOnThePlayerPlaysItsSound) {
    startPlayer();
    addShot(player().getX() + 1, player().getY(), 0, 0, -pi / 2);
    world->moveScripted();
    EXPECT_EQ(played, std::vector<std::string>{effectRecord(SePlayerDead)});
}

TEST_F(WorldSound, EnemiesExplodingInOneTurnPlayOneSound) {
    world->runTurn();
    // This value is global and outlives a test. If it happened to equal the present turn number,
    // the first explosion would be taken for a repeat and stay silent.
    lastExplosionSoundTurn = -1;  // forget explosions of earlier plays in this program
    played.clear();
    addEnemy(100, 100, 10)->explode();
    addEnemy(200, 100, 10)->explode();
    // Both enemies explode in the same turn, so the second adds no entry.
    EXPECT_EQ(played, std::vector<std::string>{effectRecord(SeSmallEnemyDestroy)});
    world->runTurn();
    addEnemy(100, 200, 10)->explode();
    // The list was not cleared in between: one entry is from the earlier turn, the other from the
    // explosion after runTurn() moved the turn on.
    EXPECT_EQ(played, (std::vector<std::string>{effectRecord(SeSmallEnemyDestroy),
                                                effectRecord(SeSmallEnemyDestroy)}));
}

}  // namespace
