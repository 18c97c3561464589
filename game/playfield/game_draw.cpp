/*
 * Draws a frame in two passes: the playfield in its own viewport, with the origin moved to the
 * field's corner, then the fade, the stage result and the status panel over the full screen.
 * Positions and counters come from the world as the turn left them. The full-screen camera stays
 * set at the end and serves the next frame's background.
 */
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "common/decimal.h"
#include "game/media/font.h"
#include "game/media/texture.h"
#include "game/playfield/best_scores.h"
#include "game/playfield/game.h"
#include "game/playfield/homing_shot.h"
#include "game/playfield/player.h"

namespace {

// Grows on every drawn frame that shows the background, so it wobbles slowly.
float bgPhase = 0.01f;

const float textWidth = 12;
const float textHeight = 16;
// Texts are placed for a screen this wide.
const std::int32_t layoutWidth = 640;

void vertex(float x, float y) {
    glVertex3f(x, y, 0);
}

void fillRect(float left, float top, float right, float bottom) {
    glBegin(GL_QUADS);
    vertex(left, top);
    vertex(right, top);
    vertex(right, bottom);
    vertex(left, bottom);
    glEnd();
}

void text(const std::string& value, std::int32_t x, std::int32_t y) {
    drawString(value, x, y, textWidth, textHeight, 1, 1, 1);
}

void number(std::int32_t value, std::int32_t x, std::int32_t y) {
    drawNumber(value, x, y, textWidth, textHeight, 1, 1, 1);
}

std::int32_t textLength(const std::string& value) {
    return static_cast<std::int32_t>(value.size());
}

void centredText(const std::string& value, std::int32_t y) {
    // Each character takes 12 units: a word of 5 letters starts at (640 - 60) / 2 = 290.
    text(value, (layoutWidth - 12 * textLength(value)) / 2, y);
}

// Projection and camera of a frame: the eye looks at (320, 240) from z = -500 with y down.
void setUpFrame(double fieldOfView, double aspect, double farPlane) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fieldOfView, aspect, 0.1, farPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // With a field of view of 45 degrees, about 414 units of height are visible at distance 500,
    // from y 33 to 447; full-screen texts have to stay within that.
    gluLookAt(320, 240, -500, 320, 240, 0, 0, -1, 0);
}

void drawBackground(Texture& texture) {
    // The phase is shared by all worlds and runs on from one play to the next. Each texture
    // coordinate swings by up to 0.3 at its own rate: factor 7 takes about 900 drawn frames for a
    // full swing, factor 97 about 65.
    bgPhase += 0.001f;
    const float p = bgPhase;
    const float a = 0.3f;
    const std::array<float, 4>& c = texture.getTexCoords();
    const float left = c[0];
    const float top = c[1];
    const float right = c[2];
    const float bottom = c[3];
    // The background is opaque, so blending is off for it. It is switched on again afterwards
    // because the bars and the fade need their alpha.
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    texture.bind();
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(left + a * std::cos(7 * p), top + a * std::cos(97 * p));
    vertex(0, -16);
    glTexCoord2f(left + a * std::cos(77 * p), bottom + a * std::cos(17 * p));
    vertex(0, 496);
    glTexCoord2f(right + a * std::cos(27 * p), bottom + a * std::cos(67 * p));
    vertex(600, 496);
    glTexCoord2f(right + a * std::cos(57 * p), top + a * std::cos(37 * p));
    vertex(600, -16);
    glEnd();
    glEnable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}

template <typename Slots>
void drawAll(const Slots& slots) {
    for (const auto& object : slots) {
        if (object) {
            object->draw();
        }
    }
}

}  // namespace

void Game::draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Drawn in the full-screen frame that the previous frame left set up.
    if (useBgTexture) {
        drawBackground(*background);
    }

    glViewport(gameScreenX, gameScreenY, gameScreenWidth, gameScreenHeight);
    setUpFrame(44, static_cast<double>(gameWidth) / gameHeight, 500);
    glPushMatrix();
    // From here on, coordinates are the playfield's own; the view's centre (320, 240) falls on its
    // point (150, 200).
    glTranslatef(170, 40, 0);
    drawAll(playerShots);
    drawAll(homingShots);
    drawAll(effects);
    player->draw();
    drawAll(bullets);
    drawAll(enemies);
    player->drawBarrier();

    // The bar fills during the boss's first 100 turns; a boss announced without life has none.
    if (boss != nullptr && bossMaxLife > 0) {
        // Full life is 250 units wide. A boss with 500 of 500 life counts as 200 at turn 40, which
        // gives a bar of 100. The pointer can be used here because removeDead() clears it when the
        // boss goes.
        float v = boss->getLife();
        if (boss->getTurn() < 100) {
            v = v * static_cast<float>(boss->getTurn()) * 0.01f;
        }
        const float w = v * 250 / bossMaxLife;
        glColor4f(1, 1, 1, 0.5f);
        fillRect(25, 25, 25 + w, 40);
    }
    if (bossScore > 0) {
        drawNumberLeft(bossScore, 10, 10, 8, 10, 1, 1, 1);
    }
    drawFrame();
    glPopMatrix();

    glViewport(0, 0, screenWidth, screenHeight);
    setUpFrame(45, static_cast<double>(screenWidth) / screenHeight, 1000);
    // The fade goes first so that it darkens the playfield but not the result and the status
    // panel.
    drawFade();
    drawResult();
    drawStatus();
}

