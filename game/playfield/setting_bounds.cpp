#include "game/playfield/setting_bounds.h"

#include <cmath>
#include <limits>
#include <optional>

#include "common/decimal.h"
#include "common/errors.h"
#include "common/game_rc.h"
#include "common/log.h"
#include "game/playfield/play_settings.h"
#include "game/playfield/player.h"

namespace {

constexpr double anyCount = std::numeric_limits<std::int32_t>::max();
// SDL 1.2 keeps a surface's rectangles in 16 bits: far beyond any screen.
constexpr double mostPixels = 32767;
// A barrier that ends after n turns leaves an aftermath of -(n + minimum), and n runs past the
// minimum by at most the turns the energy pays for: the minimum stays below half the range.
constexpr std::int32_t mostBarrierMinCount =
    (std::numeric_limits<std::int32_t>::max() - Player::fullBarrierEnergy) / 2;
// Far beyond any playfield, and its square and sums stay well inside a float.
constexpr double longest = 1e9;

const std::vector<SettingBounds> bounds = {
    {"screenWidth", true, 1, mostPixels},
    {"screenHeight", true, 1, mostPixels},
    {"gameScreenX", true, 0, mostPixels},
    {"gameScreenY", true, 0, mostPixels},
    {"gameScreenWidth", true, 1, mostPixels},
    {"gameScreenHeight", true, 1, mostPixels},
    {"stage", true, 0, anyCount},
    // The drawing divides by the playfield's height and width.
    {"gameWidth", true, 1, anyCount},
    {"gameHeight", true, 1, anyCount},
    {"enemyInvTurn", true, 0, anyCount},
    {"playerSize", true, 0, anyCount},
    {"playerBarrierMinCnt", true, 0, mostBarrierMinCount},
    {"lastStage", true, 0, anyCount},
    {"ships", true, 0, PlaySettings::mostShips},
    {"bossScoreDec1", true, 0, anyCount},
    {"bossScoreDec2", true, 0, anyCount},
    {"bossScoreDec3", true, 0, anyCount},
    {"bossScoreDec4", true, 0, anyCount},
    {"bossScoreDec5", true, 0, anyCount},
    {"bossScoreDec6", true, 0, anyCount},
    {"bossScoreDec7", true, 0, anyCount},
    {"playerCollSize", false, 0, longest},
    {"playerCounterSize", false, 0, longest},
    // A fraction of a half turn: 1 already leaves no bullet to graze.
    {"rokSlowDown", false, 0, 1},
    {"playerX", false, 0, longest},
    {"playerY", false, 0, longest},
    {"playerSpeed", false, 0, longest},
    {"playerSpeed2", false, 0, longest},
    {"rank", false, 0, 1},
    // The player's mix reads these itself (game/media sits below this table) and plays a value
    // outside at the nearer end.
    {"musicVolume", true, 0, 100},
    {"effectsVolume", true, 0, 100},
};

}  // namespace

const std::vector<SettingBounds>& settingBounds() {
    return bounds;
}

const SettingBounds& boundsOf(const std::string& key) {
    for (const SettingBounds& each : bounds) {
        if (key == each.key) {
            return each;
        }
    }
    throw Error(key + " is no number setting");
}

std::int32_t readWholeSetting(const Rc& rc, const std::string& key) {
    const SettingBounds& range = boundsOf(key);
    const std::int32_t value = rc.getInt(key);
    if (value < range.least) {
        throw ConversionError(rc.get(key));
    }
    if (value > range.most) {
        throw OverflowError(rc.get(key));
    }
    return value;
}

double readRealSetting(const Rc& rc, const std::string& key, double fallback) {
    const SettingBounds& range = boundsOf(key);
    const std::string text = rc.get(key);
    if (text.empty()) {
        return fallback;
    }
    const std::optional<double> value = parseWholeDouble(text);
    if (!value || std::isnan(*value)) {
        logWarn(key + " " + text + " is not a number; using " + toShortestDecimal(fallback));
        return fallback;
    }
    if (*value >= range.least && *value <= range.most) {
        return *value;
    }
    const double nearer = *value < range.least ? range.least : range.most;
    logWarn(key + " " + text + " is outside " + toShortestDecimal(range.least) + " to " +
            toShortestDecimal(range.most) + "; using " + toShortestDecimal(nearer));
    return nearer;
}
