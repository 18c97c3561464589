#pragma once

#include <array>
#include <cstddef>
#include <string>

// The four difficulties a player chooses from: their names on the title, their ranks, and the
// ranks' texts as the Game settings page writes them (its choice shows "1" as set by hand, so
// LUNATIC is kept as "1.0").
struct DifficultyLevel {
    const char* label;
    double rank;
    const char* text;
};

constexpr std::array<DifficultyLevel, 4> difficultyLevels = {{{"EASY", 0.25, "0.25"},
                                                              {"NORMAL", 0.5, "0.5"},
                                                              {"HARD", 0.75, "0.75"},
                                                              {"LUNATIC", 1.0, "1.0"}}};

// The index of the level nearest to the rank; of two as near, the easier.
std::size_t nearestLevel(double rank);

// The text a rank is kept as: a level's own, else the shortest decimal that reads back as it.
std::string rankText(double rank);
