/*
 * Collects the distinct colours written as {r, g, b} in a script's text, without parsing the
 * language. stageColours tries each opening brace, colourAt reads three numbers from there, and
 * numberAt and skipSpaces move the shared position forward as they read.
 */
#include "tests/draw/stage_colours.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

namespace {

// A number written as digits with an optional point ("1", "0.75", ".5") at `at`, which it
// passes; none when there is none.
std::optional<float> numberAt(const std::string& text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() &&
           (std::isdigit(static_cast<unsigned char>(text[at])) != 0 || text[at] == '.')) {
        ++at;
    }
    if (at == start) {
        return std::nullopt;
    }
    // No sign is accepted, so a channel is never negative. strtof stops at a second point: "1.2.3"
    // gives 1.2.
    return std::strtof(text.substr(start, at - start).c_str(), nullptr);
}

void skipSpaces(const std::string& text, std::size_t& at) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) {
        ++at;
    }
}

// "{r, g, b}" from the brace at `at`.
std::optional<Rgb> colourAt(const std::string& text, std::size_t at) {
    float channels[3];
    ++at;
    for (int c = 0; c < 3; ++c) {
        skipSpaces(text, at);
        const std::optional<float> value = numberAt(text, at);
        skipSpaces(text, at);
        const char end = c < 2 ? ',' : '}';
        if (!value || at >= text.size() || text[at] != end) {
            return std::nullopt;
        }
        channels[c] = *value;
        ++at;
    }
    return Rgb{channels[0], channels[1], channels[2]};
}

}  // namespace

std::vector<Rgb> stageColours(const std::string& source) {
    std::vector<Rgb> colours;
    // Goes on just one character after each brace, so a colour nested in a table, as in {{1, 0,
    // 0}}, is found after the outer brace fails.
    for (std::size_t at = source.find('{'); at != std::string::npos;
         at = source.find('{', at + 1)) {
        const std::optional<Rgb> found = colourAt(source, at);
        // A triple such as {255, 0, 0} is no colour here and is dropped; 1 itself passes.
        if (!found || std::max({found->r, found->g, found->b}) > 1) {
            continue;
        }
        const bool known = std::any_of(colours.begin(), colours.end(), [&](const Rgb& c) {
            return c.r == found->r && c.g == found->g && c.b == found->b;
        });
        if (!known) {
            colours.push_back(*found);
        }
    }
    return colours;
}
