// Routines on texts in the Windows character set. Case means the case of ASCII letters.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/bytes.h"

#ifdef __clang__
#define VANTRO_PRINTF_LIKE(position) __attribute__((format(printf, (position), (position) + 1)))
#else
#define VANTRO_PRINTF_LIKE(position) __attribute__((format(gnu_printf, (position), (position) + 1)))
#endif

namespace vantro {

inline constexpr std::string_view kListDelimiters = " ,\t";
inline constexpr std::string_view kNumberDelimiters = " ,\t\n";
inline constexpr std::string_view kWordDelimiters = " ,:\t";

std::string Format(const char* format, ...) VANTRO_PRINTF_LIKE(1);

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);
bool Contains(std::string_view text, std::string_view part);

// Whether the text holds anything but blanks.
bool StringHasText(std::string_view text);
// Pads or cuts to exactly that length.
std::string PadWithBlanks(std::string_view text, std::size_t length);
std::string TrimTrailingBlanks(std::string_view text);
// A carriage-return separated list as the filter list of a file dialog.
std::string CrToNul(std::string_view text);

// The next word, empty at the end. `rest` moves behind the delimiter that ends the word.
std::string_view NextToken(std::string_view& rest, std::string_view delimiters);
std::vector<std::string> SplitWords(std::string_view text, std::string_view delimiters);
// Keeps empty fields. The last of `count` fields runs to the end of the text.
std::vector<std::string> SplitCommaList(std::string_view text, std::size_t count);
std::string Join(std::span<const std::string> items, std::string_view separator);

// The number that the text begins with, bounded to the range of int; 0 when there is none.
int ParseInt(std::string_view text);
unsigned ParseHex(std::string_view text);
// Each number is followed by a blank.
std::string FormatIntList(std::span<const int> values);
// Missing numbers are 0.
void ParseIntList(std::span<int> values, std::string_view text);
std::string FormatHexBytes(ByteView bytes);

struct PathParts {
    std::string folder;  // with its drive and its closing separator
    std::string name;
};
PathParts SplitPath(std::string_view path);

// The n-th text of a list of zero-terminated texts that ends with an empty one; empty past the end.
std::string_view GetNthString(std::string_view list, int n);

// Stores as much of the text as fits before a terminator, and clears the rest of the field.
void StoreText(std::span<char> field, std::string_view text);
// The text of a fixed field, whether or not it is terminated.
std::string FieldText(std::span<const char> field);

// The default profile is the section "Default", which lists show as "[Default]".
inline constexpr char kDefaultSection[] = "Default";
inline constexpr char kDefaultListName[] = "[Default]";
bool IsDefaultName(std::string_view name);
std::string DefaultNameToSection(std::string_view name);
std::string DefaultSectionToName(std::string_view section);

}  // namespace vantro
