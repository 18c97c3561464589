#pragma once

#include <string>
#include <vector>

#include "game/draw/bullet_colours.h"

// The colours a stage script writes as {r, g, b} (three numbers from 0 to 1), each once, in
// the order they first appear: the colours of its bullets and enemies.
std::vector<Rgb> stageColours(const std::string& source);
