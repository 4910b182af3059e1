#include "terminal/window/menu_commands.h"

#include <shellapi.h>

#include <algorithm>
#include <optional>

#include "config/dde/api_settings_dialog.h"
#include "config/options/options_dialog.h"
#include "config/options/profile_dialogs.h"
#include "config/options/translate_dialog.h"
#include "engine/frontend.h"
#include "engine/session_table.h"
#include "engine/win32/transfer_dialogs.h"
#include "macro/engine/macro_commands.h"
#include "shared/features.h"
#include "shared/system_settings.h"
#include "shared/win32/ini_section.h"
#include "terminal/keyboard/key_processing.h"
#include "terminal/keyboard/keyboard_mapper.h"
#include "terminal/paint/fonts.h"
#include "terminal/paint/session_dc.h"
#include "terminal/poppads/poppads.h"
#include "terminal/print/print.h"
#include "terminal/scrollback/scrollback_find.h"
#include "terminal/scrollback/scrollback_view.h"
#include "terminal/selection/selection.h"
#include "terminal/shortcuts/macro_recorder.h"
#include "terminal/shortcuts/shortcut_dialogs.h"
#include "terminal/toolbar/toolbar.h"
#include "terminal/ui/help.h"
#include "terminal/ui/intro_dialog.h"
#include "terminal/ui/message_box.h"
#include "terminal/ui/run_dialog.h"
#include "terminal/ui/session_windows.h"
#include "terminal/ui/variant.h"
#include "terminal/window/menu_state.h"
#include "terminal/window/new_session_dialog.h"
#include "terminal/window/session_dialogs.h"
#include "terminal/window/session_window.h"

