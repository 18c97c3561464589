/*
 * Draws a whole frame from a read-only world, back to front, switching between a full-screen view
 * and the playfield's own viewport. The objects are gathered in one vertex batch, which is sent
 * before the boss bar and border are drawn. Each frame ends in the full-screen view, and the next
 * frame's background depends on that.
 */
#include "game/draw/world_drawer.h"

#include <GL/gl.h>

#include "common/game_rc.h"
#include "game/draw/each_object.h"
#include "game/draw/effect_drawing.h"
#include "game/draw/object_drawing.h"
#include "game/draw/panel_drawing.h"
#include "game/draw/picture_frame.h"
#include "game/draw/player_panel.h"
#include "game/media/texture.h"
#include "game/playfield/game.h"
#include "game/playfield/homing_shot.h"
#include "game/playfield/player.h"
#include "game/playfield/setting_bounds.h"

WorldDrawer::WorldDrawer() {
    const Rc& rc = getRc();
    screenWidth = readWholeSetting(rc, "screenWidth");
    screenHeight = readWholeSetting(rc, "screenHeight");
    gameScreenX = readWholeSetting(rc, "gameScreenX");
    gameScreenY = readWholeSetting(rc, "gameScreenY");
    gameScreenWidth = readWholeSetting(rc, "gameScreenWidth");
    gameScreenHeight = readWholeSetting(rc, "gameScreenHeight");
    useBgTexture = rc.getBool("useBgTexture");
    // Without the background picture the screen is cleared to dark grey; this OpenGL call is one
    // reason the context must exist before construction.
    if (!useBgTexture) {
        glClearColor(0.1f, 0.1f, 0.1f, 0);
    }
    background = std::make_unique<Texture>("bgl.bmp");
}

WorldDrawer::~WorldDrawer() = default;

void WorldDrawer::draw(const Game& game) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (game.isEnding()) {
        glViewport(0, 0, screenWidth, screenHeight);
        setUpFrame(45, static_cast<double>(screenWidth) / screenHeight, 1000);
        drawEnding(game, screenWidth, screenHeight);
        // The closing screen replaces everything else, but it too leaves the full-screen view set
        // up.
        return;
    }
    // Drawn in the full-screen frame that the previous frame left set up.
    if (useBgTexture) {
        drawBackground();
    }

    glViewport(gameScreenX, gameScreenY, gameScreenWidth, gameScreenHeight);
    setUpFrame(44, static_cast<double>(game.getGameWidth()) / game.getGameHeight(), 500);
    glPushMatrix();
    // Shifts the playfield's origin for the objects, boss bar and border alone; the pop below
    // undoes it.
    glTranslatef(170, 40, 0);
    drawObjects(game);
    drawBossBar(game);
    drawPlayfieldBorder(game);
    glPopMatrix();

    glViewport(0, 0, screenWidth, screenHeight);
    // Needed by the fade, result and status below, and by the background of the following frame.
    setUpFrame(45, static_cast<double>(screenWidth) / screenHeight, 1000);
    drawFade(game, screenWidth, screenHeight);
    drawResult(game);
    // Only a play with ships to lose has one, which the design's play has not.
    drawContinueOffer(game);
    drawStatus(game);
}

// The order of the groups is the order of blending, so later groups appear over earlier ones:
// enemies cover bullets, and the barrier covers both.
void WorldDrawer::drawObjects(const Game& game) {
    batch.resetDrawCount();
    forEachObject(game.getPlayerShots(), [this](const Shot& shot) { drawShape(batch, shot); });
    forEachObject(game.getHomingShots(),
                  [this](const HomingShot& shot) { drawHomingShot(batch, shot); });
    EffectDrawer effects(batch);
    forEachObject(game.getEffects(), [&effects](const Effect& effect) { effect.accept(effects); });
    drawShip(batch, game.getPlayer());
    forEachObject(game.getBullets(), [this](const Shot& shot) { drawShape(batch, shot); });
    forEachObject(game.getEnemies(), [this](const Enemy& enemy) { drawEnemy(batch, enemy); });
    drawBarrier(batch, game.getPlayer());
    // Must happen while the playfield's shift is still in force, because the batch uses the
    // modelview matrix current at this moment. The draw count is complete only afterwards.
    batch.flush();
    objectDraws = batch.getDrawCount();
}

void WorldDrawer::drawBackground() {
    // Advances per drawn frame, not per turn, so the wobble's speed follows the frame rate.
    bgPhase += 0.001f;
    drawWobblingBackground(*background, bgPhase);
}

void WorldDrawer::reloadTextures() {
    background->forget();
    background = std::make_unique<Texture>("bgl.bmp");
}
