/*
 * Draws the texts, numbers, bars and fades that surround or cover the playfield, reading them from
 * the game each time and keeping nothing between calls. Everything goes straight to OpenGL or the
 * font, in whatever coordinates the caller has set up, and later drawing lands on top of earlier.
 * Most colours are translucent, so blending has to be on for them to look as intended.
 */
#include "game/draw/panel_drawing.h"

#include <GL/gl.h>

#include <algorithm>
#include <string>

#include "common/decimal.h"
#include "game/draw/screen_shapes.h"
#include "game/media/font.h"
#include "game/playfield/best_scores.h"
#include "game/playfield/enemy.h"
#include "game/playfield/game.h"
#include "game/playfield/player.h"

namespace {

// The alignment sums in centredText and drawResult repeat this width as a plain 12, so they must
// change along with it.
const float textWidth = 12;
const float textHeight = 16;
// Texts are placed for a screen this wide.
const std::int32_t layoutWidth = 640;

void text(const std::string& value, std::int32_t x, std::int32_t y) {
    drawString(value, x, y, textWidth, textHeight, 1, 1, 1);
}

void number(std::int32_t value, std::int32_t x, std::int32_t y) {
    drawNumber(value, x, y, textWidth, textHeight, 1, 1, 1);
}

std::int32_t textLength(const std::string& value) {
    // Signed, so that a text wider than the layout gets a negative x; with the unsigned size the
    // subtraction would wrap round.
    return static_cast<std::int32_t>(value.size());
}

void centredText(const std::string& value, std::int32_t y) {
    // "SCORE" takes 5 * 12 = 60 units and so starts at (640 - 60) / 2 = 290.
    text(value, (layoutWidth - 12 * textLength(value)) / 2, y);
}

}  // namespace

std::optional<float> bossBarLength(const Game& game) {
    const Enemy* boss = game.getBoss();
    // Besides a missing boss, this keeps a maximum life of 0 from reaching the division below.
    if (boss == nullptr || game.getBossMaxLife() <= 0) {
        return std::nullopt;
    }
    float v = boss->getLife();
    // The bar grows to its real length over the boss's first 100 turns. With 200 of 400 life at
    // turn 50, v becomes 100 and the bar 62.5 units long, half of the 125 it shows from turn 100.
    if (boss->getTurn() < 100) {
        v = v * static_cast<float>(boss->getTurn()) * 0.01f;
    }
    return v * 250 / game.getBossMaxLife();
}

void drawBossBar(const Game& game) {
    if (const std::optional<float> w = bossBarLength(game)) {
        glColor4f(1, 1, 1, 0.5f);
        fillRect(25, 25, 25 + *w, 40);
    }
    // Tested apart from the bar, so the score can show when there is no bar to draw.
    if (game.getBossScore() > 0) {
        drawNumberLeft(game.getBossScore(), 10, 10, 8, 10, 1, 1, 1);
    }
}

void drawPlayfieldBorder(const Game& game) {
    const float w = static_cast<float>(game.getGameWidth());
    const float h = static_cast<float>(game.getGameHeight());
    glColor3f(1, 1, 1);
    outlineRect(0, 0, w, h);
}

