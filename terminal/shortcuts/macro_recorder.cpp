#include "terminal/shortcuts/macro_recorder.h"

#include <windows.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <new>
#include <optional>
#include <vector>

#include "engine/frontend.h"
#include "engine/trace.h"
#include "engine/vt/vt_key_notation.h"
#include "shared/features.h"
#include "shared/key_functions.h"
#include "shared/win32/files.h"
#include "terminal/ui/file_dialog.h"
#include "terminal/ui/language.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

using M = MenuCommandId;

constexpr std::size_t kFirstCapacity = 8000;
constexpr int kLastRecordedQuickKey = -4095;
constexpr char kDashes[] = "'----------------------------------------------------------------------";

struct MacroRecorder {
    std::vector<MacroEvent> events;
    int pauseCount = 0;
    bool started = false;
};

MacroRecorder& RecorderOf(Session& session) {
    return session.state<MacroRecorder>();
}

bool IsRecorderCommand(int command) {
    return command == ToInt(M::MacroRecord) || command == ToInt(M::MacroEndRecording) ||
           command == ToInt(M::MacroPauseRecording);
}

// A Basic string holds a double quote twice.
std::string Quoted(std::string_view text) {
    std::string quoted;
    for (const char character : text) {
        quoted += character;
        if (character == '"') quoted += '"';
    }
    return quoted;
}

void AppendKeysCharacter(std::string& keys, SessionType terminal, Byte character) {
    if (terminal == SessionType::TerminalTelnet) {
        AppendVtKeyNotation(keys, character);
    } else if (character == '@') {
        keys += "@@";
    } else {
        keys += static_cast<char>(character);
    }
}

void EnableCommand(HMENU menu, M command, bool enabled) {
    EnableMenuItem(menu, static_cast<UINT>(ToInt(command)),
                   MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void SetPauseText(HMENU menu, UiStringId text) {
    const std::string label = GetUiString(text);
    const UINT id = static_cast<UINT>(ToInt(M::MacroPauseRecording));
    ModifyMenu(menu, id, MF_BYCOMMAND | MF_STRING, id, label.c_str());
}

HMENU MenuOf(Session& session) {
    HWND window = WindowOf(session);
    return window ? GetMenu(window) : nullptr;
}

std::string CurrentDate() {
    return FormatCurrentTime() + "\n";
}

}  // namespace

void mrprintf(std::string& out, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length > 0) {
        const std::size_t start = out.size();
        out.resize(start + static_cast<std::size_t>(length) + 1);
        std::vsnprintf(out.data() + start, static_cast<std::size_t>(length) + 1, format, arguments);
        out.resize(start + static_cast<std::size_t>(length));
    }
    va_end(arguments);
}

std::string FormatRecordedMacro(std::span<const MacroEvent> events, SessionType terminal,
                                std::string_view fileName, std::string_view date) {
    const std::string file(fileName);
    const std::string when(date);
    std::string out;
    mrprintf(out, "%s\r\n", kDashes);
    mrprintf(out, "' This macro was created by the macro recorder.\r\n");
    mrprintf(out, "' Macro File: %s\r\n", file.c_str());
    mrprintf(out, "' Date: %s", when.c_str());
    mrprintf(out, "%s\r\n\r\n", kDashes);
    mrprintf(out, "Sub Main\r\n");
    mrprintf(out, "  Dim iIdleTime\r\n\r\n");
    mrprintf(out, "  iIdleTime = 2000    ' Idle time set to 2000 milliseconds\r\n\r\n");
    for (std::size_t index = 0; index < events.size(); ++index) {
        const MacroEvent& event = events[index];
        switch (event.kind) {
            case MacroEventKind::Character: {
                std::string keys;
                for (; index < events.size() && events[index].kind == MacroEventKind::Character; ++index)
                    AppendKeysCharacter(keys, terminal, static_cast<Byte>(events[index].value));
                --index;
                mrprintf(out, "  CurrentHost.Keys( \"%s\" )\r\n", Quoted(keys).c_str());
                break;
            }
            case MacroEventKind::Function: {
                if (IsRecorderCommand(event.value)) break;
                const KeyFunctionRow* row = FindFunctionRow(terminal, static_cast<FunctionCode>(event.value));
                if (row) mrprintf(out, "  CurrentHost.RunCmd( \"%s\" )\r\n", Quoted(row->name).c_str());
                break;
            }
            case MacroEventKind::QuickKey: {
                const std::optional<std::string> name =
                    ProgramQuickKeyNames().name(static_cast<FunctionCode>(event.value));
                if (name) mrprintf(out, "  CurrentHost.RunQuickKey( \"%s\" )\r\n", Quoted(*name).c_str());
                break;
            }
            case MacroEventKind::Wait: mrprintf(out, "  CurrentHost.WaitIdle( iIdleTime )\r\n"); break;
        }
    }
    mrprintf(out, "End Sub\r\n");
    return out;
}

