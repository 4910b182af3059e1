// The 16-bit program's forms of the list and text routines: 32-bit numbers in lists and dialog items,
// texts split at carriage returns, and a bounded copy.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantro {

// Each number as "%li ", one after the other.
std::string FormatLongList(std::span<const std::int32_t> values);
// The numbers between the number delimiters, in order.
std::vector<std::int32_t> ParseLongList(std::string_view text);
// The number that a copy of the text's first 32 characters begins with; 0 when there is none.
std::int32_t ParseLong(std::string_view text);

void SetDialogItemLong(HWND dialog, int control, std::int32_t value);
// Reads at most 40 characters of the item.
std::int32_t GetDialogItemLong(HWND dialog, int control);

// The lines between carriage returns; a line feed behind one stays with the next line.
std::vector<std::string_view> SplitLinesAtCr(std::string_view text);
// Letters, digits and blanks only; an empty text passes.
bool IsLettersDigitsAndBlanks(std::string_view text);

// At most count characters of the source, and always its terminator within the target. Nothing when a
// text is missing or the count is not positive.
char* CopyTemplateText(std::span<char> target, const char* source, int count);

}  // namespace vantro
