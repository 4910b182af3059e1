/*
 * Turns a display code from 0 to 255 into a string of pen strokes on a small grid. Two constant
 * tables feed one lookup table: the first gives whole glyphs, the second builds accented letters
 * by joining a base glyph and a mark. The lookup table is built on the first call of stroke_glyph
 * and is then read without change, so the views handed out stay valid while the program runs. The
 * order of building matters, since a composed letter copies the strokes its base has at that
 * moment.
 */
#include "graphics/stroke_font.h"

#include <array>
#include <string>

namespace graphics {
namespace {

// The strokes of 'L', "1A1373", read as (1,10), (1,3), (7,3): a stem down and a foot to the right,
// drawn without lifting the pen.
struct Glyph {
    // Unsigned, so that codes from 0x80 up index the 256 entries directly; a signed char would
    // make them negative.
    unsigned char code;
    std::string_view strokes;
};

// A letter made of another glyph and a mark, such as the accented letters.
struct Composed {
    unsigned char code;
    // Must be a code that kGlyphs fills, or kDotlessI. A base without strokes would leave just a
    // '/' and the mark.
    unsigned char base;
    // Joined as it stands, with no shift, so its grid digits must already suit the height of the
    // base letter.
    std::string_view mark;
};

// Capitals and digits sit on row 3 and reach row 10, small letters reach row 7, ascenders row 10 and
// descenders row 1. Columns run from 0 to 7; most glyphs use 1 to 7.
constexpr Glyph kGlyphs[] = {
    // Punctuation and symbols of the first half.
    {'!', "4A45/4344"},
    {'"', "3A38/5A58"},
    {'#', "2A23/5A53/1575/1878"},
    {'$', "796A2A191827677674632314/4B42"},
    {'%', "137A/192A392819/5465746354"},
    {'&', "73192A3A4914235375"},
    {'\'', "4A48"},
    {'(', "5A383553"},
    {')', "3A585533"},
    {'*', "2765/2567/4448"},
    {'+', "4448/2666"},
    {',', "4442"},
    {'-', "2666"},
    {'.', "4344"},
    {'/', "137A"},
    {':', "4445/4849"},
    {';', "4442/4849"},
    {'<', "7A1673"},
    {'=', "2565/2767"},
    {'>', "1A7613"},
    {'?', "192A6A79785645/4344"},
    {'@', "57546475786A2A1914236373/5647372625344455"},
    {'[', "5A3A3353"},
    {'\\', "1A73"},
    {']', "3A5A5333"},
    {'^', "274A67"},
    {'_', "1171"},
    {'`', "3A58"},
    {'{', "5A494736454453"},
    {'|', "4B42"},
    {'}', "3A494756454433"},
    {'~', "172838576778"},
    // Digits.
    {'0', "2314192A6A79746323/2479"},
    {'1', "284A43/2363"},
    {'2', "192A6A79771373"},
    {'3', "192A6A79776636/667574632314"},
    {'4', "5A1575/5A53"},
    {'5', "7A1A176776746313"},
    {'6', "6A2A1914236374766717"},
    {'7', "1A7A33"},
    {'8', "231415266675746323/2617192A6A797766"},
    {'9', "136374796A2A19172676"},
    // Capitals.
    {'A', "13174A7773/1676"},
    {'B', "131A6A797866/16667574636313"},
    {'C', "796A2A1914236374"},
    {'D', "131A5A78755313"},
    {'E', "7A1A1373/1656"},
    {'F', "7A1A13/1656"},
    {'G', "796A2A19142363747646"},
    {'H', "131A/737A/1676"},
    {'I', "2A6A/4A43/2363"},
    {'J', "7A74632314"},
    {'K', "131A/7A16/3573"},
    {'L', "1A1373"},
    {'M', "131A467A73"},
    {'N', "131A737A"},
    {'O', "2314192A6A79746323"},
    {'P', "131A6A79776616"},
    {'Q', "2314192A6A79746323/5472"},
    {'R', "131A6A79776616/4673"},
    {'S', "796A2A191827677674632314"},
    {'T', "1A7A/4A43"},
    {'U', "1A142363747A"},
    {'V', "1A437A"},
    {'W', "1A2346637A"},
    {'X', "137A/1A73"},
    {'Y', "1A467A/4643"},
    {'Z', "1A7A1373"},
    // Small letters.
    {'a', "6763/6657271614235364"},
    {'b', "1A13/1627576664532314"},
    {'c', "6657271614235364"},
    {'d', "6A63/6657271614235364"},
    {'e', "15656657271614235364"},
    {'f', "695A4A3933/1757"},
    {'g', "6762512112/6657271614235364"},
    {'h', "1A13/1627576663"},
    {'i', "374743/3353/494A"},
    {'j', "5752412112/595A"},
    {'k', "1A13/6614/3563"},
    {'l', "3A4A445363"},
    {'m', "1713/1627374643/4657677673"},
    {'n', "1713/1627576663"},
    {'o', "231416275766645323"},
    {'p', "1711/1627576664532314"},
    {'q', "6761/6657271614235364"},
    {'r', "1713/15375766"},
    {'s', "66572716255564532314"},
    {'t', "3934435364/1757"},
    {'u', "1714235364/6763"},
    {'v', "174377"},
    {'w', "1723466377"},
    {'x', "1763/1367"},
    {'y', "1743/774321"},
    {'z', "17671363"},
    // The second half of the display code page. Codes that the page leaves unused show a box.
    {0x80, "796A2A1914236374/0757/0555"},
    {0x81, "131A7A7313"},
    {0x82, "4331"},
    {0x83, "6A5A49423121/2767"},
    {0x84, "3321/5341"},
    {0x85, "1314/4344/7374"},
    {0x86, "4A42/2868"},
    {0x87, "4A42/2868/2464"},
    {0x88, "284A68"},
    {0x89, "137A/192A392819/3445544334/5465746354"},
    {0x8B, "573553"},
    {0x8C, "7A2A19142373/4A43/4666"},
    {0x8D, "131A7A7313"},
    {0x8F, "131A7A7313"},
    {0x90, "131A7A7313"},
    {0x91, "5A4948"},
    {0x92, "4A4938"},
    {0x93, "4A3938/6A5958"},
    {0x94, "4A4938/6A6958"},
    {0x95, "3546554435/3555/4446"},
    {0x96, "1666"},
    {0x97, "0676"},
    {0x98, "182939586879"},
    {0x99, "1A3A/2A27/474A586A67"},
    {0xA1, "494A/4742"},
    {0xA2, "6657271614235364/4842"},
    {0xA3, "695A3A29241373/1646"},
    {0xA4, "2547654325/1827/7867/1223/7263"},
    {0xA5, "1A467A/4643/2565/2464"},
    {0xA6, "4B48/4542"},
    {0xA7, "695A3A2928666554/3726256362513122"},
    {0xA8, "292A/595A"},
    {0xA9, "2314192A6A79746323/58383555"},
    {0xAA, "5A57/593A29283757/2555"},
    {0xAB, "472543/775573"},
    {0xAC, "166664"},
    {0xAD, "2666"},
    {0xAE, "2314192A6A79746323/3538585636/4655"},
    {0xAF, "1B7B"},
    {0xB0, "4A3948594A"},
    {0xB1, "4549/2767/2363"},
    {0xB2, "394A5A69683666"},
    {0xB3, "3A6A485867665535"},
    {0xB4, "385A"},
    {0xB5, "1711/14235364/6763"},
    {0xB6, "5A53/6A63/6A3A29283757"},
    {0xB7, "4546"},
    {0xB8, "43425131"},
    {0xB9, "394A46/3656"},
    {0xBA, "3A2928374758594A3A/2555"},
    {0xBB, "274523/577553"},
    {0xBC, "192A27/137A/664474/6663"},
    {0xBD, "192A27/137A/455666754373"},
    {0xBE, "1A3A293817/137A/664474/6663"},
    {0xBF, "494A/47462514236374"},
    {0xC6, "134A7A/4A4373/2666"},
    {0xD0, "131A5A78755313/0636"},
    {0xD7, "2468/2864"},
    {0xDE, "1A13/185877766515"},
    {0xDF, "13192A5A69684665645333"},
    {0xE6, "1627374643231425457576675746/445373"},
    {0xF0, "231416275766645323/66683A/3869"},
    {0xF7, "2666/4849/4344"},
    {0xFE, "1A11/1627576664532314"},
};

// Marks over capitals squeeze into the two top rows; marks over small letters sit above row 7.
constexpr std::string_view kCapitalGrave = "3B5A";
constexpr std::string_view kCapitalAcute = "3A5B";
constexpr std::string_view kCapitalCircumflex = "2A4B6A";
constexpr std::string_view kCapitalCaron = "2B4A6B";
constexpr std::string_view kCapitalTilde = "2A3B5A6B";
constexpr std::string_view kCapitalDiaeresis = "2B3B/5B6B";
// Three points in rows 10 and 11 form an open arc; kRing closes its loop by ending on its first
// point, (4,8).
constexpr std::string_view kCapitalRing = "3A4B5A";
constexpr std::string_view kGrave = "3A58";
constexpr std::string_view kAcute = "385A";
constexpr std::string_view kCircumflex = "284A68";
constexpr std::string_view kCaron = "2A486A";
constexpr std::string_view kTilde = "182939586879";
constexpr std::string_view kDiaeresis = "292A/595A";
constexpr std::string_view kRing = "48394A5948";
// Hangs from (4,3) down to row 1. Both 'C' and 'c' stand on row 3, so one mark serves both.
constexpr std::string_view kCedilla = "43425131";
// Runs from (1,2) to (7,11), one row past each end of the 'O', which spans rows 3 to 10.
constexpr std::string_view kCapitalSlash = "127B";
// Runs from (1,2) to (6,8), one row past each end of the 'o', which spans rows 3 to 7.
constexpr std::string_view kSlash = "1268";
// The stem of an i without its dot, for the accented i.
constexpr unsigned char kDotlessI = 0;
// These are the strokes of 'i' less the last one, "494A". That dot fills rows 9 and 10, where the
// marks for small letters are drawn.
constexpr std::string_view kDotlessIStrokes = "374743/3353";

// A code listed here replaces a row of kGlyphs with the same code, because make_font handles this
// table second.
constexpr Composed kComposed[] = {
    {0x8A, 'S', kCapitalCaron},
    {0x8E, 'Z', kCapitalCaron},
    {0x9A, 's', kCaron},
    {0xC0, 'A', kCapitalGrave},
    {0xC1, 'A', kCapitalAcute},
    {0xC2, 'A', kCapitalCircumflex},
    {0xC3, 'A', kCapitalTilde},
    {0xC4, 'A', kCapitalDiaeresis},
    {0xC5, 'A', kCapitalRing},
    {0xC7, 'C', kCedilla},
    {0xC8, 'E', kCapitalGrave},
    {0xC9, 'E', kCapitalAcute},
    {0xCA, 'E', kCapitalCircumflex},
    {0xCB, 'E', kCapitalDiaeresis},
    {0xCC, 'I', kCapitalGrave},
    {0xCD, 'I', kCapitalAcute},
    {0xCE, 'I', kCapitalCircumflex},
    {0xCF, 'I', kCapitalDiaeresis},
    {0xD1, 'N', kCapitalTilde},
    {0xD2, 'O', kCapitalGrave},
    {0xD3, 'O', kCapitalAcute},
    {0xD4, 'O', kCapitalCircumflex},
    {0xD5, 'O', kCapitalTilde},
    {0xD6, 'O', kCapitalDiaeresis},
    {0xD8, 'O', kCapitalSlash},
    {0xD9, 'U', kCapitalGrave},
    {0xDA, 'U', kCapitalAcute},
    {0xDB, 'U', kCapitalCircumflex},
    {0xDC, 'U', kCapitalDiaeresis},
    {0xDD, 'Y', kCapitalAcute},
    {0xE0, 'a', kGrave},
    {0xE1, 'a', kAcute},
    {0xE2, 'a', kCircumflex},
    {0xE3, 'a', kTilde},
    {0xE4, 'a', kDiaeresis},
    {0xE5, 'a', kRing},
    {0xE7, 'c', kCedilla},
    {0xE8, 'e', kGrave},
    {0xE9, 'e', kAcute},
    {0xEA, 'e', kCircumflex},
    {0xEB, 'e', kDiaeresis},
    {0xEC, kDotlessI, kGrave},
    {0xED, kDotlessI, kAcute},
    {0xEE, kDotlessI, kCircumflex},
    {0xEF, kDotlessI, kDiaeresis},
    {0xF1, 'n', kTilde},
    {0xF2, 'o', kGrave},
    {0xF3, 'o', kAcute},
    {0xF4, 'o', kCircumflex},
    {0xF5, 'o', kTilde},
    {0xF6, 'o', kDiaeresis},
    {0xF8, 'o', kSlash},
    {0xF9, 'u', kGrave},
    {0xFA, 'u', kAcute},
    {0xFB, 'u', kCircumflex},
    {0xFC, 'u', kDiaeresis},
    {0xFD, 'y', kAcute},
    {0xFF, 'y', kDiaeresis},
};

using Font = std::array<std::string, 256>;

// Builds the whole table at once. Entries that neither table names stay empty strings, the space
// among them, and that is how a caller learns that there is nothing to draw.
Font make_font() {
    Font font;
    // This loop has to run first: the next one reads its base letters out of the entries filled
    // here.
    for (const Glyph& glyph : kGlyphs) font[glyph.code] = glyph.strokes;
    for (const Composed& letter : kComposed) {
        // Entry 0 of the font is empty, so kDotlessI is a marker and not an index to read. The
        // base is copied because the letter gets a string of its own.
        const std::string base = letter.base == kDotlessI ? std::string(kDotlessIStrokes) : font[letter.base];
        // The '/' lifts the pen between base and mark; without it a line would join the two. Code
        // 0xC9 becomes "7A1A1373/1656" + "/" + "3A5B", the strokes of 'E' followed by an acute.
        font[letter.code] = base + "/" + std::string(letter.mark);
    }
    return font;
}

}  // namespace

// Takes any int: values below 0 or above 255 give an empty view. A caller holding a plain char
// must go through unsigned char first, or where char is signed a code such as 0xE9 arrives as -23
// and draws nothing.
std::string_view stroke_glyph(int code) {
    // Initialised once, even when several threads make the first call together. The result views
    // these strings, so the table must stay static and const.
    static const Font font = make_font();
    return code >= 0 && code < 256 ? font[static_cast<std::size_t>(code)] : std::string_view{};
}

}  // namespace graphics
