#include "graphics/stroke_font.h"

#include <array>

namespace graphics {
namespace {

struct Glyph {
    char code;
    std::string_view strokes;
};

// Capitals sit on row 3 and reach row 10; descenders go down to row 1.
constexpr Glyph kGlyphs[] = {
    {'A', "13174A7773/1676"},
    {'B', "131A6A797866/16667574636313"},
    {'C', "792A6A/2A191423637374"},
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
    {'O', "231419 2A6A79746323"},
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
    {'0', "2314192A6A79746323/2479"},
    {'1', "284A43/2363"},
    {'2', "192A6A79771373"},
    {'3', "192A6A79776636/667574632314"},
    {'4', "5A1575/5A53"},
    {'5', "7A1A17677674631 3"},
    {'6', "6A2A1914236374766717"},
    {'7', "1A7A33"},
    {'8', "23141526667574 6323/2617192A6A797766"},
    {'9', "1363747 96A2A19172676"},
    {'.', "4344"},
    {',', "4442"},
    {'-', "2666"},
    {'+', "4448/2666"},
    {'/', "137A"},
    {':', "4445/4849"},
    {';', "4442/4849"},
    {'=', "2565/2767"},
    {'(', "5A383553"},
    {')', "3A585533"},
    {'!', "4A45/4344"},
    {'?', "192A6A797856 45/4344"},
    {'\'', "4A48"},
    {'"', "3A38/5A58"},
    {'_', "1171"},
    {'<', "7A1673"},
    {'>', "1A7613"},
    {'*', "2765/2567/4448"},
    {'%', "137A/1A29/6473"},
    {'#', "2A23/5A53/1575/1878"},
    {'&', "73192A3A49 1423 5375"},
    {'$', "796A2A19182767767463 2314/4B42"},
    {'@', "655747 36 3464 7A 6A 2A 19 14 23 73"},
    {'[', "5A3A3353"},
    {']', "3A5A5333"},
};

constexpr std::array<std::string_view, 256> make_font() {
    std::array<std::string_view, 256> font{};
    for (const Glyph& glyph : kGlyphs) font[static_cast<unsigned char>(glyph.code)] = glyph.strokes;
    // Small letters are drawn with the shapes of the capitals.
    for (int code = 'a'; code <= 'z'; ++code)
        font[static_cast<std::size_t>(code)] = font[static_cast<std::size_t>(code - 32)];
    return font;
}

constexpr std::array<std::string_view, 256> kFont = make_font();

}  // namespace

std::string_view stroke_glyph(int code) {
    return code >= 0 && code < 256 ? kFont[static_cast<std::size_t>(code)] : std::string_view{};
}

}  // namespace graphics
