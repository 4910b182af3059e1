// Keys pressed in a session window, and the running of every function code that reaches a session.
// RunKeyFunction and RunCommonFunction are declared in engine/frontend.h.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/session.h"
#include "shared/key_map.h"

namespace vantro {

// A session's keys and the state of its key handling.
struct KeyboardState {
    KeyMap keyMap{false};
    KeyMap alaKeyMap{true};
    bool alaNextKey = false;  // the next key is looked up in the ALA key map
    bool altUsed = false;     // an Alt combination ran a function, so its system command is swallowed
    int lastKey = 0;
    bool helpMode = false;
};

KeyboardState& KeyboardOf(Session& session);

// Arms the ALA key map for the next key, or ends that; the status line shows "Alt" while it is armed.
void SetAlaPrefix(Session& session, bool armed);

// The keyboard messages of a session window: nothing when the message goes on to DefWindowProc.
std::optional<LRESULT> HandleKeyboardMessage(Session& session, UINT message, WPARAM wParam, LPARAM lParam);

// True when the key ran or queued a function; false leaves it to Windows.
bool OnSessionKeyDown(Session& session, KeyCode key);
// Queues the code while keys are being queued, else runs it.
void QueueOrRunFunction(Session& session, FunctionCode code);

// The text that quick-key playback hands to Run, Show-Demo-File, Run-Script and Start-Session.
void SetFunctionArgument(std::string_view text);

// Leaves help mode and opens help at the command's topic.
void ShowCommandHelp(Session& session, int commandId);

// The section "%s.%sKey" of the keyboard profile.
void LoadKeyMap(const Session& session, KeyMap& map, std::string_view keyboardProfile);
void SaveKeyMap(const Session& session, const KeyMap& map, std::string_view keyboardProfile);
// The session's key map from "Keyboard", and for 3270 its ALA key map from "ALA Keyboard".
void LoadSessionKeyMaps(Session& session);

}  // namespace vantro
