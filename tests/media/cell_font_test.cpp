/*
 * Checks how CellFont turns the raw bytes of a font file into 5 by 5 cells, which files it
 * refuses, and that a refused file ends the game's start-up with the same message. Most tests feed
 * it a made-up font whose filled cells are computed from the glyph's number, so a wrong offset
 * shows up as a wrong cell. The file in the repository is then read to see that no glyph in it is
 * nearly empty.
 */
#include "game/media/cell_font.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/errors.h"
#include "tests/support/game_directory.h"

namespace {

// A font file whose glyph k has only the cell (k % 5, k / 5 % 5) filled, so every glyph is
// told apart by one cell.
std::string probeFont(char lineEnd = '\n') {
    // Each row is five cells and one line end, so a glyph takes 30 bytes and the 36 glyphs 1080.
    std::string content;
    for (int k = 0; k < 36; ++k) {
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) {
                // Glyph 7, for example, has only row 2, column 1 filled.
                content += (r == k % 5 && c == k / 5 % 5) ? '#' : ' ';
            }
            content += lineEnd;
        }
    }
    return content;
}

// Maps 0 to 9 onto the digits and 10 to 35 onto A to Z, the order of the glyphs in the file: 10
// gives A and 35 gives Z.
char glyphChar(int k) {
    return static_cast<char>(k < 10 ? '0' + k : 'A' + (k - 10));
}

// Gives the message of the Error that the constructor throws, or an empty string when the content
// is accepted. Other exceptions pass through and fail the test.
std::string errorOf(const std::string& content) {
    try {
        CellFont font(content, "data/moji.txt");
    } catch (const Error& error) {
        return error.what();
    }
    return "";
}

TEST(CellFontTest, ReadsDigitsThenLettersFromTheirByteOffsets) {
    const CellFont font(probeFont(), "data/moji.txt");
    for (int k = 0; k < 36; ++k) {
        const char ch = glyphChar(k);
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) {
                EXPECT_EQ(font.isFilled(ch, r, c), r == k % 5 && c == k / 5 % 5)
                    << ch << " row " << r << " column " << c;
            }
        }
    }
}

TEST(CellFontTest, AnyByteButSpaceFillsACellAndTheTailIsIgnored) {
    std::string content = probeFont();
    // Cell (r, c) of glyph k is byte 30 k + 6 r + c, so bytes 0 and 1 are the first two cells of
    // the digit 0.
    content[0] = '.';  // glyph 0, row 0, column 0
    content[1] = ' ';
    content += "trailing bytes that are not a glyph";
    const CellFont font(content, "data/moji.txt");
    EXPECT_TRUE(font.isFilled('0', 0, 0));
    EXPECT_FALSE(font.isFilled('0', 0, 1));
}

TEST(CellFontTest, CharactersWithoutGlyphAreBlank) {
    std::string full(CellFont::fileBytes, '#');
    const CellFont font(full, "data/moji.txt");
    EXPECT_TRUE(font.isFilled('Z', 4, 4));
    // Every byte of the file is filled, so a blank can only come from the character itself. The
    // signs / : @ [ stand directly beside the ranges 0 to 9 and A to Z and catch a bound that is
    // off by one.
    for (char ch : {' ', ':', '-', 'a', 'z', '@', '[', '/'}) {
        EXPECT_FALSE(font.isFilled(ch, 2, 2)) << ch;
    }
}

TEST(CellFontTest, ShortOrCrLfFilesAreRefusedWithTheirName) {
    // One byte less than a whole font.
    EXPECT_EQ(errorOf(probeFont().substr(0, 1079)),
              "font file 'data/moji.txt' is too short: 1079 bytes, needs 1080");
    EXPECT_EQ(errorOf(""), "font file 'data/moji.txt' is too short: 0 bytes, needs 1080");
    // CR LF makes the file long enough, but every row would be read one byte off.
    EXPECT_EQ(errorOf(probeFont('\r') + "\n"), "");
    // Seven bytes a row make 1260 in all, so the length check alone would let this file through.
    std::string crlf;
    for (char ch : probeFont()) {
        crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    }
    EXPECT_EQ(errorOf(crlf),
              "font file 'data/moji.txt' has two-byte line ends (CR LF); it needs one-byte line "
              "ends");
}

