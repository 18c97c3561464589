#include "game/app/vantle.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "common/decimal.h"
#include "common/errors.h"
#include "common/file_util.h"
#include "common/game_log.h"
#include "common/registered.h"
#include "game/app/fps_timer.h"
#include "game/app/replay_archive.h"
#include "game/app/sdl_clock.h"
#include "game/draw/panel_drawing.h"
#include "game/draw/scene_game.h"
#include "game/input/generate_pad_input.h"
#include "game/input/joystick_mgr.h"
#include "game/input/pad_input.h"
#include "game/media/font.h"
#include "game/media/sound.h"
#include "game/playfield/difficulty.h"
#include "game/playfield/math_util.h"
#include "game/playfield/scene.h"
#include "game/playfield/setting_bounds.h"

namespace {

const std::int32_t statsInterval = 62;

// SDL 1.2 falls back to text-console drivers (aalib, caca) when there is no X display, and a
// play needs an OpenGL window: unless the player names a driver, the game asks for X11.
void chooseVideoDriver() {
    const char* named = std::getenv("SDL_VIDEODRIVER");
    if (named == nullptr || *named == '\0') {
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
    }
}

// SDL's driver for runs without any display: the play goes on without a window, as the
// in-process tests run it.
bool isWindowlessDriver() {
    char name[32];
    return SDL_VideoDriverName(name, sizeof name) != nullptr && std::strcmp(name, "dummy") == 0;
}

// The low 32 bits of the time in milliseconds.
std::uint32_t clockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

bool isPauseKey(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN &&
           (event.key.keysym.sym == SDLK_p || event.key.keysym.sym == SDLK_PAUSE);
}

bool isFocusChange(const SDL_Event& event) {
    return event.type == SDL_ACTIVEEVENT && (event.active.state & SDL_APPINPUTFOCUS) != 0;
}

// Bits per pixel of the display format; 0 when SDL's video is not running.
int currentBpp() {
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    return info ? info->vfmt->BitsPerPixel : 0;
}

}  // namespace

Vantle::Vantle() = default;

Vantle::~Vantle() {
    logInfo("quit");
    // A play ended by an error still has its scene, whose world may use the sound.
    scene.reset();
    sound.reset();
    joystickMgr.reset();
    SDL_Quit();
    logInfo("quit done");
    Registered<Vantle>::clear(*this);
    Registered<PlayHost>::clear(*this);
    Registered<Rc>::clear(rc);
}

void Vantle::init(const std::vector<std::string>& arguments) {
    Registered<Vantle>::set(*this);
    Registered<PlayHost>::set(*this);
    Registered<Rc>::set(rc);
    logInfo("init");
    initResource(arguments);
    initMisc();
    initSDL();
    initGL();
    logInfo("init done");
}

void Vantle::initResource(const std::vector<std::string>& arguments) {
    logInfo("init resource");
    rc = Rc();
    rc.loadDefault();
    rc.parseArgs(arguments);
    if (rc.has("replayFile")) {
        loadReplay(rc.get("replayFile"));
    }
    playSettings = readPlaySettings(rc);
    if (!replay) {
        recording.settings = playSettingEntries(playSettings);
    }
}

void Vantle::loadReplay(const std::string& fileName) {
    replay = std::make_unique<Recording>(Recording::fromText(readExistingFile(fileName), fileName));
    for (const Recording::Setting& setting : replay->settings) {
        rc.set(setting.first, setting.second);
    }
    tape = std::make_unique<RecordingTape>(*replay);
    logInfo("replay " + fileName);
}

void Vantle::initMisc() {
    logInfo("init misc");
    recording.seed = replay ? replay->seed : clockSeed();
    seedRandom(recording.seed);
    loadFont();
    setTimerClock(SdlClock::instance());
    sound = std::make_unique<Sound>();
    quitRequested = false;
}

