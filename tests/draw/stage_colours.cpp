#include "tests/draw/stage_colours.h"

#include <algorithm>
#include <regex>

std::vector<Rgb> stageColours(const std::string& source) {
    static const std::regex colour(
        R"(\{\s*([0-9]*\.?[0-9]+)\s*,\s*([0-9]*\.?[0-9]+)\s*,\s*([0-9]*\.?[0-9]+)\s*\})");
    std::vector<Rgb> colours;
    for (auto match = std::sregex_iterator(source.begin(), source.end(), colour);
         match != std::sregex_iterator(); ++match) {
        const Rgb found{std::stof((*match)[1]), std::stof((*match)[2]), std::stof((*match)[3])};
        const bool inRange = std::max({found.r, found.g, found.b}) <= 1;
        const bool known = std::any_of(colours.begin(), colours.end(), [&](const Rgb& c) {
            return c.r == found.r && c.g == found.g && c.b == found.b;
        });
        if (inRange && !known) {
            colours.push_back(found);
        }
    }
    return colours;
}
