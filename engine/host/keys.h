// What a key does in a session of any type: the function or character goes to the VT engine, the line
// editor, or the 3270 or 5250 keyboard, by the session's type and mode.
#pragma once

#include <string_view>

#include "engine/session.h"

namespace vantro {

// The function dispatcher of every session; menu commands in block mode go to the menu.
KeyResult RunTerminalFunction(Session& session, FunctionCode code, AfterAid afterAid);

// A character (0-255, in ANSI) or an APL character (1024-1279) typed at the cursor. False when it was
// refused: then the keyboard is locked with an operator error and nothing is stored.
bool TypeCharacter(Session& session, FunctionCode code);
// The same for a character given in EBCDIC.
bool TypeEbcdicCharacter(Session& session, Byte code);
// Types ANSI text up to its end or its first null. False at the first refused character.
bool TypeString(Session& session, std::string_view text);

}  // namespace vantro
