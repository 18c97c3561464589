/*
 * Tests Sound in two ways: against a fake device that writes each action into a list of strings,
 * and against the real SDL_mixer on a driver that needs no hardware. The list belongs to the test
 * and not to the device, so it can still be read after the Sound and its device are destroyed.
 * Tests usually clear it after the set-up, so that the comparison covers only the step in
 * question, in its exact order. Warnings are read from the log of the TestGame, which has to exist
 * before a Sound is made.
 */
#include "game/media/sound.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/errors.h"
#include "game/app/vantle.h"
#include "tests/media/wav_file.h"
#include "tests/support/test_game.h"

namespace {

// Records every call; loads succeed unless the path is in `missing`.
class FakeSoundDevice : public SoundDevice {
  public:
    // The list is held by reference and must outlive the device. The two flags and `missing`
    // choose which step fails.
    FakeSoundDevice(std::vector<std::string>& calls, bool audioStarts, bool mixerOpens,
                    std::set<std::string> missing = {})
        : calls(calls),
          audioStarts(audioStarts),
          mixerOpens(mixerOpens),
          missing(std::move(missing)) {}

    // The comma logs the attempt first and then returns the flag, so a failing start is seen in
    // the list as well.
    bool startAudio() override { return record("startAudio"), audioStarts; }
    bool openMixer() override { return record("openMixer"), mixerOpens; }
    void closeMixer() override { record("closeMixer"); }
    void setVolumes(int music, int effects) override {
        record("setVolumes " + std::to_string(music) + " " + std::to_string(effects));
    }
    bool loadEffect(int number, const std::string& path) override {
        record("loadEffect " + std::to_string(number) + " " + path);
        // The number is used as an index without a check, so it must lie between 0 and
        // soundEffectCount - 1. A failed load leaves false here, which hasEffect then reports.
        effects[number] = missing.count(path) == 0;
        return effects[number];
    }
    // The queries are not logged, so the expected lists hold actions only.
    bool hasEffect(int number) const override { return effects[number]; }
    void freeEffects() override { record("freeEffects"); }
    void playEffect(int number, int channel) override {
        record("playEffect " + std::to_string(number) + " on " + std::to_string(channel));
    }
    void haltChannel(int channel) override { record("haltChannel " + std::to_string(channel)); }
    bool loadMusic(const std::string& path) override {
        record("loadMusic " + path);
        music = missing.count(path) == 0;
        return music;
    }
    bool hasMusic() const override { return music; }
    void freeMusic() override {
        record("freeMusic");
        music = false;
    }
    void playMusic() override {
        record("playMusic");
        // Stays true until haltMusic; a fade-out does not reset it.
        playing = true;
    }
    bool isMusicPlaying() const override { return playing; }
    void fadeOutMusic(int milliseconds) override {
        record("fadeOutMusic " + std::to_string(milliseconds));
    }
    void haltMusic() override {
        record("haltMusic");
        playing = false;
    }

  private:
    void record(const std::string& call) { calls.push_back(call); }

    std::vector<std::string>& calls;
    bool audioStarts;
    bool mixerOpens;
    std::set<std::string> missing;
    bool effects[soundEffectCount] = {};
    bool music = false;
    bool playing = false;
};

// The full list of calls for a start without failures: audio, mixer and volumes, then the loads in
// order. The position of a file in the array is its effect number, so laser.wav is effect 1.
std::vector<std::string> effectLoads() {
    const char* files[] = {
        "shot.wav", "laser.wav",    "rok.wav",           "barrier.wav",        "barrier_end.wav",
        "dead.wav", "shot_hit.wav", "small_destroy.wav", "middle_destroy.wav", "boss_destroy.wav"};
    std::vector<std::string> calls = {"startAudio", "openMixer", "setVolumes 40 48"};
    for (int i = 0; i < soundEffectCount; ++i) {
        calls.push_back("loadEffect " + std::to_string(i) + " data/sounds/" + files[i]);
    }
    return calls;
}

std::vector<std::string> warnings(const TestGame& game) {
    std::vector<std::string> found;
    for (const std::string& line : game.logLines()) {
        // rfind from position 0 tests for a prefix, so other warnings and lines that merely
        // mention SDL are left out.
        if (line.rfind("[WARN] [SDL]", 0) == 0) {
            found.push_back(line);
        }
    }
    return found;
}

class FakeSoundTest : public ::testing::Test {
  protected:
    // The Sound owns its device, while all devices made here write to the same `calls`.
    std::unique_ptr<Sound> makeSound(bool audioStarts = true, bool mixerOpens = true,
                                     std::set<std::string> missing = {}) {
        return std::make_unique<Sound>(
            std::make_unique<FakeSoundDevice>(calls, audioStarts, mixerOpens, std::move(missing)));
    }

    // The application's own Sound stays off; the ones made here read sound as on.
    void SetUp() override { getRc().set("noSound", "0"); }

