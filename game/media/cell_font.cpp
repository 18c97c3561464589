/*
 * Reads fixed-size glyphs from a font file's text into tables of filled cells, and looks up a
 * character's cells in them. Glyphs are found by byte offset alone, so the constructor checks
 * length and line ends before it reads any.
 */
#include "game/media/cell_font.h"

#include <string_view>

#include "common/decimal.h"
#include "common/errors.h"

CellFont::CellFont(const std::string& content, const std::string& fileName) {
    if (content.size() < fileBytes) {
        throw Error("font file '" + fileName +
                    "' is too short: " + toDecimal(static_cast<std::int32_t>(content.size())) +
                    " bytes, needs " + toDecimal(static_cast<std::int32_t>(fileBytes)));
    }
    // All five marks must be there, 1080 + 5 * 30 = 1230 bytes; with 1229 they all stay blank.
    const bool hasPunctuation = content.size() >= withPunctuationBytes;
    const std::size_t read = hasPunctuation ? withPunctuationBytes : fileBytes;
    // With CR LF every row is one byte longer, so the glyphs would be read skewed.
    if (std::string_view(content).substr(0, read).find("\r\n") != std::string_view::npos) {
        throw Error("font file '" + fileName +
                    "' has two-byte line ends (CR LF); it needs "
                    "one-byte line ends");
    }
    auto readGlyph = [&](std::size_t start, Glyph& glyph) {
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                // A row takes 6 bytes in the file but 5 cells in the glyph, which skips the line
                // end: row 2, column 3 is byte 15 and cell 13. Anything but a space fills the
                // cell.
                glyph[r * columns + c] =
                    content[start + static_cast<std::size_t>(r * (columns + 1) + c)] != ' ';
            }
        }
    };
    for (int k = 0; k < digitCount; ++k) {
        readGlyph(k * glyphBytes, digits[k]);
    }
    for (int k = 0; k < letterCount; ++k) {
        readGlyph((digitCount + k) * glyphBytes, letters[k]);
    }
    for (int k = 0; hasPunctuation && k < punctuationCount; ++k) {
        readGlyph(fileBytes + k * glyphBytes, marks[k]);
    }
}

const CellFont::Glyph* CellFont::glyphOf(char ch) const {
    if (ch >= '0' && ch <= '9') {
        return &digits[ch - '0'];
    }
    if (ch >= 'A' && ch <= 'Z') {
        return &letters[ch - 'A'];
    }
    // The place in `punctuation` is also the index in `marks`: '.' is 2 in both.
    const std::size_t mark = std::string_view(punctuation).find(ch);
    return mark == std::string_view::npos ? nullptr : &marks[mark];
}

bool CellFont::isFilled(char ch, int row, int column) const {
    const Glyph* glyph = glyphOf(ch);
    return glyph != nullptr && (*glyph)[row * columns + column];
}