void Vantle::initSDL() {
    logInfo("init SDL");
    chooseVideoDriver();
    // Without video there is no play: the error ends the program.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) < 0) {
        throw Error(sdlMessage("cannot init SDL"));
    }
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) < 0) {
        logWarnSdl("cannot init joystick");
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        logWarnSdl("cannot init audio");
    }

    const std::int32_t userBpp = rc.getInt("screenBpp");
    std::int32_t bpp = userBpp;
    if (userBpp == -1) {
        bpp = currentBpp();
        logInfo("using the \"best\" bpp: " + toDecimal(bpp));
    } else if (userBpp == 0) {
        bpp = currentBpp();
        logInfo("using current bpp");
    } else {
        logInfo("using user set bpp: " + toDecimal(bpp));
    }

    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    screenWidth = readWholeSetting(rc, "screenWidth");
    screenHeight = readWholeSetting(rc, "screenHeight");
    Uint32 flags = SDL_OPENGL;
    if (rc.getInt("screenFull") != 0) {
        flags |= SDL_FULLSCREEN;
    }
    logInfo("set video mode size = " + toDecimal(screenWidth) + "x" + toDecimal(screenHeight) +
            ", bpp = " + toDecimal(bpp) +
            ", flags = " + toDecimal(static_cast<std::int32_t>(flags)));
    // The window's name, so that a player (and a window search) can tell it apart.
    SDL_WM_SetCaption("vantle", "vantle");
    if (!SDL_SetVideoMode(screenWidth, screenHeight, bpp, flags)) {
        if (!isWindowlessDriver()) {
            throw Error(sdlMessage("cannot create screen"));
        }
        logErrorSdl("cannot create screen");
    }
    // After a failed mode SDL's video information may point at a freed format: ask the screen.
    const SDL_Surface* screen = SDL_GetVideoSurface();
    logInfo("set bpp: " + toDecimal(screen ? screen->format->BitsPerPixel : 0));

    joystickMgr = std::make_unique<JoystickMgr>();
    pad = generatePadInput("save/key.conf");
    padSource = pad.get();
}

void Vantle::initGL() {
    glClearColor(0, 0, 0, 0);
    glViewport(0, 0, screenWidth, screenHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45, static_cast<double>(screenWidth) / screenHeight, 0.1, 1000);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_COLOR_MATERIAL);
}

void Vantle::run() {
    logInfo("run");
    // Kept however the play ends, by a quit, by "game ended" or by an error.
    struct KeepRecording {
        Vantle& app;
        ~KeepRecording() { app.saveRecording(); }
    } keep{*this};
    runScenes(std::make_unique<SceneGame>());
    logInfo("run done");
}

void Vantle::runScenes(std::unique_ptr<Scene> first) {
    scene = std::move(first);
    timer->reset();
    while (scene) {
        if (paused) {
            waitPaused();
            continue;
        }
        if (!latchPadState()) {
            logInfo("replay done");
            stop();
            break;
        }
        scene->runTurn();
        checkPlay();
        if (!timer->isSkipDraw()) {
            scene->draw();
            showFrame();
        }
        if (scene->isFinished()) {
            scene = scene->next();
            timer->reset();
        }
        if (timer->getTurnCount() % statsInterval == 0) {
            logStats();
        }
        timer->advance();
        pollEvents();
    }
}

void Vantle::drawStats() {
    struct Entry {
        const char* label;
        int labelY;
        float labelWidth;
        std::int32_t value;
    };
    const Entry entries[] = {
        {"FPS", 180, 12, timer->getFps()},
        {"OBJS", 235, 12, scene ? scene->getObjectCount() : -1},
        {"TURNS", 290, 12, timer->getTurnCount()},
        {"FRM DROPS", 345, 10, timer->getFrameDrops()},
        {"SYS DROPS", 400, 10, timer->getSysDrops()},
    };
    for (const Entry& entry : entries) {
        drawString(entry.label, 490, entry.labelY, entry.labelWidth, 16, 1, 1, 1);
        drawNumber(entry.value, 555, entry.labelY + 25, 12, 16, 1, 1, 1);
    }
}

