#include "shared/text.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace vantro {
namespace {

char UpperLetter(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char LowerLetter(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string Format(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);

    std::string text(std::max(length, 0), '\0');
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);
    return text;
}

std::string ToUpper(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), UpperLetter);
    return result;
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), LowerLetter);
    return result;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return UpperLetter(x) == UpperLetter(y); });
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool StringHasText(std::string_view text) {
    return text.find_first_not_of(' ') != std::string_view::npos;
}

std::string PadWithBlanks(std::string_view text, std::size_t length) {
    std::string result(text);
    result.resize(length, ' ');
    return result;
}

std::string TrimTrailingBlanks(std::string_view text) {
    return std::string(text.substr(0, text.find_last_not_of(' ') + 1));
}

std::string CrToNul(std::string_view text) {
    std::string result(text);
    std::replace(result.begin(), result.end(), '\r', '\0');
    return result;
}

std::string_view NextToken(std::string_view& rest, std::string_view delimiters) {
    rest.remove_prefix(std::min(rest.find_first_not_of(delimiters), rest.size()));
    const std::string_view token = rest.substr(0, rest.find_first_of(delimiters));
    rest.remove_prefix(std::min(token.size() + 1, rest.size()));
    return token;
}

std::vector<std::string> SplitWords(std::string_view text, std::string_view delimiters) {
    std::vector<std::string> words;
    for (auto word = NextToken(text, delimiters); !word.empty(); word = NextToken(text, delimiters)) {
        words.emplace_back(word);
    }
    return words;
}

std::vector<std::string> SplitCommaList(std::string_view text, std::size_t count) {
    std::vector<std::string> fields;
    while (fields.size() < count) {
        const std::size_t comma = fields.size() + 1 < count ? text.find(',') : std::string_view::npos;
        fields.emplace_back(text.substr(0, comma));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return fields;
}

std::string Join(std::span<const std::string> items, std::string_view separator) {
    std::string text;
    for (const std::string& item : items) {
        if (&item != items.data()) text += separator;
        text += item;
    }
    return text;
}

int ParseInt(std::string_view text) {
    const long long value = std::strtoll(std::string(text).c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

unsigned ParseHex(std::string_view text) {
    return static_cast<unsigned>(std::strtoul(std::string(text).c_str(), nullptr, 16));
}

std::string FormatIntList(std::span<const int> values) {
    std::string text;
    for (const int value : values) text += Format("%i ", value);
    return text;
}

void ParseIntList(std::span<int> values, std::string_view text) {
    for (int& value : values) value = ParseInt(NextToken(text, kNumberDelimiters));
}

std::string FormatHexBytes(ByteView bytes) {
    std::string text;
    for (const Byte byte : bytes) text += Format("%02X", byte);
    return text;
}

PathParts SplitPath(std::string_view path) {
    if (path.ends_with('.')) path.remove_suffix(1);
    const std::size_t nameStart = path.find_last_of("\\/:") + 1;
    return {std::string(path.substr(0, nameStart)), std::string(path.substr(nameStart))};
}

std::string_view GetNthString(std::string_view list, int n) {
    for (;; --n) {
        const std::string_view text = list.substr(0, list.find('\0'));
        if (n == 0 || text.empty()) return text;
        list.remove_prefix(std::min(text.size() + 1, list.size()));
    }
}

void StoreText(std::span<char> field, std::string_view text) {
    const std::size_t length = text.copy(field.data(), field.size() - 1);
    std::fill(field.begin() + length, field.end(), '\0');
}

std::string FieldText(std::span<const char> field) {
    return {field.begin(), std::find(field.begin(), field.end(), '\0')};
}

bool IsDefaultName(std::string_view name) {
    return EqualsIgnoringCase(name, kDefaultSection) || EqualsIgnoringCase(name, kDefaultListName);
}

std::string DefaultNameToSection(std::string_view name) {
    return std::string(EqualsIgnoringCase(name, kDefaultListName) ? kDefaultSection : name);
}

std::string DefaultSectionToName(std::string_view section) {
    return std::string(IsDefaultName(section) ? kDefaultListName : section);
}

}  // namespace vantro