// Fades in over the first 50 turns and out after a stage clear (count 60 to 110).
void drawFade(const Game& game, std::int32_t screenWidth, std::int32_t screenHeight) {
    // The frame shows the turn that has just run.
    const std::int32_t turn = game.getTurnCount() - 1;
    float a = 0;
    if (turn < 50) {
        a = static_cast<float>(50 - turn) * 0.02f;
    }
    // Replaces the fade-in if both apply. The count rises toward black: 85 gives an alpha of 0.5
    // and 110 gives 1.
    if (game.getClearCountdown() > 60) {
        a = static_cast<float>(game.getClearCountdown() - 60) * 0.02f;
    }
    if (a > 0) {
        glColor4f(0, 0, 0, a);
        fillRect(0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    }
}

void drawResult(const Game& game) {
    if (game.getClearCountdown() < Game::clearCountdownResult) {
        return;
    }
    const std::int32_t stage = game.getStageNumber();
    const std::int32_t scenes = game.getSceneCount();
    centredText("STAGE" + toDecimal(stage) + " RESULT", 80);
    centredText("SCORE", 120);
    centredText(toDecimal(game.getScore().getScore()), 140);
    // Lists scenes 0 to scenes - 2; the last scene gets no row.
    for (std::int32_t i = 0; i < scenes - 1; ++i) {
        const std::int32_t y = 170 + 15 * i;
        text("SCENE" + toDecimal(i), 200, y);
        const std::string sceneScore = toDecimal(game.getStageSceneScore(i));
        // Right-aligned to end at 440: a score of four digits starts at 392.
        text(sceneScore, 440 - 12 * textLength(sceneScore), y);
    }
    // Below the scenes: the stage's best, this one's own when it set it.
    const std::int32_t bestY = 170 + 15 * std::max(scenes - 1, 0) + 15;
    // With 5 scenes the rows end at y = 215 and this line stands at 245. The max keeps a scene
    // count of 0 from moving it up among the rows.
    centredText(game.isNewStageBest() ? "NEW BEST" : "BEST", bestY);
    centredText(toDecimal(game.getBestScores().getStage(stage)), bestY + 20);
}

void drawStatus(const Game& game) {
    const std::int32_t score = game.getScore().getScore();
    const Player& player = game.getPlayer();
    text("SCORE", 50, 170);
    number(score, 145, 195);
    // The best total of the difficulty, which this play's score passes as it goes.
    drawString("BEST", 50, 214, 8, 10, 1, 1, 1);
    drawNumber(std::max(game.getBestScores().getTotal(), score), 145, 214, 8, 10, 1, 1, 1);
    text("ROKS", 50, 300);
    number(player.getRokCount(), 145, 300);

    // 380 is the baseline of the bars, which grow upward from it.
    drawHomingSlots(game, 50, 380);

    text("RATIO", 50, 400);
    number(game.getMultiplier(), 145, 400);
    text("BARRIER", 50, 230);
    glColor4f(1, 1, 1, 0.4f);
    // One unit of gauge is one unit of width, so an empty gauge leaves no bar.
    const float g = static_cast<float>(player.getBarrierGauge());
    glBegin(GL_QUADS);
    glVertex3f(55, 260, 0);
    glVertex3f(55, 250, 0);
    glVertex3f(55 + g, 250, 0);
    glVertex3f(55 + g, 260, 0);
    glEnd();
}

void drawHomingSlots(const Game& game, float left, float bottom) {
    // A live homing shot shows a full bar, a recharging slot a shorter one.
    glColor4f(1, 1, 1, 0.7f);
    for (int i = 0; i < Game::homingShotSlots; ++i) {
        std::int32_t h = game.getHomingCooldown(i);
        if (h <= 0) {
            continue;
        }
        // Values above homingSlotTaken stand for a shot in flight; they are cut to the full
        // recharge height so that the bar does not grow beyond it.
        if (h > Game::homingSlotTaken) {
            h = Game::homingSlotRecharge;
        }
        // Placed by slot number, so an empty slot leaves a gap and the others stay put. Bars are 5
        // wide and 1 apart: slot 2 covers left + 12 to left + 17.
        const float x = left + static_cast<float>(6 * i);
        fillRect(x, bottom - static_cast<float>(h), x + 5, bottom);
    }
}

void drawEnding(const Game& game, std::int32_t screenWidth, std::int32_t screenHeight) {
    centredText(game.isGameOverEnding() ? "GAME OVER" : "THE END", 100);
    centredText("TOTAL SCORE", 150);
    centredText(toDecimal(game.getScore().getScore()), 170);
    centredText(game.isNewBestTotal() ? "NEW BEST" : "BEST TOTAL", 210);
    // Taking the larger keeps the best from showing less than the total score printed above it.
    centredText(toDecimal(std::max(game.getBestScores().getTotal(), game.getScore().getScore())),
                230);
    centredText("STAGES CLEARED", 270);
    centredText(toDecimal(game.getStagesCleared()), 290);
    if (game.getContinues() > 0) {
        centredText("CONTINUED", 330);
    }
    // The black cover comes last so that it hides the texts too, thinning from solid at turn 0 to
    // half at 25 and gone at 50.
    const std::int32_t turn = game.getEndingTurn();
    if (turn < 50) {
        glColor4f(0, 0, 0, static_cast<float>(50 - turn) * 0.02f);
        fillRect(0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    }
}

// The position is fixed and does not follow the playfield's or the window's size. The dark box has
// to come first, since the outline and the letters are blended over it.
void drawPauseBanner() {
    const float left = 247;
    const float top = 210;
    const float right = 399;
    const float bottom = 254;
    glColor4f(0, 0, 0, 0.8f);
    fillRect(left, top, right, bottom);
    glColor4f(1, 1, 1, 0.6f);
    outlineRect(left, top, right, bottom);
    // The font's cells are translucent: three passes make them white.
    for (int pass = 0; pass < 3; ++pass) {
        drawString("PAUSE", 260, 232, 24, 32, 1, 1, 1);
    }
}