void Vantle::showFrame() {
    drawStats();
    // Without a video mode (it failed, or a headless test) there is nothing to swap.
    if (SDL_GetVideoSurface()) {
        SDL_GL_SwapBuffers();
    }
}

bool Vantle::latchPadState() {
    if (tape) {
        if (tape->atEnd()) {
            return false;
        }
        turnPad.latch(tape->next());
        playedTurns += 1;
        return true;
    }
    playedTurns += 1;
    const PadState state = readPadState(*padSource);
    recording.addTurn(state);
    turnPad.latch(state);
    return true;
}

void Vantle::checkPlay() {
    if (playedTurns % Recording::checkInterval != 0) {
        return;
    }
    const Recording::Check check{playedTurns, scene->getScore(), scene->getObjectCount()};
    if (!replay) {
        recording.addCheck(check);
        return;
    }
    const Recording::Check* recorded = replay->findCheck(playedTurns);
    if (recorded && !(*recorded == check) && !outOfStep) {
        outOfStep = true;
        logWarn("replay out of step at turn " + std::to_string(playedTurns));
    }
}

void Vantle::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT || pad->isPressed(QuitButton)) {
            logInfo("quit event catched");
            stop();
        } else if (isPauseKey(event)) {
            pausedByFocus = false;
            setPaused(!paused);
        } else if (isFocusChange(event)) {
            followFocus(event.active.gain != 0);
        } else if (event.type == SDL_VIDEOEXPOSE) {
            pauseFrameDue = true;  // the paused frame is drawn again; a running loop draws anyway
        }
    }
    if (quitRequested) {
        stop();
    }
}

void Vantle::followFocus(bool gained) {
    if (!gained && !paused) {
        setPaused(true);
        pausedByFocus = true;
    } else if (gained && pausedByFocus) {
        pausedByFocus = false;
        setPaused(false);
    }
}

void Vantle::setPaused(bool on) {
    if (on == paused) {
        return;
    }
    paused = on;
    if (paused) {
        timer->pause();
        sound->setPaused(true);
        pauseFrameDue = true;
    } else {
        timer->resume();
        sound->setPaused(false);
    }
}

void Vantle::waitPaused() {
    if (pauseFrameDue) {
        pauseFrameDue = false;
        scene->draw();
        // In the full-screen frame the world's frame leaves.
        drawPauseBanner();
        showFrame();
    }
    timer->idle();
    pollEvents();
}

void Vantle::stop() {
    logInfo("FPS: " + toDecimal(timer->getFps()));
    scene.reset();
}

void Vantle::requestQuit() {
    quitRequested = true;
}

PadInput& Vantle::getPad() {
    return turnPad;
}

FpsTimer& Vantle::getTimer() {
    return *timer;
}

void Vantle::setSlowDown(std::int32_t shift) {
    timer->setSlowDown(shift);
}

Rc& Vantle::getRc() {
    return rc;
}

void Vantle::noteBestStage(std::int32_t stage) {
    if (std::find(bestStages.begin(), bestStages.end(), stage) == bestStages.end()) {
        bestStages.push_back(stage);
    }
}

void Vantle::saveRecording() {
    if (replay) {
        return;
    }
    try {
        ReplayArchive("save/replays")
            .save(recording, difficultyName(playSettings.rank), bestStages);
    } catch (const std::exception& error) {
        logWarn(std::string("cannot keep the replay: ") + error.what());
    }
}

void Vantle::setTimerClock(Clock& clock) {
    timer = std::make_unique<FpsTimer>(rc.getBool("timerEnable"), clock);
    timer->setFps(60);
}

void Vantle::logStats() {
    std::string line =
        "FPS: " + toDecimal(timer->getFps()) + "  TURN: " + toDecimal(timer->getTurnCount());
    if (scene && scene->getObjectCount() != -1) {
        line += "  OBJS: " + toDecimal(scene->getObjectCount());
    }
    logInfo(line + "  DROPS: " + toDecimal(timer->getFrameDrops()));
}

Vantle& getApp() {
    return Registered<Vantle>::get("no application");
}