void RecordMacroEvent(Session& session, MacroEventKind kind, int value) {
    if (!session.block().recorder.recording) return;
    std::vector<MacroEvent>& events = RecorderOf(session).events;
    if (events.size() == events.capacity()) {
        try {
            events.reserve(std::max(kFirstCapacity, events.capacity() * 2));
        } catch (const std::bad_alloc&) {
            // What has been recorded is not lost for want of room for more.
            SaveRecordedMacro(session);
            return;
        }
    }
    events.push_back({kind, static_cast<std::int16_t>(value)});
}

void RecordKeyFunction(Session& session, FunctionCode code) {
    if (!session.block().recorder.recording) return;
    if (IsCharacter(code)) return RecordMacroEvent(session, MacroEventKind::Character, ToInt(code));
    // Macro files are not recorded, and menu commands are noted by the menu dispatcher.
    if (IsQuickKey(code)) {
        if (ToInt(code) >= kLastRecordedQuickKey)
            RecordMacroEvent(session, MacroEventKind::QuickKey, ToInt(code));
        return;
    }
    if (ToInt(code) > 0 && ToInt(code) < kFirstCommandCode)
        RecordMacroEvent(session, MacroEventKind::Function, ToInt(code));
}

void RecordMenuCommand(Session& session, int command) {
    if (command >= kFirstCommandCode) RecordMacroEvent(session, MacroEventKind::Function, command);
}

void RecordMacroWait(Session& session) {
    RecordMacroEvent(session, MacroEventKind::Wait, 0);
}

void StartMacroRecorder(Session& session) {
    MacroRecorder& recorder = RecorderOf(session);
    recorder.events.clear();
    recorder.events.reserve(kFirstCapacity);
    recorder.pauseCount = 0;
    recorder.started = true;
    session.block().recorder.recording = 1;
    if (HMENU menu = MenuOf(session)) {
        EnableCommand(menu, M::MacroRecord, false);
        EnableCommand(menu, M::MacroPauseRecording, !IsDisabled(Feature::MacroPauseRecording));
        EnableCommand(menu, M::MacroEndRecording, !IsDisabled(Feature::MacroEndRecording));
        EnableCommand(menu, M::MacroCancelRecording, !IsDisabled(Feature::MacroCancelRecording));
        SetPauseText(menu, UiStringId::PauseRecording);
    }
    SetToolbarButtonCheck(session, CommandCode(M::MacroRecord), true);
    SetToolbarButtonCheck(session, CommandCode(M::MacroPauseRecording), false);
}

void ResetMacroRecorder(Session& session) {
    MacroRecorder& recorder = RecorderOf(session);
    recorder.events = {};
    recorder.pauseCount = 0;
    recorder.started = false;
    session.block().recorder.recording = 0;
    if (HMENU menu = MenuOf(session)) {
        SetPauseText(menu, UiStringId::PauseRecording);
        EnableCommand(menu, M::MacroPauseRecording, false);
        EnableCommand(menu, M::MacroRecord, true);
        EnableCommand(menu, M::MacroEndRecording, false);
        EnableCommand(menu, M::MacroCancelRecording, false);
    }
    SetToolbarButtonCheck(session, CommandCode(M::MacroRecord), false);
    SetToolbarButtonCheck(session, CommandCode(M::MacroPauseRecording), false);
}

void PauseMacroRecorder(Session& session, bool pause) {
    MacroRecorder& recorder = RecorderOf(session);
    if (!recorder.started) return;
    if (pause) {
        session.block().recorder.recording = 0;
        ++recorder.pauseCount;
    } else if (recorder.pauseCount > 0 && --recorder.pauseCount == 0) {
        session.block().recorder.recording = 1;
    }
    if (HMENU menu = MenuOf(session))
        SetPauseText(menu,
                     recorder.pauseCount != 0 ? UiStringId::ResumeRecording : UiStringId::PauseRecording);
    SetToolbarButtonCheck(session, CommandCode(M::MacroPauseRecording), recorder.pauseCount != 0);
}

bool MacroRecorderPaused(Session& session) {
    return RecorderOf(session).pauseCount != 0;
}

bool MacroRecorderStarted(Session& session) {
    return RecorderOf(session).started;
}

std::size_t RecordedEventCount(Session& session) {
    return RecorderOf(session).events.size();
}

std::string SaveRecordedMacro(Session& session) {
    // Nothing more is noted while the file is chosen.
    session.block().recorder.recording = 0;
    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.owner = WindowOf(session);
    request.title = UiStringId::SaveMacroTitle;
    request.filter = UiStringId::MacroFileFilter;
    request.filterNumber = 2;
    request.initialPath = "SAMPLE.SCB";
    request.defaultExtension = "SCB";
    request.flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
    for (;;) {
        const std::optional<std::string> path = RunFileDialog(request);
        if (!path || session.isClosed()) break;
        const MacroRecorder& recorder = RecorderOf(session);
        const std::string source = FormatRecordedMacro(recorder.events, session.type(), *path, CurrentDate());
        if (ReplaceFileContents(*path, AsBytes(source))) {
            ResetMacroRecorder(session);
            return *path;
        }
        ShowMessage(&session, UiStringId::MacroFileNotWritten, MessageIcon::Warning);
        request.initialPath = *path;
    }
    ResetMacroRecorder(session);
    return {};
}

}  // namespace vantro
