#pragma once

#include <cstdint>

#include "game/input/axis.h"

// The words of the key binding names (generateButtonInputFromString): after "KEY_" a key word
// or the key's one character; after "JOY_", "JOY1_" or "JOY2_" a stick word or the button's one
// digit.
struct KeyWord {
    const char* word;
    // The SDL 1.2 key symbol value.
    std::int32_t key;
};

inline constexpr KeyWord keyWords[] = {
    {"tab", 9},     {"space", 32},   {"delete", 127}, {"return", 13},
    {"escape", 27}, {"up", 273},     {"down", 274},   {"left", 276},
    {"right", 275}, {"insert", 277}, {"rshift", 303}, {"ralt", 307},
    {"rctrl", 305}, {"lshift", 304}, {"lalt", 308},   {"lctrl", 306},
};

struct StickWord {
    const char* word;
    std::int32_t bits;
};

inline constexpr StickWord stickWords[] = {
    {"UP", Axis::up}, {"RIGHT", Axis::right}, {"DOWN", Axis::down}, {"LEFT", Axis::left}};
