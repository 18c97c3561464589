#pragma once

#include <array>
#include <cstdint>
#include <string>

// The glyph tables of the cell font: 10 digits and 26 letters of 5 by 5 cells, read from the
// byte layout of data/moji.txt (36 glyphs of 5 rows of 5 cells and a one-byte line end), and
// the punctuation that menus, dates and addresses need, in the same layout after the letters
// in the order of `punctuation`, when the file holds all of it.
class CellFont {
  public:
    static constexpr int rows = 5;
    static constexpr int columns = 5;
    static constexpr int digitCount = 10;
    static constexpr int letterCount = 26;
    static constexpr const char* punctuation = "-:./?";
    static constexpr int punctuationCount = 5;
    static constexpr std::size_t glyphBytes = std::size_t{rows} * (columns + 1);
    static constexpr std::size_t fileBytes = (digitCount + letterCount) * glyphBytes;
    static constexpr std::size_t withPunctuationBytes = fileBytes + punctuationCount * glyphBytes;

    // All glyphs blank.
    CellFont() = default;
    // Raises Error, naming fileName, when the content is shorter than fileBytes or has
    // two-byte (CR LF) line ends. The punctuation is read when the content holds
    // withPunctuationBytes, else it is blank; bytes after what is read are ignored.
    CellFont(const std::string& content, const std::string& fileName);

    // True when character ch has a glyph and its cell at row, column (0 to 4) is filled.
    bool isFilled(char ch, int row, int column) const;

  private:
    using Glyph = std::array<bool, std::size_t{rows} * columns>;

    const Glyph* glyphOf(char ch) const;

    std::array<Glyph, digitCount> digits{};
    std::array<Glyph, letterCount> letters{};
    std::array<Glyph, punctuationCount> marks{};
};
