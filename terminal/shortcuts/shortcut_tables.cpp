#include <windows.h>

#include <array>
#include <vector>

#include "engine/frontend.h"
#include "engine/host/keys.h"
#include "engine/translation.h"
#include "shared/hotspots.h"
#include "shared/quick_keys.h"
#include "shared/system_settings.h"
#include "shared/win32/ini_section.h"
#include "terminal/keyboard/key_processing.h"
#include "terminal/shortcuts/shortcuts.h"

namespace vantro {
namespace {

constexpr std::string_view kTablesProfile = "Default";
constexpr DWORD kKeyListSize = 30000;
constexpr DWORD kValueSize = 1024;
constexpr std::array kTerminalClasses = {SessionType::Terminal3270, SessionType::TerminalTelnet,
                                         SessionType::Terminal5250};

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Every key of the section with its value, in the order of the file.
Pairs ReadSection(const std::string& section) {
    const std::string& file = Settings().settingsFile;
    std::vector<char> names(kKeyListSize);
    const DWORD length =
        GetPrivateProfileStringA(section.c_str(), nullptr, "", names.data(), kKeyListSize, file.c_str());
    Pairs pairs;
    std::vector<char> value(kValueSize);
    for (std::size_t at = 0; at < length && names[at] != '\0';) {
        const std::string key(names.data() + at);
        at += key.size() + 1;
        GetPrivateProfileStringA(section.c_str(), key.c_str(), "", value.data(), kValueSize, file.c_str());
        pairs.emplace_back(key, value.data());
    }
    return pairs;
}

void WriteSection(const std::string& section, const Pairs& pairs) {
    const IniSection ini(Settings().settingsFile, section);
    ini.removeSection();
    for (const auto& [key, value] : pairs) ini.write(key, value);
}

}  // namespace

void InitHotspotsAndQuickKeys() {
    for (const TerminalClass terminal : kTerminalClasses) {
        LoadHotspots(terminal, kTablesProfile);
        LoadQuickKeys(terminal, kTablesProfile);
    }
}

void FreeHotspotsAndQuickKeys() {
    for (const TerminalClass terminal : kTerminalClasses) {
        ProgramHotspots(terminal) = HotspotTable();
        ProgramQuickKeys(terminal).clear();
    }
}

void LoadQuickKeys(TerminalClass terminal, std::string_view profile) {
    ParseQuickKeySection(ProgramQuickKeys(terminal), ReadSection(QuickKeySectionName(profile, terminal)));
}

void SaveQuickKeys(TerminalClass terminal, std::string_view profile) {
    WriteSection(QuickKeySectionName(profile, terminal), FormatQuickKeySection(ProgramQuickKeys(terminal)));
}

void LoadHotspots(TerminalClass terminal, std::string_view profile) {
    ParseHotspotSection(ProgramHotspots(terminal), terminal,
                        ReadSection(HotspotSectionName(profile, terminal)));
}

void SaveHotspots(TerminalClass terminal, std::string_view profile) {
    WriteSection(HotspotSectionName(profile, terminal),
                 FormatHotspotSection(ProgramHotspots(terminal), terminal));
}

bool ClickHotspot(Session& session, int x, int y) {
    const WindowMetrics& cell = session.block().windowInfo.current.live;
    if (cell.cellWidth <= 0 || cell.cellHeight <= 0 || x < 0 || y < 0) return false;
    // Out of block mode the plane holds the line-mode or VT screen, in ASCII and 132 to the row.
    const bool blockScreen = !session.isVt() && session.inBlockMode();
    const int rowLength = blockScreen ? session.columns() : kVtRowLength;
    const int row = y / cell.cellHeight;
    const int column = x / cell.cellWidth;
    if (row >= session.rows() || column >= rowLength) return false;

    const std::size_t size =
        static_cast<std::size_t>(blockScreen ? session.screenSize() : session.rows() * kVtRowLength);
    const std::span<const Byte> plane = session.planes().characters;
    const HotspotScreen screen{.characters = plane.first(std::min(size, plane.size())),
                               .rowLength = rowLength,
                               .ebcdic = blockScreen ? &SessionTranslateTable(session) : nullptr,
                               .is5250 = blockScreen && session.is5250()};
    const std::optional<HotspotHit> hit =
        FindHotspotAt(ProgramHotspots(session.type()), screen, row * rowLength + column);
    if (!hit) return false;
    // A macro runs through the one entry that starts macro files; the player plays only quick-keys.
    if (IsMacro(hit->code)) {
        RunKeyFunction(session, hit->code, AfterAid::Return);
        return true;
    }
    if (ToInt(hit->code) <= 0) {
        PlayQuickKey(session, hit->code);
        return true;
    }
    if (hit->code == FunctionCode::OpenWebAddress) SetFunctionArgument(hit->webAddress);
    RunTerminalFunction(session, hit->code, AfterAid::Return);
    if (hit->code == FunctionCode::OpenWebAddress) SetFunctionArgument({});
    return true;
}

}  // namespace vantro
