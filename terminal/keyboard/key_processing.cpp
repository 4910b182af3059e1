#include "terminal/keyboard/key_processing.h"

#include <array>

#include "config/settings/settings_file.h"
#include "engine/demo/demo.h"
#include "engine/frontend.h"
#include "engine/host/keys.h"
#include "engine/screen/type_ahead.h"
#include "engine/session_table.h"
#include "engine/telnet/commands.h"
#include "engine/telnet/send.h"
#include "engine/win32/demo_file.h"
#include "engine/win32/trace_file.h"
#include "macro/engine/macro_commands.h"
#include "shared/features.h"
#include "shared/key_press.h"
#include "shared/system_settings.h"
#include "shared/win32/handles.h"
#include "shared/win32/ini_section.h"
#include "shared/win32/programs.h"
#include "shared/win32/settings_snapshot.h"
#include "terminal/paint/session_dc.h"
#include "terminal/paint/status_painter.h"
#include "terminal/print/print.h"
#include "terminal/selection/selection.h"
#include "terminal/shortcuts/macro_recorder.h"
#include "terminal/shortcuts/shortcuts.h"
#include "terminal/ui/help.h"
#include "terminal/ui/language.h"
#include "terminal/ui/message_box.h"
#include "terminal/ui/messages.h"
#include "terminal/ui/run_dialog.h"
#include "terminal/ui/session_windows.h"
#include "terminal/window/session_window.h"

