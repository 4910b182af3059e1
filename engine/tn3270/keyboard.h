// What a key means on a 3270 screen: typing with its field checks, the host keys that send an AID,
// cursor and field moves, erasing, insert and delete, and the session toggles.
#pragma once

#include <string_view>

#include "engine/session.h"

namespace vantro {

// The function dispatcher of a 3270 session in block mode; menu commands go to the menu before it.
KeyResult Run3270Function(Session& session, FunctionCode code, AfterAid afterAid);

// A character (0-255, in ANSI) or an APL character (1024-1279) typed at the cursor. False when it was
// refused: then the keyboard is locked with an operator error and nothing is stored.
bool Type3270Character(Session& session, FunctionCode code);
// The same for a character given in EBCDIC.
bool Type3270EbcdicCharacter(Session& session, Byte code);
// Types ANSI text up to its end or its first null. False at the first refused character.
bool Type3270String(Session& session, std::string_view text);

// Cursor-Select at the cursor.
void SelectorPen(Session& session);

}  // namespace vantro
