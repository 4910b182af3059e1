/*
 * Connects menu commands and macro file names to one engine that is made on first need. A command
 * number is looked up in a table that pairs it with a feature switch and a handler. Handlers that
 * edit or run go through MacroAttach, which builds the engine, while stop and continue act just on
 * one that already exists. The static handle is the shared state: the menu, the handlers and the
 * editor visibility callbacks ask it anew each time, and an empty handle means that nothing is
 * attached.
 */
#include "macro/engine/macro_commands.h"

#include <windows.h>

#include "engine/trace.h"
#include "macro/automation/automation.h"
#include "macro/automation/com_ptr.h"
#include "macro/engine/macro_engine.h"
#include "shared/features.h"
#include "shared/menu_command_id.h"
#include "shared/system_settings.h"
#include "terminal/shortcuts/macro_recorder.h"
#include "terminal/ui/file_dialog.h"
#include "terminal/ui/language.h"
#include "terminal/ui/message_box.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

using M = MenuCommandId;

constexpr char kEngineSection[] = "Scribon";
// The limit includes the quotes: a path of 253 characters with a space becomes 255 and passes, one
// of 254 becomes 256 and is refused.
constexpr std::size_t kLongestQuotedName = 255;

// Returns a reference, so that MacroAttach can fill the handle and a detach can empty it.
MacroEngineHandle& Engine() {
    static MacroEngineHandle engine;
    return engine;
}

void TraceStep(const Session& session, const char* step) {
    tprintf("[%i] Scribon. Time %lu. Issuing %s.\r\n", session.number(), GetTickCount(), step);
}

// The object is made just to learn whether there is one; the ComPtr releases it on return.
bool AutomationRunning() {
    ComPtr<IDispatch> application(NewApplicationDispatch());
    return static_cast<bool>(application);
}

// A null engine needs no message here, because MacroAttach has already shown one.
void EditMacros(Session& session) {
    if (MacroEngine* engine = MacroAttach(session)) SCBE_EditMacro(*engine);
}

// An empty path ends the command before MacroAttach, so no engine is made for it.
void RunChosenMacro(Session& session) {
    const std::string path = ChooseMacroFile(WindowOf(session));
    if (!path.empty()) MacroRunFile(session, path);
}

// Does not attach: without an engine there is no macro to stop.
void StopMacro(Session&) {
    if (Engine()) SCBE_Interrupt(*Engine());
}

void ContinueMacro(Session&) {
    if (Engine()) SCBE_Continue(*Engine());
}

// The recorded macro opens in the editor unless editing is switched off.
void EndRecording(Session& session) {
    if (!MacroRecorderStarted(session)) return;
    // The recording is saved before the edit switch is looked at, so with editing off the file is
    // still written and just the editor stays closed.
    const std::string path = SaveRecordedMacro(session);
    if (path.empty() || IsDisabled(Feature::MacroEdit)) return;
    if (MacroEngine* engine = MacroAttach(session)) {
        SCBE_LoadMacro(*engine, path);
        SCBE_EditMacro(*engine);
    }
}

void PauseOrResumeRecording(Session& session) {
    if (MacroRecorderStarted(session)) PauseMacroRecorder(session, !MacroRecorderPaused(session));
}

void CancelRecording(Session& session) {
    if (MacroRecorderStarted(session)) ResetMacroRecorder(session);
}

