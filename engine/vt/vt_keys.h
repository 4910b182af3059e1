// The keyboard of a VT terminal: the bytes that each key function sends to the host, the texts that the
// host loaded onto the function keys, and the functions that act on the terminal itself.
#pragma once

#include <optional>
#include <string>

#include "engine/session.h"
#include "shared/bytes.h"
#include "shared/function_code.h"

namespace vantro {

// All that decides what a key sends.
struct VtKeyContext {
    bool vt52 = false;
    int level = 4;    // the terminal type in use, as its number
    std::string csi;  // the introducers in the form the terminal sends them
    std::string ss3;
    bool keypadApplication = false;
    bool cursorKeyApplication = false;
    bool backspaceIsDelete = false;
    bool returnSendsCrLf = false;  // the profile switch, new line mode or off line
};

VtKeyContext VtKeyContextOf(Session& session);

// The bytes of a key; nothing when the key sends nothing on this terminal.
std::optional<std::string> VtKeyText(const VtKeyContext& context, FunctionCode code);

// A key function typed in a VT session.
KeyResult VtSendFunction(Session& session, FunctionCode code);
// With convert, a leading ESC [, ESC O, ESC D or ESC P goes as its 8-bit control where the terminal sends
// those.
void VtSendBytes(Session& session, ByteView bytes, bool convert);
// A character typed in a VT session; shown as well with local echo or off line.
void VtSendChar(Session& session, Byte character);
// Sends the text that the host loaded onto the function key (6 for F6 up to 20 for F20); false when the
// key holds none.
bool VtSendUserKey(Session& session, int key);

}  // namespace vantro
