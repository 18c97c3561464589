#include "game/playfield/play_settings.h"

#include <cmath>
#include <limits>

#include "common/decimal.h"
#include "common/errors.h"
#include "common/game_rc.h"
#include "common/log.h"
#include "game/playfield/player.h"

namespace {

constexpr std::int32_t anyCount = std::numeric_limits<std::int32_t>::max();
// A barrier that ends after n turns leaves an aftermath of -(n + minimum), and n runs past the
// minimum by at most the turns the energy pays for: the minimum stays below half the range.
constexpr std::int32_t mostBarrierMinCount =
    (std::numeric_limits<std::int32_t>::max() - Player::fullBarrierEnergy) / 2;
// Far beyond any playfield, and its square and sums stay well inside a float.
constexpr double longest = 1e9;

struct CountSetting {
    const char* key;
    std::int32_t PlaySettings::*field;
    std::int32_t most;
};

struct RealSetting {
    const char* key;
    float PlaySettings::*field;
    double most;
};

const CountSetting countSettings[] = {
    {"stage", &PlaySettings::stage, anyCount},
    {"gameWidth", &PlaySettings::gameWidth, anyCount},
    {"gameHeight", &PlaySettings::gameHeight, anyCount},
    {"enemyInvTurn", &PlaySettings::enemyInvTurn, anyCount},
    {"playerSize", &PlaySettings::playerSize, anyCount},
    {"playerBarrierMinCnt", &PlaySettings::playerBarrierMinCnt, mostBarrierMinCount},
};

// The mode's settings, read only when they are set.
const CountSetting modeSettings[] = {
    {"lastStage", &PlaySettings::lastStage, anyCount},
    {"ships", &PlaySettings::ships, PlaySettings::mostShips},
};

const RealSetting realSettings[] = {
    {"playerCollSize", &PlaySettings::playerCollSize, longest},
    {"playerCounterSize", &PlaySettings::playerCounterSize, longest},
    // A fraction of a half turn: 1 already leaves no bullet to graze.
    {"rokSlowDown", &PlaySettings::rokSlowDown, 1},
    {"playerX", &PlaySettings::playerX, longest},
    {"playerY", &PlaySettings::playerY, longest},
    {"playerSpeed", &PlaySettings::playerSpeed, longest},
    {"playerSpeed2", &PlaySettings::playerSpeed2, longest},
};

const char* const bossScoreDecKey = "bossScoreDec";

std::int32_t readCount(const Rc& rc, const std::string& key, std::int32_t most) {
    const std::int32_t value = rc.getInt(key);
    if (value < 0) {
        throw ConversionError(rc.get(key));
    }
    if (value > most) {
        throw OverflowError(rc.get(key));
    }
    return value;
}

std::string bossKey(std::size_t index) {
    return bossScoreDecKey + toDecimal(static_cast<std::int32_t>(index + 1));
}

void addModeEntries(std::vector<std::pair<std::string, std::string>>& entries,
                    const PlaySettings& settings) {
    for (const CountSetting& setting : modeSettings) {
        entries.emplace_back(setting.key, toDecimal(settings.*setting.field));
    }
}

}  // namespace

double readRealSetting(const Rc& rc, const std::string& key, double most, double ifNaN) {
    const double value = rc.getFloat(key);
    if (std::isnan(value)) {
        logWarn(key + " " + rc.get(key) + " is not a number; using " + toShortestDecimal(ifNaN));
        return ifNaN;
    }
    if (value >= 0 && value <= most) {
        return value;
    }
    const double nearer = value < 0 ? 0 : most;
    logWarn(key + " " + rc.get(key) + " is outside 0 to " + toShortestDecimal(most) + "; using " +
            toShortestDecimal(nearer));
    return nearer;
}

std::int32_t PlaySettings::bossScoreDecrease(std::int32_t number) const {
    return number >= 1 && number <= stageCount ? bossScoreDec[number - 1] : 0;
}

PlaySettings readPlaySettings(const Rc& rc) {
    PlaySettings settings;
    for (const CountSetting& setting : countSettings) {
        settings.*setting.field = readCount(rc, setting.key, setting.most);
    }
    for (const CountSetting& setting : modeSettings) {
        if (rc.has(setting.key)) {
            settings.*setting.field = readCount(rc, setting.key, setting.most);
        }
    }
    for (const RealSetting& setting : realSettings) {
        settings.*setting.field =
            static_cast<float>(readRealSetting(rc, setting.key, setting.most, 0));
    }
    for (std::size_t i = 0; i < settings.bossScoreDec.size(); ++i) {
        settings.bossScoreDec[i] = readCount(rc, bossKey(i), anyCount);
    }
    settings.rank = readRank(rc);
    return settings;
}

std::vector<std::pair<std::string, std::string>> playSettingEntries(const PlaySettings& settings) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const CountSetting& setting : countSettings) {
        entries.emplace_back(setting.key, toDecimal(settings.*setting.field));
    }
    addModeEntries(entries, settings);
    for (const RealSetting& setting : realSettings) {
        // Every float is a double exactly, and the shortest text of a double reads back as it.
        entries.emplace_back(setting.key, toShortestDecimal(settings.*setting.field));
    }
    for (std::size_t i = 0; i < settings.bossScoreDec.size(); ++i) {
        entries.emplace_back(bossKey(i), toDecimal(settings.bossScoreDec[i]));
    }
    entries.emplace_back("rank", toShortestDecimal(settings.rank));
    return entries;
}

std::vector<std::pair<std::string, std::string>> modeSettingDefaults() {
    std::vector<std::pair<std::string, std::string>> entries;
    addModeEntries(entries, PlaySettings());
    return entries;
}

bool isPlaySetting(const std::string& key) {
    for (const auto& entry : playSettingEntries(PlaySettings())) {
        if (entry.first == key) {
            return true;
        }
    }
    return false;
}
