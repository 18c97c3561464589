// The main loop in-process, headless, paused and resumed by events: no turn runs while paused,
// the paused loop sleeps and still reads events, and leaving the pause drops no frame; and the
// keys that toggle full screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "game/app/clock.h"
#include "game/app/fps_timer.h"
#include "game/app/game_window.h"
#include "game/app/main_loop.h"
#include "game/app/vantle.h"
#include "game/input/pad_input.h"
#include "game/media/sound.h"
#include "game/playfield/scene.h"
#include "tests/support/test_game.h"

namespace {

void pushKey(SDLKey key, SDLMod modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    ASSERT_EQ(SDL_PushEvent(&event), 0);
}

void pushFocus(bool gained) {
    SDL_Event event{};
    event.type = SDL_ACTIVEEVENT;
    event.active.gain = gained ? 1 : 0;
    event.active.state = SDL_APPINPUTFOCUS;
    ASSERT_EQ(SDL_PushEvent(&event), 0);
}

void pushQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&event), 0);
}

// A scene that counts its turns and runs a hook on each; it draws by counting too.
class CountingScene : public Scene {
  public:
    explicit CountingScene(std::function<void(std::int32_t)> onTurn) : onTurn(std::move(onTurn)) {}
    bool isFinished() const override { return false; }
    std::unique_ptr<Scene> next() override { return nullptr; }
    void runTurn() override { onTurn(turns++); }
    void draw() override { ++draws; }
    void reloadTextures() override { onReload(); }

    std::int32_t turns = 0;
    std::int32_t draws = 0;
    std::function<void()> onReload = [] {};

  private:
    std::function<void(std::int32_t)> onTurn;
};

// The timer's clock; a sleep is the paused loop's (the game runs with "-w", so the running
// loop never sleeps) and runs the test's hook with its number.
class SleepHookClock : public Clock {
  public:
    std::uint32_t ticks() override { return now; }
    void delay(std::uint32_t milliseconds) override {
        now += milliseconds;
        onSleep(++sleeps);
    }

    std::uint32_t now = 1000;
    std::int32_t sleeps = 0;
    std::function<void(std::int32_t)> onSleep = [](std::int32_t) {};
};

class PauseLoopTest : public ::testing::Test {
  protected:
    void SetUp() override { game.app().setTimerClock(clock); }

    SleepHookClock clock;  // outlives the game, whose timer runs on it
    TestGame game;
};

TEST_F(PauseLoopTest, PAndThePauseKeyToggleAPauseThatRunsNoTurn) {
    auto counting = std::make_unique<CountingScene>([&](std::int32_t turn) {
        if (turn == 3) {
            pushKey(SDLK_p);
        }
        if (turn == 9) {
            getApp().requestQuit();
        }
    });
    const CountingScene& scene = *counting;
    clock.onSleep = [&](std::int32_t sleep) {
        EXPECT_TRUE(getApp().isPaused());
        EXPECT_EQ(scene.turns, 4) << "no turn while paused";
        EXPECT_EQ(scene.draws, scene.turns + 1) << "each turn's frame, and the paused one once";
        if (sleep == 5) {
            pushKey(SDLK_PAUSE);
        }
    };
    game.app().runScenes(std::move(counting));

    EXPECT_EQ(clock.sleeps, 5);
    EXPECT_EQ(getApp().getTimer().getTurnCount(), 10) << "the turn counter stood still";
    EXPECT_EQ(getApp().getTimer().getFrameDrops(), 0)
        << "80 ms of pause would make five turns late without a new schedule";
}

TEST_F(PauseLoopTest, ALostFocusPausesUntilItComesBackAndAQuitEndsAPausedLoop) {
    std::int32_t turnsAtSleep[6] = {};
    std::int32_t ran = 0;
    clock.onSleep = [&](std::int32_t sleep) {
        turnsAtSleep[sleep] = ran;
        if (sleep == 2) {
            pushFocus(true);
        }
        if (sleep == 4) {
            pushQuit();
        }
    };
    game.app().runScenes(std::make_unique<CountingScene>([&](std::int32_t turn) {
        ran = turn + 1;
        if (turn == 2 || turn == 6) {
            pushFocus(false);
        }
    }));
    EXPECT_EQ(turnsAtSleep[1], 3);
    EXPECT_EQ(turnsAtSleep[2], 3);
    EXPECT_EQ(turnsAtSleep[3], 7) << "resumed when the focus came back, paused again at its loss";
    EXPECT_EQ(ran, 7) << "the quit ended the paused loop";
    EXPECT_EQ(clock.sleeps, 4);
    EXPECT_TRUE(game.logHasLine("[INFO] quit event catched"));
}

// A run that starts at the title leaves P to its scenes (a play opens its pause menu), while a
// lost focus still pauses the loop and a window close still ends it.
TEST_F(PauseLoopTest, WithTheScenesKeysPIsTheScenesAndALostFocusStillPauses) {
    std::int32_t ran = 0;
    clock.onSleep = [&](std::int32_t sleep) {
        EXPECT_EQ(ran, 6) << "paused by the lost focus only";
        if (sleep == 2) {
            pushQuit();
        }
    };
    game.app().runScenes(std::make_unique<CountingScene>([&](std::int32_t turn) {
                             ran = turn + 1;
                             if (turn == 2) {
                                 pushKey(SDLK_p);
                             }
                             if (turn == 5) {
                                 pushFocus(false);
                             }
                         }),
                         LoopKeys::Scenes);
    EXPECT_EQ(clock.sleeps, 2);
    EXPECT_TRUE(game.logHasLine("[INFO] quit event catched"));
}

// The window as the loop sees it: it counts the toggles and answers, each second time, that the
// OpenGL context is a new one.
class CountingToggle : public FullScreenToggle {
  public:
    bool toggleFullScreen() override { return ++toggles % 2 == 0; }
    int toggles = 0;
};

// F11 and Alt+Return toggle full screen, in a loop given a window; Return alone does not, nor F11
// in a loop without one. After a new context the scene makes its textures again.
TEST_F(PauseLoopTest, F11AndAltReturnToggleFullScreenAndANewContextReloadsTheScenesTextures) {
    struct Case {
        const char* name;
        bool window;
        int toggles;
        int reloads;
    };
    for (const Case& each :
         {Case{"the title's loop", true, 4, 2}, Case{"the design's loop", false, 0, 0}}) {
        SCOPED_TRACE(each.name);
        CountingToggle toggle;
        const PadInput noKeys;
        int reloads = 0;
        auto counting = std::make_unique<CountingScene>([](std::int32_t turn) {
            const std::pair<SDLKey, SDLMod> keys[] = {{SDLK_F11, KMOD_NONE},
                                                      {SDLK_RETURN, KMOD_LALT},
                                                      {SDLK_RETURN, KMOD_NONE},
                                                      {SDLK_F11, KMOD_NONE},
                                                      {SDLK_RETURN, KMOD_RALT}};
            if (turn < 5) {
                pushKey(keys[turn].first, keys[turn].second);
            } else {
                pushQuit();
            }
        });
        counting->onReload = [&reloads] { ++reloads; };
        MainLoop loop(getApp().getTimer(), noKeys, Sound::getInstance(), LoopKeys::Scenes,
                      each.window ? &toggle : nullptr);
        loop.run(std::move(counting));
        EXPECT_EQ(toggle.toggles, each.toggles);
        EXPECT_EQ(reloads, each.reloads);
    }
}

}  // namespace
