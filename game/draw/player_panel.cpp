/*
 * Draws the figures, titles and result of a play as text in the cell font over plain rectangles.
 * Every figure is read from the Game at the moment of drawing and nothing is kept between frames.
 * The caller must have set up the right frame first, since positions are plain layout units with y
 * growing downwards. Names are put in upper case, then measured by their character count to find a
 * width that fits and, for centred lines, the x to start from. Dark or light bands are drawn
 * before the text that stands on them.
 */
#include "game/draw/player_panel.h"

#include <GL/gl.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "common/decimal.h"
#include "game/draw/panel_drawing.h"
#include "game/draw/screen_shapes.h"
#include "game/media/font.h"
#include "game/playfield/best_scores.h"
#include "game/playfield/continue_offer.h"
#include "game/playfield/difficulty.h"
#include "game/playfield/game.h"
#include "game/playfield/player.h"
#include "game/playfield/string_effect.h"

namespace {

// The words the world's announcements begin with.
const std::string stageWord = "STAGE";
const std::string sceneWord = "SCENE";

// Widths are per character, so a text's length is its character count times the width.
constexpr float big = 12;
constexpr float bigHeight = 16;
constexpr float small = 8;
constexpr float smallHeight = 10;
constexpr std::int32_t layoutWidth = 640;
// The full-screen camera shows x from about 44 to 596 at z = 0, so a panel text has to stay within
// that: the right one ends by 484 + 104 = 588.
constexpr std::int32_t leftColumn = 52;
constexpr std::int32_t leftValues = 145;
constexpr std::int32_t rightColumn = 484;
// The right panel's texts end before this.
constexpr float rightRoom = 104;

// The font's cells are translucent: drawn twice, a text reads as white.
void text(const std::string& value, std::int32_t x, std::int32_t y, float width, float height) {
    for (int pass = 0; pass < 2; ++pass) {
        drawString(value, x, y, width, height, 1, 1, 1);
    }
}

// Drawn once, a text reads as grey.
void dimText(const std::string& value, std::int32_t x, std::int32_t y, float width, float height) {
    drawString(value, x, y, width, height, 1, 1, 1);
}

void number(std::int32_t value, std::int32_t x, std::int32_t y, float width, float height) {
    for (int pass = 0; pass < 2; ++pass) {
        drawNumber(value, x, y, width, height, 1, 1, 1);
    }
}

// Counts bytes, one font cell for each; a character of several bytes would be measured too wide.
float lengthOf(const std::string& value) {
    return static_cast<float>(value.size());
}

// The x at which a text of this width per character stands centred on the screen: a glyph's
// cells lie from 5/16 to 15/16 of its width, so the text is moved left by an eighth of one.
std::int32_t centredX(const std::string& value, float width) {
    // "STAGE 3" at width 30: (640 - 210) / 2 - 3.75 = 211.25, cut to 211.
    return static_cast<std::int32_t>(
        (static_cast<float>(layoutWidth) - width * lengthOf(value)) / 2 - width / 8);
}

void centred(const std::string& value, std::int32_t y, float width, float height) {
    text(value, centredX(value, width), y, width, height);
}

// The width per character that fits the text into `room`, at most `widest`.
float fitted(const std::string& value, float widest, float room) {
    // An empty text would divide by zero. With 104 units of room and a widest of 8, 13 characters
    // keep the 8 and 20 shrink to 5.2; the height is not scaled with it.
    return value.empty() ? widest : std::min(widest, room / lengthOf(value));
}

std::string stageTitle(const Game& game) {
    return stageWord + " " + toDecimal(game.getStageNumber());
}

// A small ship: the rhombus of the ship's squares seen from afar.
void shipIcon(float x, float y) {
    // Sets no colour: the caller's current one is used.
    glBegin(GL_QUADS);
    glVertex3f(x, y - 6, 0);
    glVertex3f(x + 5, y, 0);
    glVertex3f(x, y + 6, 0);
    glVertex3f(x - 5, y, 0);
    glEnd();
}

void drawShips(const Game& game) {
    // No value means a play that does not count ships, unlike a count of 0, which still shows the
    // label.
    const std::optional<std::int32_t> ships = game.getShipsLeft();
    if (!ships) {
        return;
    }
    text("SHIPS", leftColumn, 140, big, bigHeight);
    constexpr std::int32_t icons = 5;
    glColor4f(0.6f, 0.9f, 1.0f, 0.9f);
    // The fifth icon is centred at 58 + 56 = 114 and ends at 119, short of the number at 145 that
    // gives the full count from six ships on.
    for (std::int32_t i = 0; i < std::min(*ships, icons); ++i) {
        shipIcon(static_cast<float>(leftColumn + 6 + 14 * i), 162);
    }
    if (*ships > icons) {
        number(*ships, leftValues, 162, small, smallHeight);
    }
}

void drawBarrier(const Player& player) {
    const std::int32_t energy = player.getBarrierEnergy();
    text("BARRIER", leftColumn, 190, big, bigHeight);
    number(barriersReady(energy), leftValues, 212, small, smallHeight);
    const float left = 55;
    const float full = 80;
    // The cast comes before the division, which would otherwise drop the fraction in whole
    // numbers. The length is not clamped: the energy has to stay within 0 and the full reserve for
    // the bar to stay in its trough.
    const float length = full * static_cast<float>(energy) / Player::fullBarrierEnergy;
    glColor4f(1, 1, 1, 0.15f);
    fillRect(left, 207, left + full, 217);
    glColor4f(0.55f, 0.85f, 1.0f, 0.8f);
    fillRect(left, 207, left + length, 217);
    // One mark where each barrier's share begins.
    glColor4f(0, 0, 0, 0.9f);
    // Starts at 1 and stops short of the full reserve, as the ends of the bar need no mark. With a
    // barrier costing a quarter, the marks stand at 75, 95 and 115.
    for (std::int32_t i = 1; i < Player::fullBarrierEnergy / Player::barrierRaiseCost; ++i) {
        const float x = left + full * static_cast<float>(i * Player::barrierRaiseCost) /
                                   Player::fullBarrierEnergy;
        fillRect(x - 0.5f, 207, x + 0.5f, 217);
    }
}

void drawHoming(const Game& game) {
    text("ROKS", leftColumn, 250, big, bigHeight);
    number(game.getPlayer().getRokCount(), leftValues, 250, big, bigHeight);
    drawHomingSlots(game, static_cast<float>(leftColumn), 330);
}

}  // namespace