    // Built before SetUp runs, so its own Sound has already read the setting when SetUp changes
    // it.
    TestGame game;
    std::vector<std::string> calls;
};

TEST_F(FakeSoundTest, LoadsTheTenEffectsFromTheirKeysAndBecomesTheInstance) {
    auto sound = makeSound();
    EXPECT_EQ(calls, effectLoads());
    // The newest Sound takes over as the instance, although the one of `game` still exists.
    EXPECT_EQ(&Sound::getInstance(), sound.get());
    EXPECT_FALSE(sound->isNoSound());
    Sound* appSound = nullptr;
    sound.reset();
    appSound = &Sound::getInstance();  // the application's own again
    EXPECT_NE(appSound, nullptr);
}

TEST_F(FakeSoundTest, EachEffectPlaysOnItsFixedChannel) {
    auto sound = makeSound();
    calls.clear();
    for (int i = 0; i < soundEffectCount; ++i) {
        sound->playSe(i);
    }
    // Numbers just outside the range must be ignored: they add nothing to the list below.
    sound->playSe(-1);
    sound->playSe(soundEffectCount);
    // haltSe takes an effect, not a channel, and has to find the channel that the effect plays on,
    // here 3.
    sound->haltSe(SeSmallEnemyDestroy);
    // Effects that share a channel cut each other off: 0, 1, 3, 4 and 5 share channel 0, and 8 and
    // 9 share channel 4.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "playEffect 0 on 0", "playEffect 1 on 0", "playEffect 2 on 1",
                         "playEffect 3 on 0", "playEffect 4 on 0", "playEffect 5 on 0",
                         "playEffect 6 on 2", "playEffect 7 on 3", "playEffect 8 on 4",
                         "playEffect 9 on 4", "haltChannel 3"}));
}

TEST_F(FakeSoundTest, AMissingFileWarnsOnceAndStaysSilent) {
    // The music file is missing too, but it is not asked for until loadMusic, so the start gives
    // one warning.
    auto sound = makeSound(true, true, {"data/sounds/dead.wav", "data/sounds/none.ogg"});
    EXPECT_EQ(warnings(game).size(), 1u);
    // Only the start is compared, since the reason given by SDL follows it.
    EXPECT_EQ(warnings(game)[0].rfind("[WARN] [SDL] Couldn't load: data/sounds/dead.wav: ", 0), 0u);
    calls.clear();
    sound->playSe(SePlayerDead);
    sound->loadMusic("none.ogg");
    sound->playMusic();
    // Neither play call reaches the device, because nothing was loaded for it to play.
    EXPECT_EQ(calls, std::vector<std::string>{"loadMusic data/sounds/none.ogg"});
    EXPECT_EQ(warnings(game).size(), 2u);
}

TEST_F(FakeSoundTest, LoadingMusicHaltsAndFreesTheOldOne) {
    auto sound = makeSound();
    calls.clear();
    sound->loadMusic("stage1.ogg");
    sound->playMusic();
    // The old music must be halted and freed before the new file is loaded. Loading does not start
    // the new one, so no second playMusic appears.
    sound->loadMusic("boss1.ogg");
    sound->fadeOutMusic();
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "loadMusic data/sounds/stage1.ogg", "playMusic", "haltMusic", "freeMusic",
                         "loadMusic data/sounds/boss1.ogg", "fadeOutMusic 1280"}));
}

TEST_F(FakeSoundTest, DestructionFreesEverythingAndHaltsTheChannels) {
    auto sound = makeSound();
    sound->loadMusic("stage1.ogg");
    calls.clear();
    sound.reset();
    // The halt comes even though the music was never played. All eight channels are halted, more
    // than the five that the effects use.
    EXPECT_EQ(calls, (std::vector<std::string>{"haltMusic", "freeMusic", "freeEffects",
                                               "haltChannel 0", "haltChannel 1", "haltChannel 2",
                                               "haltChannel 3", "haltChannel 4", "haltChannel 5",
                                               "haltChannel 6", "haltChannel 7"}));
}

TEST_F(FakeSoundTest, AfterClosingTheMixerGetsNoMoreCalls) {
    auto sound = makeSound();
    sound->loadMusic("stage1.ogg");
    sound->playMusic();
    calls.clear();
    sound->close();
    // Closing halts the music before the mixer goes away.
    EXPECT_EQ(calls, (std::vector<std::string>{"haltMusic", "closeMixer"}));
    EXPECT_TRUE(sound->isNoSound());
    calls.clear();
    sound->playSe(SePlayerShot);
    sound->loadMusic("boss1.ogg");
    sound->haltChannel(0);
    // The destructor is covered as well: after close it must not free or halt anything on the
    // device.
    sound.reset();
    EXPECT_TRUE(calls.empty());
}

