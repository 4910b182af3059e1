#include "terminal/paint/colors.h"

#include <vector>

#include "engine/frontend.h"
#include "shared/system_settings.h"
#include "shared/text.h"
#include "shared/win32/handles.h"
#include "shared/win32/ini_section.h"
#include "shared/win32/settings_snapshot.h"

namespace vantro {
namespace {

constexpr std::array<LogicalColor, kLogicalColorCount> kLogicalColors = {{
    {"Black", RGB(0, 0, 0)},
    {"Blue", RGB(0, 0, 128)},
    {"Green", RGB(0, 128, 0)},
    {"Cyan", RGB(0, 128, 128)},
    {"Red", RGB(128, 0, 0)},
    {"Magenta", RGB(128, 0, 128)},
    {"Brown", RGB(128, 128, 0)},
    {"White", RGB(128, 128, 128)},
    {"Gray", RGB(192, 192, 192)},
    {"Light Blue", RGB(0, 0, 255)},
    {"Light Green", RGB(0, 255, 0)},
    {"Light Cyan", RGB(0, 255, 255)},
    {"Light Red", RGB(255, 0, 0)},
    {"Light Magenta", RGB(255, 0, 255)},
    {"Yellow", RGB(255, 255, 0)},
    {"Bright White", RGB(255, 255, 255)},
}};

constexpr std::size_t kMaxColorValue = 80;

struct PaletteState {
    bool decided = false;
    bool paletteMode = false;
    OwnedPalette palette;
};

PaletteState& Palette() {
    static PaletteState state;
    return state;
}

bool IsIndex(int index) {
    return index >= 0 && index < kLogicalColorCount;
}

std::vector<PALETTEENTRY> PaletteEntries() {
    std::vector<PALETTEENTRY> entries;
    for (COLORREF color : LogicalColorTable())
        entries.push_back({GetRValue(color), GetGValue(color), GetBValue(color), 0});
    return entries;
}

}  // namespace

const std::array<LogicalColor, kLogicalColorCount>& LogicalColors() {
    return kLogicalColors;
}

std::array<COLORREF, kLogicalColorCount>& LogicalColorTable() {
    static std::array<COLORREF, kLogicalColorCount> table = [] {
        std::array<COLORREF, kLogicalColorCount> standard{};
        for (int i = 0; i < kLogicalColorCount; ++i) standard[i] = kLogicalColors[i].standard;
        return standard;
    }();
    return table;
}

void ResetLogicalColorTable() {
    for (int i = 0; i < kLogicalColorCount; ++i) LogicalColorTable()[i] = kLogicalColors[i].standard;
}

std::optional<COLORREF> ParseColorValue(std::string_view text) {
    const std::vector<std::string> numbers = SplitWords(text.substr(0, kMaxColorValue), kListDelimiters);
    if (numbers.size() < 3) return std::nullopt;
    for (int i = 0; i < 3; ++i) {
        if (numbers[i].find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    }
    const auto part = [&](int i) { return static_cast<BYTE>(ParseInt(numbers[i])); };
    return RGB(part(0), part(1), part(2));
}

void CreateColorPalette(HWND window) {
    PaletteState& state = Palette();
    if (state.decided) return;
    state.decided = true;
    const WindowDc dc(window);
    const bool hasPalette = (GetDeviceCaps(dc.get(), RASTERCAPS) & RC_PALETTE) != 0;
    state.paletteMode =
        hasPalette && GetDeviceCaps(dc.get(), NUMRESERVED) < GetDeviceCaps(dc.get(), SIZEPALETTE);
    if (!state.paletteMode) return;

    const std::vector<PALETTEENTRY> entries = PaletteEntries();
    std::vector<Byte> storage(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * entries.size());
    auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = static_cast<WORD>(entries.size());
    std::copy(entries.begin(), entries.end(), logical->palPalEntry);
    state.palette.reset(CreatePalette(logical));
    if (!state.palette) state.paletteMode = false;
}

bool InPaletteMode() {
    return Palette().paletteMode;
}

HPALETTE SessionPalette() {
    return Palette().palette.get();
}

void ReadSystemColors() {
    SettingsSnapshot file(Settings().settingsFile);
    const SettingsSection section(file, kColorSection);
    for (int i = 0; i < kLogicalColorCount; ++i) {
        const std::optional<COLORREF> color = ParseColorValue(section.text(kLogicalColors[i].key));
        if (!color) continue;
        SetPaletteColor(i, GetRValue(*color), GetGValue(*color), GetBValue(*color));
    }
}

void WriteSystemColors() {
    const IniSection section(Settings().settingsFile, kColorSection);
    for (int i = 0; i < kLogicalColorCount; ++i) {
        const COLORREF color = LogicalColorValue(i);
        if (color == kLogicalColors[i].standard)
            section.remove(kLogicalColors[i].key);
        else
            section.write(kLogicalColors[i].key,
                          Format("%i %i %i", GetRValue(color), GetGValue(color), GetBValue(color)));
    }
}

RgbColor LogicalColorRgb(int index) {
    const COLORREF color = LogicalColorValue(index);
    return {GetRValue(color), GetGValue(color), GetBValue(color)};
}

COLORREF LogicalColorValue(int index) {
    if (!IsIndex(index)) index = 0;
    if (InPaletteMode()) {
        PALETTEENTRY entry{};
        GetPaletteEntries(SessionPalette(), index, 1, &entry);
        return RGB(entry.peRed, entry.peGreen, entry.peBlue);
    }
    return LogicalColorTable()[index];
}

COLORREF DrawingColor(int index) {
    if (!IsIndex(index)) index = 0;
    return InPaletteMode() ? PALETTEINDEX(index) : LogicalColorTable()[index];
}

void SetCellColors(HDC dc, int foreground, int background) {
    SetTextColor(dc, DrawingColor(foreground));
    SetBkColor(dc, DrawingColor(background));
}

void SetPaletteColor(int index, int red, int green, int blue) {
    if (!IsIndex(index)) return;
    const COLORREF color = RGB(red, green, blue);
    if (InPaletteMode()) {
        const PALETTEENTRY entry{GetRValue(color), GetGValue(color), GetBValue(color), 0};
        SetPaletteEntries(SessionPalette(), index, 1, &entry);
    } else {
        LogicalColorTable()[index] = color;
    }
}

}  // namespace vantro
