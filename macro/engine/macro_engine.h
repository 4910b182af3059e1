// The Basic editor and run time. Macros are the system's VBScript, run through Active Scripting on the
// user-interface thread: the members of the application object and the hidden constants are globals,
// and each run calls the macro's Sub Main.
#pragma once

#include <windows.h>

#include <oaidl.h>

#include <memory>
#include <string>
#include <string_view>

namespace vantro {

class MacroEngine;

// A new reference to the object whose members every macro sees as globals; null when there is none.
using ApplicationSource = IDispatch* (*)();

struct MacroEngineDeleter {
    void operator()(MacroEngine* engine) const;
};
using MacroEngineHandle = std::unique_ptr<MacroEngine, MacroEngineDeleter>;

// The editor window is made hidden with the title. Null when the system has no Basic.
MacroEngineHandle SCBE_Attach(std::string_view title, ApplicationSource application);
// Ends a running macro at its next call into the emulator; when none runs, closes the editor (offering to
// save unsaved sheets) and frees the engine.
void SCBE_DetachNoCancel(MacroEngineHandle& engine);

void SCBE_VisiblePut(MacroEngine& engine, bool visible);
bool SCBE_Visible(const MacroEngine& engine);
// The editor keeps its own settings (window place, recent folder) in that section of the settings file.
void SCBE_SetIni(MacroEngine& engine, std::string_view settingsFile, std::string_view section);
// Basic source that every macro sees before its own, such as one "Public Const" statement.
void SCBE_SetHiddenCode(MacroEngine& engine, std::string_view code);
// With several sheets the editor opens each file beside the others; with one, a file replaces the sheet.
void SCBE_MultiSheetPut(MacroEngine& engine, bool multiSheet);

// Runs the file's Sub Main and returns when the macro has ended. The name may stand in double quotes.
// An error is shown with the file, the line and what went wrong. False when the macro did not run to
// its end, also when another macro is running.
bool SCBE_RunMacro(MacroEngine& engine, std::string_view fileName);
// Shows the editor window and brings it to the front.
void SCBE_EditMacro(MacroEngine& engine);
// Opens the file in a sheet of the editor; false when it cannot be read.
bool SCBE_LoadMacro(MacroEngine& engine, std::string_view fileName);

// The running macro stops at its next call into the emulator until it is continued.
void SCBE_Interrupt(MacroEngine& engine);
void SCBE_Continue(MacroEngine& engine);
bool SCBE_IsActive(const MacroEngine& engine);
bool SCBE_IsStopped(const MacroEngine& engine);
// True when no macro runs and none waits to go on.
bool SCBE_IsIdle(const MacroEngine& engine);

// Every call of a macro into the emulator passes here first: a stopped macro waits in it, and a macro
// that is to end (detached, or the program closing) gets a failure that ends it.
HRESULT MacroCallGate();

}  // namespace vantro