void EnableCommand(HMENU menu, M command, bool enabled) {
    EnableMenuItem(menu, static_cast<UINT>(ToInt(command)),
                   MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

struct MacroCommandRow {
    M command;
    Feature feature;
    void (*run)(Session&);
};

// The handlers do not test their feature themselves; OnMacroCommand does so from the row, so a
// wrong feature here would switch the wrong command off.
constexpr MacroCommandRow kMacroCommands[] = {
    {M::MacroEdit, Feature::MacroEdit, EditMacros},
    {M::MacroRun, Feature::MacroRun, RunChosenMacro},
    {M::MacroStop, Feature::MacroStop, StopMacro},
    {M::MacroContinue, Feature::MacroContinue, ContinueMacro},
    {M::MacroRecord, Feature::MacroRecord, StartMacroRecorder},
    {M::MacroEndRecording, Feature::MacroEndRecording, EndRecording},
    {M::MacroPauseRecording, Feature::MacroPauseRecording, PauseOrResumeRecording},
    {M::MacroCancelRecording, Feature::MacroCancelRecording, CancelRecording},
};

}  // namespace

// The handle is filled last, after the settings, hidden code and sheet mode are in place, so a
// later call that finds it set can return at once with a configured engine. Both failures leave it
// empty, and the next call tries again.
MacroEngine* MacroAttach(Session& session) {
    if (Engine()) return Engine().get();
    if (!AutomationRunning()) {
        ShowMessageOver(WindowOf(session), GetUiString(UiStringId::AutomationUnavailable),
                        MessageIcon::Warning, kApplicationTitle);
        return nullptr;
    }
    TraceStep(session, "SCBE_Attach");
    MacroEngineHandle engine =
        SCBE_Attach(Format("%s Basic Editor", kApplicationTitle), NewApplicationDispatch);
    if (!engine) {
        ShowMessageOver(WindowOf(session), GetUiString(UiStringId::MacroEngineUnavailable), MessageIcon::None,
                        kApplicationTitle);
        return nullptr;
    }
    TraceStep(session, "SCBE_VisiblePut");
    SCBE_VisiblePut(*engine, false);
    TraceStep(session, "SCBE_SetIni");
    SCBE_SetIni(*engine, Settings().settingsFile, kEngineSection);
    TraceStep(session, "SCBE_SetHiddenCode");
    SCBE_SetHiddenCode(*engine, HiddenConstantsStatement());
    TraceStep(session, "SCBE_MultiSheetPut");
    SCBE_MultiSheetPut(*engine, true);
    // The gate is where stop and end requests reach a running macro, so it is hooked up before the
    // engine is handed to a caller that may run one.
    SetMacroCallHook(MacroCallGate);
    Engine() = std::move(engine);
    // The callbacks look the engine up on each call instead of capturing a pointer, so they stay
    // valid when the handle is emptied.
    SetEditorVisibility({.visible = [] { return Engine() && SCBE_Visible(*Engine()); },
                         .show =
                             [](bool visible) {
                                 if (Engine()) SCBE_VisiblePut(*Engine(), visible);
                             }});
    return Engine().get();
}

// Quotes a name that holds a space and is not quoted yet; SCBE_RunMacro takes the quotes off
// again. The size test keeps a lone quote character from counting as both the opening and the
// closing one.
bool MacroRunFile(Session& session, std::string_view fileName) {
    std::string name(fileName);
    const bool quoted = name.size() >= 2 && name.front() == '"' && name.back() == '"';
    if (!quoted && name.find(' ') != std::string::npos) name = '"' + name + '"';
    // A cut name would run another file.
    if (name.size() > kLongestQuotedName) {
        ShowMessage(&session, FormatUiString(UiStringId::MacroFileUnreadable, std::string(fileName)),
                    MessageIcon::Error);
        return false;
    }
    MacroEngine* engine = MacroAttach(session);
    return engine && SCBE_RunMacro(*engine, name);
}

bool OnMacroCommand(Session& session, int command) {
    for (const MacroCommandRow& row : kMacroCommands) {
        if (ToInt(row.command) != command) continue;
        // A disabled command does nothing but still counts as handled, so the caller does not take
        // it for an unknown one.
        if (!IsDisabled(row.feature)) row.run(session);
        return true;
    }
    return false;
}

void UpdateMacroMenu(Session& session, HMENU menu) {
    const MacroEngine* engine = Engine().get();
    // An active macro is one that runs and is not stopped, so stop and continue are never both
    // enabled. Without an engine both are grey.
    EnableCommand(menu, M::MacroStop, engine && SCBE_IsActive(*engine) && !IsDisabled(Feature::MacroStop));
    EnableCommand(
        menu, M::MacroContinue,
        engine && SCBE_IsStopped(*engine) && !SCBE_IsIdle(*engine) && !IsDisabled(Feature::MacroContinue));
    // The recording commands stand as the last start or end of a recording left them.
    const bool recording = MacroRecorderStarted(session);
    EnableCommand(menu, M::MacroRecord, !recording && !IsDisabled(Feature::MacroRecord));
    EnableCommand(menu, M::MacroEndRecording, recording && !IsDisabled(Feature::MacroEndRecording));
    EnableCommand(menu, M::MacroPauseRecording, recording && !IsDisabled(Feature::MacroPauseRecording));
    EnableCommand(menu, M::MacroCancelRecording, recording && !IsDisabled(Feature::MacroCancelRecording));
}

void ShutdownMacroEngine() {
    SetMacroCallHook(nullptr);
    SetEditorVisibility({});
    SCBE_DetachNoCancel(Engine());
}

}  // namespace vantro