std::string shownName(const std::string& name) {
    std::string shown = name;
    // The lambda takes an unsigned char because std::toupper is undefined for negative values,
    // which a plain char may hold.
    std::transform(shown.begin(), shown.end(), shown.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return shown;
}

std::int32_t barriersReady(std::int32_t energy) {
    // Rounds up, so energy from 1 to one raise cost gives 1 and one unit more gives 2. The test
    // for zero or less keeps a deeply negative energy from giving a negative count.
    return energy <= 0 ? 0 : (energy + Player::barrierRaiseCost - 1) / Player::barrierRaiseCost;
}

void drawPlayerPanel(const Game& game) {
    const std::int32_t score = game.getScore().getScore();
    text("SCORE", leftColumn, 60, big, bigHeight);
    number(score, leftValues, 82, big, bigHeight);
    text("BEST", leftColumn, 104, small, smallHeight);
    // The running score counts as the best as soon as it passes the stored total, so BEST never
    // shows less than SCORE.
    number(std::max(game.getBestScores().getTotal(), score), leftValues, 104, small, smallHeight);
    drawShips(game);
    drawBarrier(game.getPlayer());
    drawHoming(game);
    text("RATIO", leftColumn, 360, big, bigHeight);
    number(game.getMultiplier(), leftValues, 382, big, bigHeight);

    // Without a stage number above 0 there is no title or name to show; the difficulty below keeps
    // its place either way.
    if (game.getStageNumber() > 0) {
        const std::string title = stageTitle(game);
        text(title, rightColumn, 60, fitted(title, big, rightRoom), bigHeight);
        const std::string name = shownName(game.getStageName());
        text(name, rightColumn, 82, fitted(name, small, rightRoom), smallHeight);
    }
    const std::string difficulty = shownName(difficultyName(game.getPlaySettings().rank));
    text(difficulty, rightColumn, 104, fitted(difficulty, small, rightRoom), smallHeight);
}

void drawNamedBossBar(const Game& game) {
    if (const std::optional<float> w = bossBarLength(game)) {
        // Dark under the name, the bonus and the bar, so that they read over the bullets.
        glColor4f(0, 0, 0, 0.6f);
        // Reaches one unit beyond a full bar, which ends at 25 + 250 = 275.
        fillRect(24, 8, 276, 41);
        glColor4f(1, 0.55f, 0.4f, 0.85f);
        fillRect(25, 25, 25 + *w, 40);
        const std::string name = shownName(game.getBossName());
        // The room of 160 ends the name by x = 185, leaving the right end of the strip to the
        // bonus.
        text(name, 25, 15, fitted(name, small, 160), smallHeight);
    }
    // Tested apart from the bar: a boss without a life bar can still have a bonus to show.
    if (game.getBossScore() > 0) {
        number(game.getBossScore(), 268, 15, small, smallHeight);
    }
}

bool isAnnouncement(const StringEffect& effect) {
    // Text alone is not enough: an effect elsewhere on the field may begin with the same word, so
    // the exact place must match too.
    if (effect.getX() != Game::announcementX || effect.getY() != Game::announcementY) {
        return false;
    }
    const std::string& text = effect.getText();
    // rfind from position 0 can match only at the start, which makes it a prefix test that does
    // not search the rest.
    return text.rfind(stageWord, 0) == 0 || text.rfind(sceneWord, 0) == 0;
}

void drawTitle(const StringEffect& announcement, const Game& game) {
    const std::string& text = announcement.getText();
    // Only the first word of a stage's announcement matters here; number and name come from the
    // game.
    if (text.rfind(stageWord, 0) == 0) {
        centred(stageTitle(game), 190, 30, 40);
        const std::string name = shownName(game.getStageName());
        centred(name, 240, fitted(name, 16, 300), 20);
        return;
    }
    // Puts a space after the word: "SCENE2" becomes "SCENE 2". The text must have passed
    // isAnnouncement, since substr throws on one shorter than the word.
    centred(sceneWord + " " + text.substr(sceneWord.size()), 200, 20, 26);
}

void drawPlayerResult(const Game& game) {
    if (game.getClearCountdown() < Game::clearCountdownResult) {
        return;
    }
    const std::int32_t stage = game.getStageNumber();
    centred(stageTitle(game) + " RESULT", 60, big, bigHeight);
    const std::string name = shownName(game.getStageName());
    centred(name, 82, fitted(name, small, 300), smallHeight);
    centred("STAGE SCORE", 116, big, bigHeight);
    centred(toDecimal(game.getStageScore()), 136, big, bigHeight);
    centred("TOTAL", 164, big, bigHeight);
    centred(toDecimal(game.getScore().getScore()), 184, big, bigHeight);
    const std::int32_t scenes = game.getSceneCount();
    // The result's own scene closes the last one: scenes - 1 of them were played.
    for (std::int32_t i = 0; i < scenes - 1; ++i) {
        const std::int32_t y = 218 + 18 * i;
        text(sceneWord + " " + toDecimal(i + 1), 200, y, big, bigHeight);
        const std::string sceneScore = toDecimal(game.getStageSceneScore(i));
        // Aligns the scores at their right end, x = 440: "1234" takes 48 units and starts at 392.
        text(sceneScore, 440 - static_cast<std::int32_t>(big * lengthOf(sceneScore)), y, big,
             bigHeight);
    }
    // Follows the last scene's row: with 4 scenes the rows are at 218, 236 and 254, and this is
    // 218 + 54 + 12 = 284. The max keeps a count of 0 from moving it up into the totals.
    const std::int32_t bestY = 218 + 18 * std::max(scenes - 1, 0) + 12;
    centred(game.isNewStageBest() ? "NEW BEST" : "BEST", bestY, big, bigHeight);
    centred(toDecimal(game.getBestScores().getStage(stage)), bestY + 20, big, bigHeight);
}

void drawContinueOffer(const Game& game) {
    const ContinueOffer* offer = game.getContinueOffer();
    if (offer == nullptr) {
        return;
    }
    // The playfield's place in the 640 by 480 layout.
    glColor4f(0, 0, 0, 0.7f);
    fillRect(145, 6, 496, 474);
    // Once the question no longer stands, or before it does, the dimmed field carries only this
    // title.
    if (!offer->isAsking()) {
        centred("GAME OVER", 200, 28, 36);
        return;
    }
    centred("CONTINUE?", 150, 20, 26);
    centred(toDecimal(offer->getSecondsLeft()), 214, 36, 48);
    const struct {
        const char* label;
        bool chosen;
    } choices[] = {{"YES", offer->isYesChosen()}, {"NO", !offer->isYesChosen()}};
    std::int32_t y = 290;
    for (const auto& choice : choices) {
        if (choice.chosen) {
            glColor4f(1, 1, 1, 0.2f);
            // Bands are 28 high and the rows 34 apart, which leaves a gap of 6 between the two
            // places.
            fillRect(260, static_cast<float>(y - 14), 380, static_cast<float>(y + 14));
            centred(choice.label, y, 16, 20);
        } else {
            // Centred with the same width as the lit label, so a word does not shift when the
            // choice changes.
            dimText(choice.label, centredX(choice.label, 16), y, 16, 20);
        }
        y += 34;
    }
}
