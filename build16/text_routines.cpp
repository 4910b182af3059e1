/*
 * Converts 32-bit numbers to and from text, for lists and for dialog items, and offers a few plain
 * text checks and copies. Both number readers go through ParseLong, so lists and dialog items
 * share its limits and its answer for text that is no number.
 */
#include "build16/text_routines.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "shared/text.h"

namespace vantro {
namespace {

constexpr std::size_t kLongestNumberText = 32;
constexpr int kLongestDialogNumber = 40;

}  // namespace

// Each number is followed by a blank, the last one too: 1 and -2 give "1 -2 ".
std::string FormatLongList(std::span<const std::int32_t> values) {
    std::string text;
    for (const std::int32_t value : values) text += Format("%li ", static_cast<long>(value));
    return text;
}

std::vector<std::int32_t> ParseLongList(std::string_view text) {
    std::vector<std::int32_t> values;
    for (std::string_view word = NextToken(text, kNumberDelimiters); !word.empty();
         word = NextToken(text, kNumberDelimiters))
        values.push_back(ParseLong(word));
    return values;
}

std::int32_t ParseLong(std::string_view text) {
    // strtoll needs a terminated string, which a view does not promise, hence the copy.
    const std::string copy(text.substr(0, kLongestNumberText));
    const long long value = std::strtoll(copy.c_str(), nullptr, 10);
    // Reading in 64 bits first lets a number that is too large stop at the limit instead of
    // wrapping: "3000000000" gives 2147483647.
    return static_cast<std::int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

void SetDialogItemLong(HWND dialog, int control, std::int32_t value) {
    SetDlgItemText(dialog, control, Format("%li", static_cast<long>(value)).c_str());
}

std::int32_t GetDialogItemLong(HWND dialog, int control) {
    // Zero-filled, so an item that is empty or cannot be read gives 0.
    char text[kLongestDialogNumber + 1] = {};
    GetDlgItemText(dialog, control, text, sizeof text);
    return ParseLong(text);
}

// The views point into the caller's text, which must outlive them. There is always at least one
// line: an empty text gives one empty line, and "A\r" gives "A" and an empty one.
std::vector<std::string_view> SplitLinesAtCr(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\r', start);
        lines.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}

bool IsLettersDigitsAndBlanks(std::string_view text) {
    // The cast matters: isalnum is undefined for negative values, which a char above 127 can be.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || std::isalnum(static_cast<unsigned char>(c)); });
}

char* CopyTemplateText(std::span<char> target, const char* source, int count) {
    if (target.empty() || !source || count <= 0) return nullptr;
    // The shortest of the three wins, with one place kept for the terminator: "ABCDEFG" with count
    // 10 into 5 characters gives "ABCD". The count was checked above, as a negative one would turn
    // huge in the cast.
    const std::size_t length =
        std::min({std::strlen(source), static_cast<std::size_t>(count), target.size() - 1});
    std::memcpy(target.data(), source, length);
    target[length] = '\0';
    return target.data();
}

}  // namespace vantro