TEST_F(FakeSoundTest, AFailingDeviceLeavesASilentGame) {
    struct Case {
        bool audioStarts;
        bool mixerOpens;
        // The calls expected before Sound gives up; the warning is the start of the line it logs.
        std::vector<std::string> opening;
        std::string warning;
    };
    const Case cases[] = {
        {false, true, {"startAudio"}, "[WARN] [SDL] Unable to initialize SDL_AUDIO: "},
        {true, false, {"startAudio", "openMixer"}, "[WARN] [SDL] Couldn't open audio: "},
    };
    for (const Case& c : cases) {
        calls.clear();
        auto sound = makeSound(c.audioStarts, c.mixerOpens);
        EXPECT_EQ(calls, c.opening);
        EXPECT_TRUE(sound->isNoSound());
        // Stops the test before back() would be called on an empty list.
        ASSERT_FALSE(warnings(game).empty());
        // The log keeps the warnings of the case before, so the last one is the one to look at.
        EXPECT_EQ(warnings(game).back().rfind(c.warning, 0), 0u) << warnings(game).back();
        calls.clear();
        sound->playSe(SePlayerShot);
        sound->loadMusic("stage1.ogg");
        sound->playMusic();
        sound->fadeOutMusic();
        sound->haltMusic();
        sound->haltChannel(0);
        sound->close();
        sound.reset();
        // No closeMixer either, neither from close nor from the destructor.
        EXPECT_TRUE(calls.empty());
    }
}

TEST(NoSoundTest, OpensNoDeviceAndReadsNoFile) {
    TestGame game;  // noSound 1
    std::vector<std::string> calls;
    {
        // The device would start without trouble, so the empty list is due to the setting alone.
        // The block ends before the check to include the destructor.
        Sound sound(std::make_unique<FakeSoundDevice>(calls, true, true));
        sound.playSe(SePlayerShot);
        sound.loadMusic("stage1.ogg");
        sound.playMusic();
    }
    EXPECT_TRUE(calls.empty());
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Mix_QuerySpec gives 0 while no audio device is open, which covers the real mixer that the
    // application would use.
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0);  // the application's neither
}

TEST(NoSoundTest, ANonNumericSettingEndsStartUp) {
    EXPECT_THROW(TestGame({}, {{"noSound", "off"}}), Error);
}

// The real mixer on SDL's dummy audio driver.
class MixerSoundTest : public ::testing::Test {
  protected:
    // Makes a file for each of the ten effects and one for the music; `leaveOut` names a file to
    // omit, without its folder.
    static std::map<std::string, std::string> soundFiles(const std::string& leaveOut = "") {
        std::map<std::string, std::string> files;
        for (const char* name : {"shot.wav", "laser.wav", "rok.wav", "barrier.wav",
                                 "barrier_end.wav", "dead.wav", "shot_hit.wav", "small_destroy.wav",
                                 "middle_destroy.wav", "boss_destroy.wav", "music.wav"}) {
            if (name != leaveOut) {
                files[std::string("data/sounds/") + name] = makeWav(200);
            }
        }
        return files;
    }
};

TEST_F(MixerSoundTest, EffectsAndMusicLoadAndPlayWithoutWarnings) {
    TestGame game(soundFiles(), {{"noSound", "0"}});
    Sound& sound = Sound::getInstance();
    ASSERT_FALSE(sound.isNoSound());
    sound.playSe(SePlayerShot);
    EXPECT_EQ(Mix_Playing(0), 1);
    // Kept to compare: a different chunk on the same channel shows that the barrier has replaced
    // the shot.
    Mix_Chunk* shot = Mix_GetChunk(0);
    sound.playSe(SePlayerBarrier);  // the barrier cuts the shot off on channel 0
    EXPECT_NE(Mix_GetChunk(0), shot);
    sound.playSe(SeSmallEnemyDestroy);
    EXPECT_EQ(Mix_Playing(3), 1);
    sound.haltSe(SeSmallEnemyDestroy);
    EXPECT_EQ(Mix_Playing(3), 0);
    sound.loadMusic("music.wav");
    sound.playMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    sound.loadMusic("music.wav");  // replaces the playing one
    // Loading stops the playing music and leaves the new one silent until playMusic.
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    sound.playMusic();
    sound.fadeOutMusic();
    // The fade runs on in the background, so it is still under way right after the call.
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
    EXPECT_TRUE(warnings(game).empty()) << warnings(game)[0];
}

TEST_F(MixerSoundTest, AMissingFileGivesItsOneWarning) {
    TestGame game(soundFiles("rok.wav"), {{"noSound", "0"}});
    // An ASSERT, because the next line reads element 0.
    ASSERT_EQ(warnings(game).size(), 1u);
    EXPECT_EQ(warnings(game)[0].rfind("[WARN] [SDL] Couldn't load: data/sounds/rok.wav: ", 0), 0u)
        << warnings(game)[0];
    Sound::getInstance().playSe(SePlayerRok);
    // Playing the effect that failed to load must leave its channel idle.
    EXPECT_EQ(Mix_Playing(1), 0);
}

}  // namespace