void Game::drawFrame() {
    const float w = static_cast<float>(gameWidth);
    const float h = static_cast<float>(gameHeight);
    glColor3f(1, 1, 1);
    glBegin(GL_LINE_LOOP);
    vertex(0, 0);
    vertex(w, 0);
    vertex(w, h);
    vertex(0, h);
    glEnd();
}

// Fades in over the first 50 turns and out after a stage clear (count 60 to 110).
void Game::drawFade() {
    float a = 0;
    if (gameTurn < 50) {
        // Turn 0 gives 50 * 0.02 = 1, fully black; turn 25 gives 0.5.
        a = static_cast<float>(50 - gameTurn) * 0.02f;
    }
    if (clearCountdown > 60) {
        // A clear overrides the fade-in. Count 80 gives 0.4 and 110 gives 1; OpenGL clamps larger
        // values, so the field stays black until the count returns to 0.
        a = static_cast<float>(clearCountdown - 60) * 0.02f;
    }
    if (a > 0) {
        glColor4f(0, 0, 0, a);
        fillRect(0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    }
}

void Game::drawResult() {
    // runTurn() closes the stage before it draws, so at count 100 the last scene and the best
    // scores are already settled.
    if (clearCountdown < clearCountdownResult) {
        return;
    }
    centredText("STAGE" + toDecimal(stageNumber) + " RESULT", 80);
    centredText("SCORE", 120);
    centredText(toDecimal(score->getScore()), 140);
    // Closing the stage added one to sceneCount that has no row: a count of 4 lists scenes 0 to 2.
    for (std::int32_t i = 0; i < sceneCount - 1; ++i) {
        const std::int32_t y = 170 + 15 * i;
        text("SCENE" + toDecimal(i), 200, y);
        const std::string sceneScore = toDecimal(getStageSceneScore(i));
        // Right-aligned at x 440: five digits start at 380.
        text(sceneScore, 440 - 12 * textLength(sceneScore), y);
    }
    // Below the scenes: the stage's best, this one's own when it set it.
    const std::int32_t bestY = 170 + 15 * std::max(sceneCount - 1, 0) + 15;
    // A sceneCount of 4 puts this at 170 + 45 + 15 = 230 and the value at 250.
    centredText(newStageBest ? "NEW BEST" : "BEST", bestY);
    centredText(toDecimal(best->getStage(stageNumber)), bestY + 20);
}

void Game::drawStatus() {
    text("SCORE", 50, 170);
    number(score->getScore(), 145, 195);
    // The best total of the difficulty, which this play's score passes as it goes.
    drawString("BEST", 50, 214, 8, 10, 1, 1, 1);
    drawNumber(std::max(best->getTotal(), score->getScore()), 145, 214, 8, 10, 1, 1, 1);
    text("ROKS", 50, 300);
    number(player->getRokCount(), 145, 300);

    // A live homing shot shows a full bar, a recharging slot a shorter one.
    glColor4f(1, 1, 1, 0.7f);
    for (int i = 0; i < homingShotSlots; ++i) {
        std::int32_t h = homingCooldown[i];
        if (h <= 0) {
            continue;
        }
        // A shot in flight has a counter far above any recharge, so it is cut to 60, the full
        // height. A recharge of 30 draws a bar from y 350 to 380.
        if (h > homingSlotTaken) {
            h = homingSlotRecharge;
        }
        const float left = static_cast<float>(50 + 6 * i);
        fillRect(left, static_cast<float>(380 - h), left + 5, 380);
    }

    text("RATIO", 50, 400);
    number(getMultiplier(), 145, 400);
    text("BARRIER", 50, 230);
    glColor4f(1, 1, 1, 0.4f);
    // One point of the gauge is one unit of width.
    const float g = static_cast<float>(player->getBarrierGauge());
    glBegin(GL_QUADS);
    vertex(55, 260);
    vertex(55, 250);
    vertex(55 + g, 250);
    vertex(55 + g, 260);
    glEnd();
}