namespace vantro {
namespace {

using enum MenuCommandId;

using MenuCommandHandler = void (*)(Session& session, LPARAM extra);

// One table for all commands: what each is, what can refuse it and what it does.
struct MenuCommandRow {
    MenuCommandId first;
    MenuCommandId last;  // the same as first but for a range of commands
    std::optional<Feature> feature;
    MenuCommandHandler handler;  // null: the command does nothing
};

constexpr int kKeysHelpContext = 4501;

void NewSessionCommand(Session& session, LPARAM extra) {
    if (ConnectedSessionCount() >= MaximumSessions()) {
        ShowMessage(&session, UiStringId::TooManySessions, MessageIcon::Information);
        return;
    }
    std::optional<SessionType> type;
    if (extra != 0) type = static_cast<SessionType>(extra);
    RunNewSessionDialog(session, type);
}

// An outside client that is busy with the session has the close put off until it is done.
bool PutOffWhileBusy(Session& session) {
    if (!session.block().api.busy) return false;
    session.block().api.closeRequested = 1;
    return true;
}

// The options dialog gives a result that the menu has no use for. The session's context is held while it
// runs, so the caret stays hidden and the screen repaints behind it through the one context.
void OptionsCommand(Session& session, LPARAM) {
    const HeldSessionDc held(session);
    ShowSessionOptions(session);
}

// A command that needs nothing but its session.
template <void (*Run)(Session&)>
void SessionCommand(Session& session, LPARAM) {
    Run(session);
}

void CloseSessionCommand(Session& session, LPARAM) {
    if (PutOffWhileBusy(session)) return;
    if (ConfirmCloseSession(WindowOf(session))) PostToSession(session, WM_CLOSE, ToInt(CloseReason::User));
}

void ExitCommand(Session& session, LPARAM) {
    if (PutOffWhileBusy(session)) return;
    if (!AskYesNo(WindowOf(session), GetUiString(UiStringId::ConfirmExit))) return;
    for (Session* each : AllSessions()) {
        if (HWND window = WindowOf(*each)) SendMessage(window, WM_CLOSE, ToInt(CloseReason::User), 0);
    }
}

void ConnectCommand(Session& session, LPARAM) {
    if (!session.isConnected()) StartNewSession(session);
}

void DisconnectCommand(Session& session, LPARAM) {
    if (session.isConnected()) PostToSession(session, WM_CLOSE, ToInt(CloseReason::DisconnectOnly));
}

void FtpProgramCommand(Session& session, LPARAM) {
    const std::string& program = session.profile.ftpProgram;
    if (!program.empty()) ShellExecute(WindowOf(session), "open", program.c_str(), nullptr, nullptr, SW_SHOW);
}

void AutoSaveCommand(Session&, LPARAM) {
    bool& autoSave = Settings().autoSave;
    autoSave = !autoSave;
    CheckMenuItemInAllSessions(AutoSave, autoSave);
    IniSection(Settings().settingsFile, kSystemSection).writeOnOff("AutoSave", autoSave);
}

void ActivateSessionCommand(Session&, LPARAM extra) {
    const Session* target = SessionAt(static_cast<int>(extra));
    HWND window = target ? WindowOf(*target) : nullptr;
    if (!window) return;
    if (IsIconic(window)) {
        ShowWindow(window, SW_RESTORE);
    } else {
        SetFocus(window);
    }
}

void FontLargerCommand(Session& session, LPARAM) {
    StepFontSize(session, 1);
}

void FontSmallerCommand(Session& session, LPARAM) {
    StepFontSize(session, -1);
}

void FontMaximizeCommand(Session& session, LPARAM) {
    RECT client{};
    GetClientRect(WindowOf(session), &client);
    FitFontToWindow(session, client.right, client.bottom);
}

void TelnetCommand(Session& session, FunctionCode code) {
    const HeldSessionDc held(session);
    RunCommonFunction(session, code);
}

// The menu's telnet commands are the key functions of the same name.
template <FunctionCode Code>
void TelnetMenuCommand(Session& session, LPARAM) {
    TelnetCommand(session, Code);
}

template <MenuCommandId Command>
void CopyingCommand(Session& session, LPARAM) {
    CopySelection(session, Command);
}

template <MenuCommandId Command>
void PastingCommand(Session& session, LPARAM) {
    PasteCommand(session, Command);
}

void AboutCommand(Session& session, LPARAM) {
    ShowAboutBox(WindowOf(session), false);
}

void EhllapiSettingsCommand(Session& session, LPARAM) {
    ShowApiSettingsDialog(WindowOf(session));
}

void HelpOnHelpCommand(Session& session, LPARAM) {
    ShowHelpOnHelp(WindowOf(session));
}

void MacroEngineHelpCommand(Session& session, LPARAM) {
    ShowHelpContents(WindowOf(session), HelpFile::MacroEngine);
}

void MacroLanguageHelpCommand(Session& session, LPARAM) {
    ShowHelpContents(WindowOf(session), HelpFile::MacroLanguage);
}

void MacroCommand(Session& session, LPARAM offset) {
    OnMacroCommand(session, ToInt(MacroEdit) + static_cast<int>(offset));
}

void KeysHelpCommand(Session& session, LPARAM) {
    ShowHelp(WindowOf(session), kKeysHelpContext);
}

void PrintScreenCommand(Session& session, LPARAM) {
    vantro::PrintScreen(session, true);
}

void SaveScreenCommand(Session& session, LPARAM) {
    vantro::SaveScreenText(session, SaveTarget::AskForFile);
}

void HelpContentsCommand(Session& session, LPARAM) {
    ShowHelpContents(WindowOf(session), HelpFile::Program);
}

void CollapseCommand(Session& session, LPARAM) {
    RefreshScrollbackLines(session, true);
}

void ExpandCommand(Session& session, LPARAM) {
    RefreshScrollbackLines(session, false);
}

constexpr MenuCommandRow Row(MenuCommandId id, std::optional<Feature> feature,
                             MenuCommandHandler handler = nullptr) {
    return {id, id, feature, handler};
}

constexpr MenuCommandRow kCommands[] = {
    Row(NewSession, Feature::StartSessions, NewSessionCommand),
    Row(CloseSession, Feature::EndSessions, CloseSessionCommand),
    Row(PrintScreen, Feature::Printing, PrintScreenCommand),
    Row(SaveScreen, Feature::SavingScreens, SaveScreenCommand),
    Row(Capture, Feature::Capturing, SessionCommand<ToggleCapture>),
    Row(RunProgram, Feature::RunProgram, SessionCommand<ShowRunDialog>),
    Row(Exit, Feature::Exit, ExitCommand),
    Row(Connect, Feature::Connect, ConnectCommand),
    Row(Disconnect, Feature::Disconnect, DisconnectCommand),
    Row(Insert, Feature::Insert, PastingCommand<MenuCommandId::Insert>),
    Row(Copy, Feature::Copy, CopyingCommand<MenuCommandId::Copy>),
    Row(Cut, Feature::Cut, CopyingCommand<MenuCommandId::Cut>),
    Row(Paste, Feature::Paste, PastingCommand<MenuCommandId::Paste>),
    Row(PasteContinue, Feature::PasteContinue, PastingCommand<MenuCommandId::PasteContinue>),
    Row(PasteSpecial, Feature::PasteSpecial, SessionCommand<PasteSpecialCommand>),
    Row(Delete, Feature::Delete, CopyingCommand<MenuCommandId::Delete>),
    Row(SelectAll, Feature::SelectAll, SessionCommand<MarkWholeScreen>),
    Row(PasteOverlay, Feature::PasteOverlay, PastingCommand<MenuCommandId::PasteOverlay>),
    Row(CopyAppend, Feature::Copy, CopyingCommand<MenuCommandId::CopyAppend>),
    // Find tests its feature itself.
    Row(Find, std::nullopt, SessionCommand<ShowScrollbackFind>),
    Row(Collapse, std::nullopt, CollapseCommand),
    Row(Expand, std::nullopt, ExpandCommand),
    Row(SendFile, Feature::Uploads, SessionCommand<SendFileDialog>),
    Row(ReceiveFile, Feature::Downloads, SessionCommand<ReceiveFileDialog>),
    Row(FtpProgram, Feature::Ftp, FtpProgramCommand),
    Row(FontLarger, Feature::FontLarger, FontLargerCommand),
    Row(FontSmaller, Feature::FontSmaller, FontSmallerCommand),
    Row(FontSelect, Feature::FontSelect, SessionCommand<ShowFontDialog>),
    Row(FontMaximize, Feature::FontMaximize, FontMaximizeCommand),
    Row(EhllapiSettings, Feature::ChangeEhllapi, EhllapiSettingsCommand),
    Row(Hotspots, Feature::ChangeHotspots, SessionCommand<ShowHotspotDialog>),
    Row(Keyboard, Feature::ChangeKeyboard, SessionCommand<ShowKeyboardMapper>),
    Row(QuickKeys, Feature::ChangeQuickKeys, SessionCommand<ShowQuickKeyDialog>),
    Row(Poppads, Feature::ChangePoppad, SessionCommand<ShowPoppadEditor>),
    Row(Options, Feature::ChangeOptions, OptionsCommand),
    Row(TranslateTables, Feature::ChangeTranslate, SessionCommand<ShowTranslateTableDialog>),
    Row(AutoSave, Feature::ChangeAutoSave, AutoSaveCommand),
    Row(SaveProfile, Feature::SavingProfiles, SessionCommand<SaveSessionProfile>),
    // The macro commands test their own features.
    {MacroEdit, MacroCancelRecording, std::nullopt, MacroCommand},
    Row(DefaultPoppad, Feature::ViewPoppadDefault, SessionCommand<OpenDefaultPoppad>),
    Row(CustomPoppad, Feature::ViewPoppadCustom, SessionCommand<OpenCustomPoppad>),
    Row(Toolbar, Feature::ToolbarStatus, SessionCommand<ToggleToolbar>),
    Row(Cascade, std::nullopt, SessionCommand<CascadeSessionWindows>),
    {FirstSession, LastSession, std::nullopt, ActivateSessionCommand},
    Row(UsingHelp, std::nullopt, HelpOnHelpCommand),
    Row(MacroEngineHelp, std::nullopt, MacroEngineHelpCommand),
    Row(MacroLanguageHelp, std::nullopt, MacroLanguageHelpCommand),
    Row(HelpOnHelp, std::nullopt, HelpOnHelpCommand),
    Row(HelpKeys, std::nullopt, KeysHelpCommand),
    Row(HelpContents, std::nullopt, HelpContentsCommand),
    Row(About, std::nullopt, AboutCommand),
    Row(TelnetAreYouThere, std::nullopt, TelnetMenuCommand<FunctionCode::TelnetAreYouThere>),
    Row(TelnetBreak, std::nullopt, TelnetMenuCommand<FunctionCode::TelnetBreak>),
    Row(TelnetAbortOutput, std::nullopt, TelnetMenuCommand<FunctionCode::TelnetAbortOutput>),
    Row(TelnetInterruptProcess, std::nullopt, TelnetMenuCommand<FunctionCode::TelnetInterruptProcess>),
};

bool AnotherSessionConnected(const Session& session) {
    const std::vector<Session*> sessions = AllSessions();
    return std::any_of(sessions.begin(), sessions.end(),
                       [&](const Session* each) { return each != &session && each->isConnected(); });
}

const MenuCommandRow* FindMenuCommand(int id) {
    const auto row = std::find_if(
        std::begin(kCommands), std::end(kCommands),
        [&](const MenuCommandRow& each) { return id >= ToInt(each.first) && id <= ToInt(each.last); });
    return row != std::end(kCommands) ? row : nullptr;
}

}  // namespace

void RunMenuCommand(Session& session, int command, LPARAM extra) {
    if (KeyboardOf(session).helpMode) return ShowCommandHelp(session, command);
    const ScbScreenState& screen = session.screen();
    if (screen.connecting && !screen.hostDataReceived) {
        PlayBeep(MessageIcon::Warning);
        return;
    }
    if (command < kFirstCommandCode) {
        if (command != ToInt(FunctionCode::CancelPrinting))
            RunKeyFunction(session, static_cast<FunctionCode>(command), AfterAid::WaitForUnlock);
        return;
    }
    const MenuCommandRow* row = FindMenuCommand(command);
    if (!row || !row->handler || CommandRefused(row->feature, AnotherSessionConnected(session))) return;
    const bool isRange = row->first != row->last;
    RecordMenuCommand(session, command);
    row->handler(session, isRange ? command - ToInt(row->first) : extra);
}

void OnMenuCommand(Session& session, MenuCommandId command) {
    RunMenuCommand(session, ToInt(command), 0);
}

}  // namespace vantro
