/*
 * Checks the table of stroke glyphs behind stroke_glyph() for all 256 codes and for one code
 * beyond either end. A glyph is text: pairs of column and row characters form points, and '/'
 * separates the strokes. The tests cover which codes have a glyph, whether its text can be read,
 * which codes may share one, and how accented letters build on plain ones.
 */
#include "graphics/stroke_font.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace graphics {
namespace {

// The ranges hold 94, 27 and 95 codes, which together make the 216 that the first test counts.
bool has_glyph(int code) {
    return (code > 0x20 && code < 0x7F) || (code >= 0x80 && code <= 0x9A) || code > 0xA0;
}

// A glyph is a run of strokes, each at least one point, every point inside the 8 x 12 grid.
::testing::AssertionResult well_formed(std::string_view strokes) {
    // Counts the points of the current stroke and goes back to zero at each '/'. A leading or
    // doubled '/' is therefore caught in the loop, and a trailing one, like an empty glyph, by the
    // check after it. "00/7B" is well formed: two strokes of one point.
    std::size_t points = 0;
    for (std::size_t i = 0; i < strokes.size();) {
        if (strokes[i] == '/') {
            if (points == 0) return ::testing::AssertionFailure() << "empty stroke at " << i;
            points = 0;
            ++i;
            continue;
        }
        if (i + 1 >= strokes.size()) return ::testing::AssertionFailure() << "half a point at " << i;
        const char column = strokes[i];
        const char row = strokes[i + 1];
        // Rows run from '0' to '9' and on to 'A' and 'B', which makes twelve. A '/' in the place
        // of a row fails as well, since it would split a point.
        if (column < '0' || column > '7') return ::testing::AssertionFailure() << "column " << column;
        if (!((row >= '0' && row <= '9') || row == 'A' || row == 'B'))
            return ::testing::AssertionFailure() << "row " << row;
        ++points;
        i += 2;
    }
    if (points == 0) return ::testing::AssertionFailure() << "ends without a point";
    return ::testing::AssertionSuccess();
}

TEST(StrokeFont, EveryDrawableCodeHasAWellFormedGlyphAndTheOthersNone) {
    int drawable = 0;
    for (int code = 0; code < 256; ++code) {
        const std::string_view strokes = stroke_glyph(code);
        if (!has_glyph(code)) {
            EXPECT_TRUE(strokes.empty()) << code;
            continue;
        }
        ++drawable;
        EXPECT_TRUE(well_formed(strokes)) << "code " << code << ": " << strokes;
    }
    EXPECT_EQ(drawable, 216);
    EXPECT_TRUE(stroke_glyph(-1).empty());
    EXPECT_TRUE(stroke_glyph(256).empty());
}

TEST(StrokeFont, GlyphsAreTellApartButForTheUnusedCodesAndTheSoftHyphen) {
    std::map<std::string, int> seen;
    for (int code = 0; code < 256; ++code) {
        const std::string strokes(stroke_glyph(code));
        // Codes without a glyph all give the same empty text and would count as doubles of one
        // another.
        if (strokes.empty()) continue;
        // emplace leaves an entry that is there alone, and the codes rise, so first names the
        // lowest code with these strokes. That is why the exceptions compare with 0x81 and '-'.
        const auto [first, added] = seen.emplace(strokes, code);
        if (added) continue;
        const bool box = code == 0x8D || code == 0x8F || code == 0x90;
        const bool softHyphen = code == 0xAD && first->second == '-';
        EXPECT_TRUE((box && first->second == 0x81) || softHyphen) << code << " draws like " << first->second;
    }
}

TEST(StrokeFont, AccentedLettersAreTheirLetterWithAMark) {
    const struct {
        int accented;
        char base;
    } cases[] = {{0xC9, 'E'}, {0xE9, 'e'}, {0xD1, 'N'}, {0xFC, 'u'}, {0xC7, 'C'}, {0x9A, 's'}};
    for (const auto& each : cases) {
        const std::string_view letter = stroke_glyph(each.base);
        const std::string_view accented = stroke_glyph(each.accented);
        EXPECT_TRUE(accented.starts_with(letter)) << each.accented;
        // A mark needs at least a '/' and one point, three characters more than the letter. The
        // check asks for two or more, so a lone separator does not pass.
        EXPECT_GT(accented.size(), letter.size() + 1) << each.accented;
    }
}

}  // namespace
}  // namespace graphics
