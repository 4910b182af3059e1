// What the Basic host needs of the emulator's automation layer: the application object that a macro
// sees as its globals, the constants every macro sees, and the hook that lets a macro be stopped at its
// next call into the emulator.
#pragma once

#include <windows.h>
// After the line above.
#include <ole2.h>

#include <string>

namespace vantro {

// A new reference to the application object's IDispatch (its members CurrentHost, Hosts, ... are the
// macro's globals); the caller releases it. Null while automation is off for the run.
IDispatch* NewApplicationDispatch();

// The constants that every macro sees as globals, as one Basic statement:
// "Public Const ATTR_MODIFIED = 1, ATTR_BOLD = 8, ...".
std::string HiddenConstantsStatement();

// Every member of every automation object calls the hook first; a failing result makes the member fail
// at once with that result, and the member does nothing. Null (the default) lets every call through.
using MacroCallHook = HRESULT (*)();
void SetMacroCallHook(MacroCallHook hook);

// The Basic editor's window as the application object's EditorVisible reads and sets it. The macro engine
// hands these over once its editor is attached; until then the editor counts as hidden.
struct EditorVisibility {
    bool (*visible)() = nullptr;
    void (*show)(bool visible) = nullptr;
};
void SetEditorVisibility(EditorVisibility visibility);
const EditorVisibility& CurrentEditorVisibility();

}  // namespace vantro
