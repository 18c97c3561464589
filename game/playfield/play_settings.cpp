/*
 * Reads the play's settings from an Rc and writes them out again as keys with text, both from the
 * same tables, which pair a key with the struct field it fills. A row added to a table is thus
 * read, written and accepted by isPlaySetting() at once. The boss bonuses and the rank stand in no
 * table, so reading and writing each handle them separately.
 */
#include "game/playfield/play_settings.h"

#include "common/decimal.h"
#include "common/game_rc.h"
#include "game/playfield/setting_bounds.h"

namespace {

struct CountSetting {
    const char* key;
    std::int32_t PlaySettings::*field;
};

struct RealSetting {
    const char* key;
    float PlaySettings::*field;
};

// Their ranges are in setting_bounds.cpp.
const CountSetting countSettings[] = {
    {"stage", &PlaySettings::stage},
    {"gameWidth", &PlaySettings::gameWidth},
    {"gameHeight", &PlaySettings::gameHeight},
    {"enemyInvTurn", &PlaySettings::enemyInvTurn},
    {"playerSize", &PlaySettings::playerSize},
    {"playerBarrierMinCnt", &PlaySettings::playerBarrierMinCnt},
};

// The mode's settings, read only when they are set.
const CountSetting modeSettings[] = {
    {"lastStage", &PlaySettings::lastStage},
    {"ships", &PlaySettings::ships},
};

const RealSetting realSettings[] = {
    {"playerCollSize", &PlaySettings::playerCollSize},
    {"playerCounterSize", &PlaySettings::playerCounterSize},
    {"rokSlowDown", &PlaySettings::rokSlowDown},
    {"playerX", &PlaySettings::playerX},
    {"playerY", &PlaySettings::playerY},
    {"playerSpeed", &PlaySettings::playerSpeed},
    {"playerSpeed2", &PlaySettings::playerSpeed2},
};

const char* const bossScoreDecKey = "bossScoreDec";

// The array counts from 0 and the keys from 1: index 0 is bossScoreDec1, index 6 bossScoreDec7.
std::string bossKey(std::size_t index) {
    return bossScoreDecKey + toDecimal(static_cast<std::int32_t>(index + 1));
}

// Shared by the full list and the defaults, so that both name the same mode keys.
void addModeEntries(std::vector<std::pair<std::string, std::string>>& entries,
                    const PlaySettings& settings) {
    for (const CountSetting& setting : modeSettings) {
        entries.emplace_back(setting.key, toDecimal(settings.*setting.field));
    }
}

}  // namespace

// Stages count from 1, so stage 7 reads element 6; 0 and 8 are out of range and give 0.
std::int32_t PlaySettings::bossScoreDecrease(std::int32_t number) const {
    return number >= 1 && number <= stageCount ? bossScoreDec[number - 1] : 0;
}

PlaySettings readPlaySettings(const Rc& rc) {
    PlaySettings settings;
    for (const CountSetting& setting : countSettings) {
        settings.*setting.field = readWholeSetting(rc, setting.key);
    }
    for (const CountSetting& setting : modeSettings) {
        // An absent key leaves the struct's own default, 7 for lastStage and 0 for ships.
        if (rc.has(setting.key)) {
            settings.*setting.field = readWholeSetting(rc, setting.key);
        }
    }
    for (const RealSetting& setting : realSettings) {
        // What an absent key reads as.
        settings.*setting.field = static_cast<float>(readRealSetting(rc, setting.key, 0));
    }
    for (std::size_t i = 0; i < settings.bossScoreDec.size(); ++i) {
        settings.bossScoreDec[i] = readWholeSetting(rc, bossKey(i));
    }
    settings.rank = readRank(rc);
    return settings;
}

// The order is whole numbers, mode settings, reals, boss bonuses, rank: 23 entries, with the mode
// settings present even at their defaults.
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

// Takes the values from a fresh PlaySettings, so a default changed in the struct changes here too.
std::vector<std::pair<std::string, std::string>> modeSettingDefaults() {
    std::vector<std::pair<std::string, std::string>> entries;
    addModeEntries(entries, PlaySettings());
    return entries;
}

// Builds the whole list from default settings for its keys alone. The match is exact, so
// bossScoreDec8 is no play setting.
bool isPlaySetting(const std::string& key) {
    for (const auto& entry : playSettingEntries(PlaySettings())) {
        if (entry.first == key) {
            return true;
        }
    }
    return false;
}
