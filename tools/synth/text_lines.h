#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace synth {

// A fault in a text file of the synthesiser; the message starts with "FILE:LINE: ".
class ParseError : public std::runtime_error {
  public:
    ParseError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + message) {}
};

// One meaningful line: its number in the file and its words. A word that starts with '#'
// starts a comment, which runs to the end of the line.
struct TextLine {
    int number;
    std::vector<std::string> words;
};

// Splits a text into its non-empty lines of words.
std::vector<TextLine> splitLines(const std::string& text);

// Reads a whole file; throws std::runtime_error naming the file when it cannot be read.
std::string readFile(const std::string& path);

// A decimal number, or a ParseError naming the file and line.
double toNumber(const std::string& word, const std::string& file, int line);

}  // namespace synth
