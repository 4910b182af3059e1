// The 16 logical colours that everything is drawn with, their settings and, on a display that works
// through a palette, the program's logical palette.
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string_view>

#include "shared/profile.h"

namespace vantro {

struct LogicalColor {
    const char* key;  // in "System.Colors"
    COLORREF standard;
};

inline constexpr char kColorSection[] = "System.Colors";

const std::array<LogicalColor, kLogicalColorCount>& LogicalColors();

// The table that drawing uses outside palette mode; starts as the defaults.
std::array<COLORREF, kLogicalColorCount>& LogicalColorTable();
void ResetLogicalColorTable();

// Three numbers separated by blanks, commas or tabs; nothing when there are fewer.
std::optional<COLORREF> ParseColorValue(std::string_view text);

// Decides palette mode from the display behind the window and creates the palette, once.
void CreateColorPalette(HWND window);
bool InPaletteMode();
HPALETTE SessionPalette();

void ReadSystemColors();
void WriteSystemColors();

COLORREF LogicalColorValue(int index);
// As a colour for a device context: a palette index in palette mode.
COLORREF DrawingColor(int index);
void SetCellColors(HDC dc, int foreground, int background);
void SetPaletteColor(int index, int red, int green, int blue);

}  // namespace vantro
