#include "game/draw/world_drawer.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cmath>

#include "common/game_rc.h"
#include "game/draw/each_object.h"
#include "game/draw/object_drawing.h"
#include "game/draw/panel_drawing.h"
#include "game/media/font.h"
#include "game/media/texture.h"
#include "game/playfield/game.h"
#include "game/playfield/homing_shot.h"
#include "game/playfield/player.h"
#include "game/playfield/setting_bounds.h"
#include "game/playfield/shot_vanish_effect.h"
#include "game/playfield/string_effect.h"

namespace {

// Projection and camera of a frame: the eye looks at (320, 240) from z = -500 with y down.
void setUpFrame(double fieldOfView, double aspect, double farPlane) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fieldOfView, aspect, 0.1, farPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(320, 240, -500, 320, 240, 0, 0, -1, 0);
}

// The effects in slot order: the bursts go into the batch, a text is drawn at once after what
// the batch holds.
class EffectDrawer : public EffectVisitor {
  public:
    explicit EffectDrawer(VertexBatch& batch) : batch(batch) {}

    void visit(const ShotVanishEffect& effect) override { drawVanishBurst(batch, effect); }
    void visit(const StringEffect& effect) override {
        batch.flush();
        drawString(effect.getText(), effect.getX(), effect.getY(), effect.getWidth(),
                   effect.getHeight(), effect.getColorR(), effect.getColorG(), effect.getColorB());
    }

  private:
    VertexBatch& batch;
};

}  // namespace

WorldDrawer::WorldDrawer() {
    const Rc& rc = getRc();
    screenWidth = readWholeSetting(rc, "screenWidth");
    screenHeight = readWholeSetting(rc, "screenHeight");
    gameScreenX = readWholeSetting(rc, "gameScreenX");
    gameScreenY = readWholeSetting(rc, "gameScreenY");
    gameScreenWidth = readWholeSetting(rc, "gameScreenWidth");
    gameScreenHeight = readWholeSetting(rc, "gameScreenHeight");
    useBgTexture = rc.getBool("useBgTexture");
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
        return;
    }
    // Drawn in the full-screen frame that the previous frame left set up.
    if (useBgTexture) {
        drawBackground();
    }

    glViewport(gameScreenX, gameScreenY, gameScreenWidth, gameScreenHeight);
    setUpFrame(44, static_cast<double>(game.getGameWidth()) / game.getGameHeight(), 500);
    glPushMatrix();
    glTranslatef(170, 40, 0);
    drawObjects(game);
    drawBossBar(game);
    drawPlayfieldBorder(game);
    glPopMatrix();

    glViewport(0, 0, screenWidth, screenHeight);
    setUpFrame(45, static_cast<double>(screenWidth) / screenHeight, 1000);
    drawFade(game, screenWidth, screenHeight);
    drawResult(game);
    drawStatus(game);
}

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
    batch.flush();
    objectDraws = batch.getDrawCount();
}

void WorldDrawer::drawBackground() {
    bgPhase += 0.001f;
    const float p = bgPhase;
    const float a = 0.3f;
    const std::array<float, 4>& c = background->getTexCoords();
    const float left = c[0];
    const float top = c[1];
    const float right = c[2];
    const float bottom = c[3];
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    background->bind();
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(left + a * std::cos(7 * p), top + a * std::cos(97 * p));
    glVertex3f(0, -16, 0);
    glTexCoord2f(left + a * std::cos(77 * p), bottom + a * std::cos(17 * p));
    glVertex3f(0, 496, 0);
    glTexCoord2f(right + a * std::cos(27 * p), bottom + a * std::cos(67 * p));
    glVertex3f(600, 496, 0);
    glTexCoord2f(right + a * std::cos(57 * p), top + a * std::cos(37 * p));
    glVertex3f(600, -16, 0);
    glEnd();
    glEnable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}