namespace vantro {
namespace {

using F = FunctionCode;

// Key-up messages that stand for a key of their own.
constexpr int kCtrlScanCode = 0x1D;
constexpr LPARAM kExtendedKeyBit = 1 << 24;
constexpr int kHelpContextOfKeys = 4500;

std::string& FunctionArgument() {
    static std::string text;
    return text;
}

bool IsDown(int virtualKey) {
    return GetKeyState(virtualKey) < 0;
}

bool IsReservedByClient(const Session& session) {
    return session.block().api.psReserved != 0;
}

bool IsQueueing(const Session& session) {
    return session.block().typeAhead.waiting != 0;
}

void EndAlaPrefix(Session& session) {
    SetAlaPrefix(session, false);
}

// A NumLock key that ran a function must not also switch NumLock.
void UndoNumLockToggle() {
    std::array<BYTE, 256> state{};
    if (!GetKeyboardState(state.data())) return;
    state[VK_NUMLOCK] &= ~1;
    SetKeyboardState(state.data());
}

std::optional<LRESULT> OnKeyDownMessage(Session& session, WPARAM virtualKey, LPARAM lParam) {
    KeyboardState& keyboard = KeyboardOf(session);
    if (keyboard.helpMode) RunCommonFunction(session, F::WhatsThis);
    if (IsReservedByClient(session) || session.isTransferring()) return 0;
    keyboard.lastKey = static_cast<int>(virtualKey);
    const int key = static_cast<int>(virtualKey);
    if (OnSessionKeyDown(session, (lParam & kExtendedKeyBit) ? ExtendedKeyCode(key) : key)) return 0;
    return std::nullopt;
}

std::optional<LRESULT> OnKeyUpMessage(Session& session, WPARAM virtualKey, LPARAM lParam) {
    KeyboardState& keyboard = KeyboardOf(session);
    Flag& suppress = session.block().keyboard.suppressCharacter;
    suppress = 0;
    std::optional<KeyCode> alone;
    if (virtualKey == VK_CONTROL && keyboard.lastKey == VK_CONTROL) {
        const bool right = ((lParam >> 16) & 0xFF) == kCtrlScanCode && (lParam & kExtendedKeyBit);
        alone = right ? kRightCtrlAlone : kLeftCtrlAlone;
    } else if (virtualKey == VK_SNAPSHOT || virtualKey == kPrintScreenKey) {
        alone = kPrintScreenKey;
    }
    if (!alone) return std::nullopt;
    if (!IsReservedByClient(session) && !session.isTransferring()) OnSessionKeyDown(session, *alone);
    suppress = 0;
    return 0;
}

std::optional<LRESULT> OnCharacterMessage(Session& session, WPARAM character) {
    if (IsReservedByClient(session)) return 0;
    if (session.block().keyboard.suppressCharacter) return 0;
    HeldSessionDc dc(session);
    const FunctionCode code = CharacterCode(static_cast<Byte>(character));
    if (IsQueueing(session)) {
        TypeAheadPut(session, code);
    } else {
        RunKeyFunction(session, code, AfterAid::WaitForUnlock);
    }
    return 0;
}

// Common functions, each a routine of its own.

KeyResult ResetKeyboard(Session& session) {
    ScbScreenState& screen = session.screen();
    screen.insertMode = 0;
    screen.keyboardLock = KeyboardLock::Free;
    screen.error = DataStreamError::None;
    SetStatusIndicator(session, StatusIndicator::KeyboardLock);
    SetStatusIndicator(session, StatusIndicator::Insert);
    SetToolbarButtonCheck(session, F::ToggleInsert, false);
    ClearSelection(session, true);
    return KeyResult::Done;
}

KeyResult StepSession(Session& session, int step) {
    if (AllSessions().size() < 2) return KeyResult::Done;
    const std::optional<int> slot = StepSessionSlot(session.number(), step, Settings().maximumSessions,
                                                    [](int slot) { return SessionAt(slot) != nullptr; });
    if (!slot) return KeyResult::Done;
    if (HWND window = WindowOf(*SessionAt(*slot))) {
        if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
        SetForegroundWindow(window);
    }
    return KeyResult::Done;
}

KeyResult ToggleTracing(Session& session) {
    SystemSettings& settings = Settings();
    const bool wasOn = settings.tracing;
    if (wasOn) {
        TraceWrite("Tracing has been disabled\r\n");
        CloseTraceFile();
        settings.tracing = settings.hexDumps = false;
    } else {
        settings.tracing = settings.hexDumps = true;
        TraceWrite("Tracing has been enabled\r\n");
    }
    ShowMessageOver(WindowOf(session),
                    GetUiString(wasOn ? UiStringId::TracingDisabled : UiStringId::TracingEnabled),
                    MessageIcon::Information, kApplicationTitle);
    SetToolbarButtonCheck(session, F::ToggleTracing, !wasOn);
    return KeyResult::Done;
}

KeyResult RunMacroCode(Session& session, FunctionCode code) {
    if (const std::optional<std::string> name = ProgramQuickKeyNames().name(code))
        MacroRunFile(session, *name);
    return KeyResult::Done;
}

KeyResult RunScriptArgument(Session& session) {
    if (!FunctionArgument().empty()) MacroRunFile(session, std::string(FunctionArgument()));
    return KeyResult::Done;
}

KeyResult RunMacroDialog(Session& session) {
    OnMacroCommand(session, ToInt(MenuCommandId::MacroRun));
    return KeyResult::Done;
}

KeyResult RunProgramDialog(Session& session) {
    ShowRunDialog(session);
    return KeyResult::Done;
}

KeyResult RunArgument(Session&) {
    if (!FunctionArgument().empty() && !IsDisabled(Feature::RunProgram)) StartProgram(FunctionArgument());
    return KeyResult::Done;
}

// The word comes from the host's screen, so it goes to the web program as one quoted argument that
// cannot add arguments of its own.
KeyResult OpenWebAddress(Session& session) {
    std::string word;
    for (const char c : FunctionArgument()) {
        if (c != '"') word += c;
    }
    if (!word.empty()) StartProgram(session.profile.webProgram + " \"" + word + "\"");
    return KeyResult::Done;
}

KeyResult CloseWindowOfSession(Session& session) {
    CloseSession(session, CloseReason::User);
    return KeyResult::Done;
}

KeyResult PromptDemoFile(Session& session) {
    PlayDemoFile(session);
    return KeyResult::Done;
}

KeyResult ShowDemoFileArgument(Session& session) {
    if (!FunctionArgument().empty()) ShowDemoFile(session, FunctionArgument());
    return KeyResult::Done;
}

KeyResult StartSessionOfProfile(Session&) {
    const std::string profile = FunctionArgument();
    if (profile.empty() || static_cast<int>(AllSessions().size()) >= Settings().maximumSessions)
        return KeyResult::Done;
    if (Session* session = NewSessionControlBlock()) {
        ReadProfileSettings(session, profile, ProfileSettingsMode::All);
        StartNewSession(*session);
    }
    return KeyResult::Done;
}

KeyResult SendTelnetCommand(Session& session, Byte command) {
    const Byte bytes[] = {0xFF, command};
    NetSend(session, bytes, SendFraming::Raw);
    return KeyResult::Done;
}

KeyResult ToggleHelpMode(Session& session) {
    static const HCURSOR helpCursor = LoadCursor(LanguageModule(), "WHATSTHIS");
    KeyboardState& keyboard = KeyboardOf(session);
    keyboard.helpMode = !keyboard.helpMode;
    SetCursor(keyboard.helpMode && helpCursor ? helpCursor : LoadCursor(nullptr, IDC_ARROW));
    return KeyResult::Done;
}

KeyResult CheckHotspot(Session& session) {
    const ScbMouse& mouse = session.block().mouse;
    ClickHotspot(session, mouse.lastX, mouse.lastY);
    return KeyResult::Done;
}

KeyResult ToggleCrosshair(Session& session) {
    DrawCrosshair(session, !session.block().mouse.crosshair);
    return KeyResult::Done;
}

KeyResult SaveScreenUnlessDisabled(Session& session, Feature feature, SaveTarget target) {
    if (!IsDisabled(feature)) SaveScreenText(session, target);
    return KeyResult::Done;
}

KeyResult PrintScreenWithoutDialog(Session& session) {
    PrintScreen(session, false);
    return KeyResult::Done;
}

// The marking's key functions, which also run while the keyboard is locked.
template <FunctionCode Code>
KeyResult Selecting(Session& session) {
    return RunSelectionFunction(session, Code).value_or(KeyResult::Done);
}

struct CommonFunction {
    FunctionCode code;
    KeyResult (*run)(Session&);
};

constexpr CommonFunction kCommonFunctions[] = {
    {F::Reset, ResetKeyboard},
    {F::PrevSession, [](Session& s) { return StepSession(s, -1); }},
    {F::NextSession, [](Session& s) { return StepSession(s, 1); }},
    {F::Pause, [](Session&) { return KeyResult::Pause; }},
    {F::ShowTrackMenu,
     [](Session& s) {
         ShowTrackMenu(s);
         return KeyResult::Done;
     }},
    {F::ToggleTracing, ToggleTracing},
    {F::Run, RunArgument},
    {F::RunProgramDlg, RunProgramDialog},
    {F::RunScript, RunScriptArgument},
    {F::RunMacroDlg, RunMacroDialog},
    {F::CloseWindow, CloseWindowOfSession},
    {F::PromptDemoFile, PromptDemoFile},
    {F::ShowDemoFile, ShowDemoFileArgument},
    {F::StartSession, StartSessionOfProfile},
    {F::TelnetBreak, [](Session& s) { return SendTelnetCommand(s, 243); }},
    {F::TelnetInterruptProcess, [](Session& s) { return SendTelnetCommand(s, 244); }},
    {F::TelnetAreYouThere, [](Session& s) { return SendTelnetCommand(s, 246); }},
    {F::TelnetAbortOutput,
     [](Session& s) {
         TelnetAbortOutput(s);
         return KeyResult::Done;
     }},
    {F::TelnetEraseCharacter, [](Session& s) { return SendTelnetCommand(s, 247); }},
    {F::TelnetEraseCurrentLine, [](Session& s) { return SendTelnetCommand(s, 248); }},
    {F::WhatsThis, ToggleHelpMode},
    {F::OpenWebAddress, OpenWebAddress},
    {F::CheckHotspot, CheckHotspot},
    {F::ToggleCrossHairCursor, ToggleCrosshair},
    {F::PrintRawLpt1,
     [](Session& s) { return SaveScreenUnlessDisabled(s, Feature::Printing, SaveTarget::Lpt1); }},
    {F::PrintRawLpt2,
     [](Session& s) { return SaveScreenUnlessDisabled(s, Feature::Printing, SaveTarget::Lpt2); }},
    {F::PrintRawLpt3,
     [](Session& s) { return SaveScreenUnlessDisabled(s, Feature::Printing, SaveTarget::Lpt3); }},
    {F::PrintRaw,
     [](Session& s) { return SaveScreenUnlessDisabled(s, Feature::Printing, SaveTarget::RawPrinter); }},
    {F::SaveScreen,
     [](Session& s) { return SaveScreenUnlessDisabled(s, Feature::SavingScreens, SaveTarget::SaveFile); }},
    {F::PrintScreen, PrintScreenWithoutDialog},
    {F::SelectLine, Selecting<F::SelectLine>},
    {F::SelectWord, Selecting<F::SelectWord>},
    {F::SelectExtend, Selecting<F::SelectExtend>},
    {F::SelectExtendDown, Selecting<F::SelectExtendDown>},
    {F::SelectExtendLeft, Selecting<F::SelectExtendLeft>},
    {F::SelectExtendRight, Selecting<F::SelectExtendRight>},
    {F::SelectExtendUp, Selecting<F::SelectExtendUp>},
    {F::SelectWordLeft, Selecting<F::SelectWordLeft>},
    {F::SelectWordRight, Selecting<F::SelectWordRight>},
};

}  // namespace

KeyboardState& KeyboardOf(Session& session) {
    return session.state<KeyboardState>();
}

std::optional<LRESULT> HandleKeyboardMessage(Session& session, UINT message, WPARAM wParam, LPARAM lParam) {
    KeyboardState& keyboard = KeyboardOf(session);
    switch (message) {
        case WM_SYSKEYDOWN:
            if (wParam != VK_F10) return std::nullopt;
            return OnKeyDownMessage(session, wParam, lParam);
        case WM_KEYDOWN: return OnKeyDownMessage(session, wParam, lParam);
        case WM_SYSKEYUP:
            if (wParam != VK_SNAPSHOT) {
                keyboard.altUsed = false;
                keyboard.lastKey = 0;
                return std::nullopt;
            }
            return OnKeyUpMessage(session, wParam, lParam);
        case WM_KEYUP: return OnKeyUpMessage(session, wParam, lParam);
        case WM_CHAR: return OnCharacterMessage(session, wParam);
        case UM_DRAINTYPEAHEAD: TypeAheadDrain(session); return 0;
        case UM_QUEUEDKEY:
            if (!IsReservedByClient(session) && !session.isTransferring())
                QueueOrRunFunction(session, static_cast<FunctionCode>(wParam));
            return 0;
        case UM_RUNFUNCTION:
            if (!IsReservedByClient(session) || lParam != 0) {
                const AfterAid afterAid =
                    lParam == kHllapiSignature ? AfterAid::Return : AfterAid::WaitForUnlock;
                RunKeyFunction(session, static_cast<FunctionCode>(wParam), afterAid);
            }
            return 0;
        case WM_SYSCOMMAND:
            if (!keyboard.altUsed) return std::nullopt;
            keyboard.altUsed = false;
            return 0;
        default: return std::nullopt;
    }
}

bool OnSessionKeyDown(Session& session, KeyCode key) {
    KeyboardState& keyboard = KeyboardOf(session);
    const KeyPress press{.key = key,
                         .alt = IsDown(VK_MENU),
                         .ctrl = IsDown(VK_CONTROL),
                         .shift = IsDown(VK_SHIFT),
                         .numLockOn = (GetKeyState(VK_NUMLOCK) & 1) != 0};
    const KeyContext context{.terminal = session.type(),
                             .aplKeyboard = session.screen().aplKeyboard != 0,
                             .allowNumLockMaps = Settings().allowNumLockMaps};
    const FunctionCode code =
        ResolveKeyPress(keyboard.alaNextKey ? keyboard.alaKeyMap : keyboard.keyMap, context, press);
    Flag& suppress = session.block().keyboard.suppressCharacter;
    if (code == F::None) {
        suppress = 0;
        return false;
    }
    suppress = 1;
    if (press.alt) keyboard.altUsed = true;
    QueueOrRunFunction(session, code);
    if (key == kNumLockKey) UndoNumLockToggle();
    return true;
}

void QueueOrRunFunction(Session& session, FunctionCode code) {
    if (session.block().api.intercepting) {
        TypeAheadPut(session, code);
        return;
    }
    if (IsQueueing(session)) {
        if (code != F::Reset && code != F::ResetTypeAhead && code != F::Attention) {
            TypeAheadPut(session, code);
            return;
        }
        TypeAheadClear(session);
        session.screen().keyboardLock = KeyboardLock::Free;
    }
    RunKeyFunction(session, code, AfterAid::WaitForUnlock);
}

KeyResult RunKeyFunction(Session& session, FunctionCode code, AfterAid afterAid) {
    HeldSessionDc dc(session);
    RecordKeyFunction(session, code);
    const int value = ToInt(code);
    if (value < 0) {
        EndAlaPrefix(session);
        return IsQuickKey(code) ? PlayQuickKey(session, code) : RunMacroCode(session, code);
    }
    if (IsCharacter(code)) return TypeCharacter(session, code) ? KeyResult::Done : KeyResult::Refused;
    if (code == F::AlaPrefix) {
        SetAlaPrefix(session, true);
        return KeyResult::Done;
    }
    const KeyResult result = RunTerminalFunction(session, code, afterAid);
    EndAlaPrefix(session);
    return result;
}

std::optional<KeyResult> RunCommonFunction(Session& session, FunctionCode code) {
    for (const CommonFunction& function : kCommonFunctions) {
        if (function.code == code) return function.run(session);
    }
    return std::nullopt;
}

void PostDrainTypeAhead(Session& session) {
    PostToSession(session, UM_DRAINTYPEAHEAD);
}

void PostKeystrokeIntercepted(Session& session) {
    if (HWND client = FromHandle32<HWND>(session.block().api.interceptWindow)) {
        PostMessage(client, Registered().keystrokeIntercepted, static_cast<Byte>(session.shortName()),
                    static_cast<LPARAM>(session.block().api.interceptMode));
    }
}

// The status line's ALA indicator reads the block's flag, which outside readers see too.
void SetAlaPrefix(Session& session, bool armed) {
    KeyboardState& keyboard = KeyboardOf(session);
    Flag& shown = session.block().ala.fontActive;
    if (keyboard.alaNextKey == armed && (shown != 0) == armed) return;
    keyboard.alaNextKey = armed;
    shown = armed;
    SetStatusIndicator(session, StatusIndicator::Ala);
}

void SetFunctionArgument(std::string_view text) {
    FunctionArgument() = text;
}

void ShowCommandHelp(Session& session, int commandId) {
    if (KeyboardOf(session).helpMode) ToggleHelpMode(session);
    ShowHelp(WindowOf(session), commandId >= kFirstCommandCode ? commandId : kHelpContextOfKeys);
}

void LoadKeyMap(const Session& session, KeyMap& map, std::string_view keyboardProfile) {
    SettingsSnapshot file(Settings().settingsFile);
    const SettingsSection section(file, KeyMapSectionName(keyboardProfile, session.type()));
    ParseKeyMapSection(map, session.type(), [&](const std::string& key) -> std::optional<std::string> {
        if (!section.has(key)) return std::nullopt;
        return section.text(key);
    });
}

void SaveKeyMap(const Session& session, const KeyMap& map, std::string_view keyboardProfile) {
    const IniSection section(Settings().settingsFile, KeyMapSectionName(keyboardProfile, session.type()));
    section.removeSection();
    for (const auto& [key, value] : FormatKeyMapSection(map, session.type())) section.write(key, value);
}

void LoadSessionKeyMaps(Session& session) {
    KeyboardState& keyboard = KeyboardOf(session);
    LoadKeyMap(session, keyboard.keyMap, session.profile.keyboard);
    if (session.is3270()) {
        LoadKeyMap(session, keyboard.alaKeyMap, session.profile.alaKeyboard);
    } else {
        keyboard.alaKeyMap.clear();
    }
}

}  // namespace vantro
