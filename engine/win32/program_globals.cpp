#include "engine/win32/program_globals.h"

#include <windows.h>

#include <algorithm>
#include <map>

#include "config/settings/settings_file.h"
#include "engine/trace.h"
#include "engine/win32/trace_file.h"
#include "shared/system_settings.h"
#include "terminal/ui/language.h"

namespace vantro {
namespace {

constexpr TextListId kSharedTextLists[] = {
    TextListId::FontStyles,      TextListId::Basic3270Colors, TextListId::All3270Colors,
    TextListId::Basic5250Colors, TextListId::All5250Colors,   TextListId::MouseEvents,
    TextListId::FunctionGroups,  TextListId::OptionsCaptions, TextListId::VtColors,
    TextListId::NationalSets,
};

int colorDepth = 0;
Bytes transferCodeTable;
std::map<TextListId, std::vector<std::string>> textLists;

}  // namespace

void InitProgramGlobals() {
    ReadProfileSettings(nullptr, {}, ProfileSettingsMode::ProgramWide);
    UpgradeSettings();

    const HDC screen = GetDC(nullptr);
    colorDepth = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
    ReleaseDC(nullptr, screen);

    const ByteView table = LoadResourceData("CUTXFER", "XLAT").value_or(ByteView());
    transferCodeTable.assign(table.begin(), table.begin() + std::min(table.size(), kTransferCodeTableSize));
    for (const TextListId id : kSharedTextLists) textLists[id] = LoadTextList(id);
}

void FreeProgramGlobals() {
    transferCodeTable.clear();
    textLists.clear();
    tprintf("Stopping program. %s\r\n", FormatCurrentTime().c_str());
    CloseTraceFile();
}

int DisplayColorDepth() {
    return colorDepth;
}

ByteView TransferCodeTable() {
    return transferCodeTable;
}

const std::vector<std::string>& TextList(TextListId id) {
    static const std::vector<std::string> none;
    const auto list = textLists.find(id);
    return list == textLists.end() ? none : list->second;
}

}  // namespace vantro
