// The System topic: the profile list, starting sessions for the launchers, and the new-session dialog.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <span>

#include "config/dde/dde_handlers.h"
#include "config/settings/settings_file.h"
#include "engine/dde/dde_syntax.h"
#include "engine/frontend.h"
#include "engine/session_table.h"
#include "engine/trace.h"
#include "shared/enums.h"
#include "shared/menu_command_id.h"
#include "shared/profile_records.h"
#include "shared/system_settings.h"
#include "shared/text.h"
#include "shared/win32/handles.h"
#include "shared/win32/ini_section.h"
#include "terminal/ui/messages.h"
#include "terminal/ui/session_windows.h"
#include "terminal/window/session_window.h"
#include "terminal/window/start_queue.h"
#include "terminal/window/start_records.h"

namespace vantro {
namespace {

// The short name of the session that the last "Start Session" started.
char lastStartedLetter = ' ';

int ShowCommand(DdeShowMode mode) {
    switch (mode) {
        case DdeShowMode::Minimized: return SW_SHOWMINIMIZED;
        case DdeShowMode::Maximized: return SW_SHOWMAXIMIZED;
        case DdeShowMode::Hidden: return SW_HIDE;
        case DdeShowMode::Normal: break;
    }
    return SW_SHOWNORMAL;
}

void StartOneSession(std::string_view profile, const DdeStartArguments& start) {
    Session* session = NewSessionControlBlock();
    if (!session) return;
    InitSessionControlBlock(*session);
    if (start.type) session->profile.requestedType = *start.type;
    ReadProfileSettings(session, profile, ProfileSettingsMode::All);
    if (start.host) session->profile.gatewayName = *start.host;
    if (start.port) session->profile.ipPort = *start.port;
    SetProgramShowCommand(ShowCommand(start.show));
    session->block().api.silentConnect = 1;
    if (StartNewSession(*session)) lastStartedLetter = session->shortName();
}

// False for arguments that cannot be read.
bool StartSessions(std::optional<std::string_view> argument) {
    if (!argument) return true;
    const std::optional<DdeStartArguments> start = ParseStartSessionArguments(*argument);
    if (!start) return false;
    if (ConnectedSessionCount() >= MaximumSessions()) return true;
    lastStartedLetter = ' ';
    SetProgramShowCommand(SW_SHOWNORMAL);
    for (const std::string& profile : start->profiles) StartOneSession(profile, *start);
    return true;
}

void OpenStartDialog(std::optional<std::string_view> argument) {
    const std::optional<SessionType> type = ParseStartDialogType(argument);
    PostMessage(MainWindow(), WM_COMMAND, ToInt(MenuCommandId::NewSession), type ? ToInt(*type) : 0);
}

bool EndsWithinField(std::span<const char> field) {
    return std::find(field.begin(), field.end(), '\0') != field.end();
}

}  // namespace

bool IsSoundStartRecordBlock(ByteView block) {
    constexpr std::size_t size = sizeof(SessionStartRecord);
    if (block.empty() || block.size() % size != 0) return false;
    for (std::size_t offset = 0; offset < block.size(); offset += size) {
        SessionStartRecord record;
        std::memcpy(&record, block.data() + offset, size);
        if (!EndsWithinField(record.profileName)) return false;
        if (record.profileName[0] == 0) return offset != 0;
        const bool knownType = record.sessionType == 0 ||
                               record.sessionType == ToInt(SessionType::Terminal3270) ||
                               record.sessionType == ToInt(SessionType::Terminal5250) ||
                               record.sessionType == ToInt(SessionType::TerminalTelnet);
        if (!EndsWithinField(record.quickKey) || !EndsWithinField(record.host) || !knownType ||
            record.showCommand < SW_HIDE || record.showCommand > SW_MAX ||
            (record.silentConnect != 0 && record.silentConnect != 1))
            return false;
    }
    return true;
}

std::optional<std::string_view> ExecuteText(ByteView data) {
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    const std::size_t end = text.find('\0');
    if (end == std::string_view::npos) return std::nullopt;
    return text.substr(0, end);
}

std::optional<std::string> DdeSystemRequest(std::string_view item) {
    if (EqualsIgnoringCase(item, "Profiles")) {
        const IniSection settings(Settings().settingsFile, "System.Settings");
        const std::string list = FormatProfileList(settings.text(kProfileNamesKey).substr(0, 1023));
        if (list.empty()) return std::nullopt;
        return list;
    }
    if (EqualsIgnoringCase(item, "Session Started")) return std::string(1, lastStartedLetter);
    return std::nullopt;
}

bool DdeSystemPoke(std::string_view item, ByteView data) {
    if (EqualsIgnoringCase(item, "Inst Start Prof")) {
        if (!IsSoundStartRecordBlock(data)) return false;
        // The queue reads no more records than the block holds.
        GlobalBlock records = CopyToGlobalBlock(data);
        if (!records) return false;
        PostMessage(MainWindow(), UM_STARTSESSIONS, reinterpret_cast<WPARAM>(records.release()), 0);
        return true;
    }
    if (EqualsIgnoringCase(item, "Force Unload")) {
        for (Session* session : AllSessions()) CloseSession(*session, CloseReason::User);
        return true;
    }
    return false;
}

bool DdeSystemExecute(std::string_view text) {
    if (IsTracing()) {
        tprintf("DDE Server Execute: Topic: System, Data %.*s\r\n", static_cast<int>(text.size()),
                text.data());
    }
    const std::optional<DdeCommand> command = ParseDdeCommand(text);
    if (!command) return false;
    if (EqualsIgnoringCase(command->name, "Start Session")) return StartSessions(command->argument);
    if (EqualsIgnoringCase(command->name, "Inst Start Dlg")) {
        OpenStartDialog(command->argument);
        return true;
    }
    return false;
}

}  // namespace vantro
