#include "game/draw/player_look_drawer.h"

#include <GL/gl.h>

#include "common/game_rc.h"
#include "game/draw/each_object.h"
#include "game/draw/effect_drawing.h"
#include "game/draw/object_drawing.h"
#include "game/draw/panel_drawing.h"
#include "game/draw/picture_frame.h"
#include "game/draw/player_panel.h"
#include "game/draw/player_shapes.h"
#include "game/playfield/game.h"
#include "game/playfield/homing_shot.h"
#include "game/playfield/setting_bounds.h"
#include "game/playfield/string_effect.h"

namespace {

// The announcements as titles, over the fade.
class TitleDrawer : public EffectVisitor {
  public:
    explicit TitleDrawer(const Game& game) : game(game) {}

    void visit(const ShotVanishEffect&) override {}
    void visit(const StringEffect& effect) override {
        // The result's own scene, announced at the clear, is not shown over the result; no
        // title stands over GAME OVER.
        if (isAnnouncement(effect) && game.getClearCountdown() == 0 &&
            game.getContinueOffer() == nullptr) {
            drawTitle(effect, game);
        }
    }

  private:
    const Game& game;
};

}  // namespace

PlayerLookDrawer::PlayerLookDrawer(const WindowFit& fit) : fit(fit) {
    const Rc& rc = getRc();
    // The playfield's viewport in the picture, whose height is that of the layout.
    playfield = {readWholeSetting(rc, "gameScreenX"), readWholeSetting(rc, "gameScreenY"),
                 readWholeSetting(rc, "gameScreenWidth"), readWholeSetting(rc, "gameScreenHeight")};
    useBgTexture = rc.getBool("useBgTexture");
}

PlayerLookDrawer::~PlayerLookDrawer() = default;

void PlayerLookDrawer::draw(const Game& game) {
    // Without the texture the design's grey shows around the playfield.
    const float clear = useBgTexture ? 0.0f : 0.1f;
    beginPicture(fit, clear, clear, clear);
    if (game.isEnding()) {
        useFullScreenFrame(fit);
        drawEnding(game, WindowFit::pictureWidth, WindowFit::pictureHeight);
        return;
    }
    drawPlay(game);
}

void PlayerLookDrawer::drawPlay(const Game& game) {
    useFullScreenFrame(fit);
    if (useBgTexture) {
        bgPhase += 0.001f;
        drawWobblingBackground(backgrounds.of(game.getStageNumber()), bgPhase);
    }

    usePictureViewport(fit, playfield);
    setUpFrame(44, static_cast<double>(game.getGameWidth()) / game.getGameHeight(), 500);
    glPushMatrix();
    glTranslatef(170, 40, 0);
    drawObjects(game);
    drawNamedBossBar(game);
    drawPlayfieldBorder(game);
    glPopMatrix();

    useFullScreenFrame(fit);
    drawFade(game, WindowFit::pictureWidth, WindowFit::pictureHeight);
    TitleDrawer titles(game);
    forEachObject(game.getEffects(), [&titles](const Effect& effect) { effect.accept(titles); });
    drawPlayerResult(game);
    drawContinueOffer(game);
    drawPlayerPanel(game);
}

void PlayerLookDrawer::drawObjects(const Game& game) {
    drawPlayerShots(batch, game.getPlayerShots(), game.getPlayer());
    forEachObject(game.getHomingShots(),
                  [this](const HomingShot& shot) { drawHomingShot(batch, shot); });
    // The announcements are drawn as titles afterwards.
    EffectDrawer effects(batch, isAnnouncement);
    forEachObject(game.getEffects(), [&effects](const Effect& effect) { effect.accept(effects); });
    drawLitShip(batch, game.getPlayer());
    // The bullets over the enemies and their debris, so that nothing dims them.
    forEachObject(game.getEnemies(),
                  [this](const Enemy& enemy) { drawBracketedEnemy(batch, enemy); });
    forEachObject(game.getBullets(),
                  [this](const Shot& shot) { drawRimmedBullet(batch, shot, cores); });
    drawBarrier(batch, game.getPlayer());
    // Over everything, so that it reads over any bullet.
    // The radius the collisions use, as the play read it.
    drawHitBox(batch, game.getPlayer(), game.getPlaySettings().playerCollSize);
    batch.flush();
}

void PlayerLookDrawer::reloadTextures() {
    backgrounds.forget();
}
