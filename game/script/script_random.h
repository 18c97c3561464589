#pragma once

#include <lua.hpp>

// Replaces math.random and math.randomseed of a script state with the play's own generator
// (math_util.h), so that a replay seeded like its play gives the scripts the same numbers.
// The functions keep the library's forms: math.random() a real in [0, 1), math.random(m) an
// integer from 1 to m, math.random(m, n) one from m to n.
void useThePlaysRandomNumbers(lua_State* state);