TEST(CellFontTest, TheShippedFontHasEveryGlyph) {
    const std::string content = GameDirectory::repositoryFile("data/moji.txt");
    const CellFont font(content, "data/moji.txt");
    for (int k = 0; k < 36; ++k) {
        int filled = 0;
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) {
                filled += font.isFilled(glyphChar(k), r, c) ? 1 : 0;
            }
        }
        // Five cells is a low bar that still catches a glyph left blank or nearly so.
        EXPECT_GE(filled, 5) << glyphChar(k);
    }
}

// The punctuation follows the letters in the same layout, and only a file that holds all of it
// gives it: a shorter tail leaves it blank, as the shipped font of the letters alone would.
TEST(CellFontTest, PunctuationFollowsTheLettersWhenTheFileHoldsAllOfIt) {
    std::string content = probeFont();
    for (int k = 0; k < CellFont::punctuationCount; ++k) {
        for (int r = 0; r < 5; ++r) {
            // Mark k fills column k in all five rows, which works only while there are at most
            // five marks.
            content += std::string(5, ' ').replace(static_cast<std::size_t>(k), 1, "#") + '\n';
        }
    }
    const CellFont font(content, "data/moji.txt");
    for (int k = 0; k < CellFont::punctuationCount; ++k) {
        const char mark = CellFont::punctuation[k];
        EXPECT_TRUE(font.isFilled(mark, 0, k)) << mark;
        // The next column, going round from 4 to 0, must stay blank.
        EXPECT_FALSE(font.isFilled(mark, 0, (k + 1) % 5)) << mark;
    }
    // The terminator of the punctuation string is no mark; a search that counted it would find a
    // glyph for it.
    EXPECT_FALSE(font.isFilled('\0', 0, 0));

    // One byte short of the full punctuation drops the marks but keeps the letters: Z is glyph 35,
    // with row 0, column 2 filled.
    const CellFont cut(content.substr(0, CellFont::withPunctuationBytes - 1), "data/moji.txt");
    EXPECT_FALSE(cut.isFilled('-', 0, 0));
    EXPECT_TRUE(cut.isFilled('Z', 35 % 5, 35 / 5 % 5));

    std::string crlf = content;
    // This is the line end of the first punctuation row. The digits and letters before it are
    // intact, so the refusal must come from a look at the tail.
    crlf.replace(CellFont::fileBytes + 5, 1, "\r\n");
    EXPECT_NE(errorOf(crlf), "") << "CR LF in the punctuation";

    const CellFont shipped(GameDirectory::repositoryFile("data/moji.txt"), "data/moji.txt");
    for (const char* mark = CellFont::punctuation; *mark != '\0'; ++mark) {
        int filled = 0;
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) {
                filled += shipped.isFilled(*mark, r, c) ? 1 : 0;
            }
        }
        // A mark may consist of very few cells, so one is enough here.
        EXPECT_GE(filled, 1) << *mark;
    }
}

}  // namespace

#include "tests/support/test_game.h"

namespace {

// The application's start-up reads the font; a bad font ends it like a missing one.
TEST(LoadFontTest, ABadFontFileEndsStartUp) {
    std::string crlf;
    for (char ch : GameDirectory::repositoryFile("data/moji.txt")) {
        crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    }
    struct Case {
        std::string content;
        std::string error;
    };
    const Case cases[] = {
        {"0123", "font file 'data/moji.txt' is too short: 4 bytes, needs 1080"},
        {crlf,
         "font file 'data/moji.txt' has two-byte line ends (CR LF); it needs one-byte line ends"},
    };
    for (const Case& c : cases) {
        try {
            // The constructor runs the start-up, so the Error has to come out of this line.
            TestGame game(std::map<std::string, std::string>{{"data/moji.txt", c.content}});
            ADD_FAILURE() << "start-up went on";
        } catch (const Error& error) {
            EXPECT_EQ(std::string(error.what()), c.error);
        }
    }
}

}  // namespace
