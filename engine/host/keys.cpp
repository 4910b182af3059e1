/*
 * Routes each key by testing the session in a fixed order: VT first, then line mode, then block
 * mode, which splits into 5250 and 3270. Characters and functions part ways before the VT and
 * line-mode handlers; in block mode the 3270 and 5250 dispatchers take both kinds of code.
 * TypeString feeds TypeCharacter one character at a time, so text follows the same routes as
 * typing.
 */
#include "engine/host/keys.h"

#include "engine/frontend.h"
#include "engine/host/line_mode.h"
#include "engine/tn3270/keyboard.h"
#include "engine/tn5250/keyboard.h"
#include "engine/vt/vt_keys.h"
#include "shared/menu_command_id.h"

namespace vantro {

KeyResult RunTerminalFunction(Session& session, FunctionCode code, AfterAid afterAid) {
    if (session.isVt()) {
        if (!IsCharacter(code)) return VtSendFunction(session, code);
        VtSendChar(session, static_cast<Byte>(code));
        return KeyResult::Done;
    }
    if (!session.inBlockMode()) {
        if (!IsCharacter(code)) return LineModeFunction(session, code);
        return TypeCharacter(session, code) ? KeyResult::Done : KeyResult::Refused;
    }
    // Line mode has left by now and makes its own menu test in LineModeFunction.
    if (IsMenuCommand(code)) {
        OnMenuCommand(session, static_cast<MenuCommandId>(code));
        return KeyResult::Done;
    }
    // The 5250 keyboard has its own dispatcher.
    if (session.is5250()) return Run5250Function(session, code, afterAid);
    if (!session.is3270()) return KeyResult::Done;
    return Run3270Function(session, code, afterAid);
}

bool TypeCharacter(Session& session, FunctionCode code) {
    if (session.isVt()) {
        if (IsCharacter(code)) VtSendChar(session, static_cast<Byte>(code));
        return true;
    }
    if (!session.inBlockMode()) {
        if (IsCharacter(code)) LineModeKey(session, static_cast<Byte>(code));
        return true;
    }
    if (session.is5250())
        return !IsCharacter(code) || Type5250Character(session, ToInt(code)) == TypeResult::Typed;
    return Type3270Character(session, code);
}

bool TypeEbcdicCharacter(Session& session, Byte code) {
    // The sign tells the 5250 keyboard which code set it gets: TypeCharacter passes ANSI codes as
    // positive numbers, and EBCDIC goes in negated, so 0xC1 arrives as -193.
    if (session.is5250()) return Type5250Character(session, -code) == TypeResult::Typed;
    return Type3270EbcdicCharacter(session, code);
}

bool TypeString(Session& session, std::string_view text) {
    for (const char character : text) {
        if (character == '\0') break;
        // The cast to Byte keeps characters above 127 from turning negative where char is signed:
        // 0xE9 becomes 233, not -23.
        if (!TypeCharacter(session, CharacterCode(static_cast<Byte>(character)))) return false;
    }
    return true;
}

}  // namespace vantro
