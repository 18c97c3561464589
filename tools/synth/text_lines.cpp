/*
 * Turns text into numbered lists of words, and words into numbers. splitLines takes text already
 * in memory, such as readFile returns, and keeps each line's number so that toNumber can name the
 * place in a ParseError.
 */
#include "tools/synth/text_lines.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace synth {

std::vector<TextLine> splitLines(const std::string& text) {
    std::vector<TextLine> lines;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        TextLine parsed{number, {}};
        // Only a word that starts with '#' starts a comment: inside a word it is a sharp.
        for (std::string word; words >> word && word[0] != '#';) {
            parsed.words.push_back(word);
        }
        // Blank and comment-only lines are dropped but still counted, so the number matches the
        // line in the file.
        if (!parsed.words.empty()) {
            lines.push_back(std::move(parsed));
        }
    }
    return lines;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

double toNumber(const std::string& word, const std::string& file, int line) {
    std::size_t used = 0;
    double value = 0;
    try {
        value = std::stod(word, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // std::stod stops at the first character it cannot use: "12x" leaves used at 2 against a size
    // of 3.
    if (used != word.size() || !std::isfinite(value)) {
        throw ParseError(file, line, "'" + word + "' is not a number");
    }
    return value;
}

}  // namespace synth
