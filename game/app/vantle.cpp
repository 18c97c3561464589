#include "game/app/vantle.h"

#include <SDL.h>

#include <cstdlib>

#include "common/decimal.h"
#include "common/errors.h"
#include "common/file_util.h"
#include "common/game_log.h"
#include "common/registered.h"
#include "game/app/fps_timer.h"
#include "game/app/front_end.h"
#include "game/app/game_window.h"
#include "game/app/main_loop.h"
#include "game/app/play_session.h"
#include "game/app/scene_game.h"
#include "game/app/sdl_clock.h"
#include "game/draw/screen_setup.h"
#include "game/input/generate_pad_input.h"
#include "game/input/joystick_mgr.h"
#include "game/input/pad_input.h"
#include "game/input/sdl_keyboard_state.h"
#include "game/media/font.h"
#include "game/media/sound.h"
#include "game/playfield/scene.h"
#include "game/playfield/setting_bounds.h"

namespace {

// SDL 1.2 falls back to text-console drivers (aalib, caca) when there is no X display, and a
// play needs an OpenGL window: unless the player names a driver, the game asks for X11.
void chooseVideoDriver() {
    const char* named = std::getenv("SDL_VIDEODRIVER");
    if (named == nullptr || *named == '\0') {
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
    }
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
    sound.reset();
    joystickMgr.reset();
    SDL_Quit();
    logInfo("quit done");
    Registered<Vantle>::clear(*this);
    Registered<Rc>::clear(rc);
}

void Vantle::init(const std::vector<std::string>& arguments) {
    Registered<Vantle>::set(*this);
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
    commandLine = arguments;
    reloadSettings();
    if (rc.has("replayFile")) {
        loadReplay(rc.get("replayFile"));
    }
}

void Vantle::reloadSettings() {
    rc = Rc();
    rc.loadDefault();
    rc.parseArgs(commandLine);
}

void Vantle::loadReplay(const std::string& fileName) {
    replay = std::make_unique<Recording>(Recording::fromText(readExistingFile(fileName), fileName));
    // The play reads its settings from the resource files when it begins: the recording's
    // win over them.
    for (const Recording::Setting& setting : replay->appliedSettings()) {
        rc.set(setting.first, setting.second);
    }
    logInfo("replay " + fileName);
}

void Vantle::initMisc() {
    logInfo("init misc");
    loadFont();
    setTimerClock(SdlClock::instance());
    sound = std::make_unique<Sound>();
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

    // The window's name, so that a player (and a window search) can tell it apart.
    SDL_WM_SetCaption("vantle", "vantle");
    if (isTitleRun()) {
        window.open(rc, bpp);
    } else {
        openDesignScreen(bpp);
    }
    // After a failed mode SDL's video information may point at a freed format: ask the screen.
    const SDL_Surface* screen = SDL_GetVideoSurface();
    logInfo("set bpp: " + toDecimal(screen ? screen->format->BitsPerPixel : 0));

    joystickMgr = std::make_unique<JoystickMgr>();
    pad = generatePadInput("save/key.conf");
    padSource = pad.get();
}

void Vantle::openDesignScreen(std::int32_t bpp) {
    screenWidth = readWholeSetting(rc, "screenWidth");
    screenHeight = readWholeSetting(rc, "screenHeight");
    Uint32 flags = SDL_OPENGL;
    if (rc.getInt("screenFull") != 0) {
        flags |= SDL_FULLSCREEN;
    }
    requireScreen(setVideoMode(screenWidth, screenHeight, bpp, flags));
}

void Vantle::initGL() {
    if (isTitleRun()) {
        window.setUpGl();
    } else {
        setUpScreen(screenWidth, screenHeight);
    }
}

bool Vantle::isTitleRun() const {
    return rc.has("startAtTitle");
}

void Vantle::run() {
    logInfo("run");
    if (isTitleRun()) {
        // The player's volumes, which never clip, and the varied pop.
        sound->usePlayerMix();
        FrontEnd front(*this, *padSource, SdlKeyboardState::instance());
        runScenes(front.first(), LoopKeys::Scenes);
    } else {
        runScenes(std::make_unique<SceneGame>(newSession()));
    }
    logInfo("run done");
}

std::unique_ptr<PlaySession> Vantle::newSession() {
    return std::make_unique<PlaySession>(*padSource, std::move(replay));
}

void Vantle::runScenes(std::unique_ptr<Scene> first, LoopKeys rules) {
    // A run from the title toggles full screen at any time.
    MainLoop running(*timer, *pad, *sound, rules, rules == LoopKeys::Scenes ? &window : nullptr);
    loop = &running;
    try {
        running.run(std::move(first));
    } catch (...) {
        loop = nullptr;
        throw;
    }
    loop = nullptr;
}

void Vantle::requestQuit() {
    if (loop != nullptr) {
        loop->requestQuit();
    }
}

bool Vantle::isPaused() const {
    return loop != nullptr && loop->isPaused();
}

FpsTimer& Vantle::getTimer() {
    return *timer;
}

Rc& Vantle::getRc() {
    return rc;
}

void Vantle::setTimerClock(Clock& clock) {
    // Replaces any earlier timer, so the rate is set again. The settings must be loaded by now,
    // since timerEnable is read from them.
    timer = std::make_unique<FpsTimer>(rc.getBool("timerEnable"), clock);
    timer->setFps(60);
}

Vantle& getApp() {
    return Registered<Vantle>::get("no application");
}
