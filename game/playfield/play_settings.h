#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/playfield/difficulty.h"

class Rc;

// The settings a play's turns depend on: what the world, the ship and the stages read (the
// first stage and the last, the ships to lose, the playfield, collisions, the ship, each stage's
// boss bonus) and the rank. The application reads them when a play begins, after a replay's
// settings apply; a recording carries exactly these keys, and a replay may set no other.
// Screen, drawing, sound and pacing settings change nothing in a play.
//
// The mode's settings, `ships` and `lastStage`, are what the title sets for the play it starts
// (ARCADE: 3 ships; a practice: its one stage as the last). The resource files need not set
// them: absent, a play is the design's, without ships to lose and to the game's last stage.
struct PlaySettings {
    static constexpr std::int32_t stageCount = 7;
    // More than any play could lose.
    static constexpr std::int32_t mostShips = 99;

    std::int32_t stage = 1;
    // The stage after which the play ends.
    std::int32_t lastStage = stageCount;
    // The ships the play starts with (and has again after a continue); 0 for a play without
    // ships to lose.
    std::int32_t ships = 0;
    std::int32_t gameWidth = 0;
    std::int32_t gameHeight = 0;
    float playerCollSize = 0;
    float playerCounterSize = 0;
    std::int32_t enemyInvTurn = 0;
    float rokSlowDown = 0;
    float playerX = 0;
    float playerY = 0;
    float playerSpeed = 0;
    float playerSpeed2 = 0;
    std::int32_t playerSize = 0;
    std::int32_t playerBarrierMinCnt = 0;
    // bossScoreDec1 to bossScoreDec7.
    std::array<std::int32_t, stageCount> bossScoreDec{};
    double rank = defaultRank;

    // The boss bonus lost per turn in stage `number`; 0 for a stage that has no setting.
    std::int32_t bossScoreDecrease(std::int32_t number) const;
};

// Reads every play setting, each kept to its range as setting_bounds.h says: an integer one
// raises ConversionError or OverflowError for a value outside it; a real one that is not a
// number reads as 0 (what an absent key reads as), one outside its range as the nearer end, each
// with a warning that names it; the rank as readRank says. A mode's setting that is absent keeps
// its default, without a warning.
PlaySettings readPlaySettings(const Rc& rc);

// Every key with its value as text, in a fixed order; reading them back gives the same values.
std::vector<std::pair<std::string, std::string>> playSettingEntries(const PlaySettings& settings);

bool isPlaySetting(const std::string& key);

// The mode's settings with their defaults, the values of a play that does not set them: what a
// replay of a file that does not name them (one recorded before they were) plays with.
std::vector<std::pair<std::string, std::string>> modeSettingDefaults();
