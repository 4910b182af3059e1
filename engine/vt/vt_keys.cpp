/*
 * Turns function keys and typed characters into the bytes a VT host expects, and carries out the
 * functions that act on the terminal alone. VtSendFunction offers a code to one handler after
 * another: menu, common and scrollback functions, then user-defined keys, key sequences and
 * finally local functions. The sequences depend only on a VtKeyContext, a snapshot of the modes
 * that VtKeyContextOf takes from the session. Output goes to the host through VtSendBytes or
 * VtSendChar, which first leave the scrollback view. With local echo or offline, the effect is
 * also run through the parser to update the screen.
 */
#include "engine/vt/vt_keys.h"

#include <array>
#include <utility>

#include "engine/frontend.h"
#include "engine/screen/changes.h"
#include "engine/telnet/send.h"
#include "engine/vt/vt_executor.h"
#include "engine/vt/vt_parser.h"
#include "engine/vt/vt_reports.h"
#include "engine/vt/vt_screen.h"
#include "engine/vt/vt_scrollback.h"
#include "engine/vt/vt_state.h"
#include "engine/vt/vt_terminal.h"
#include "engine/vt/vt_user_keys.h"

namespace vantro {
namespace {

using F = FunctionCode;

constexpr char kEscape = 0x1B;
constexpr char kReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr Byte kSs3 = 0x8F;
// This and kVt220 are compared with the numeric value of the session's terminal type, so they must
// keep matching the order of VtTerminalType.
constexpr int kVt420 = 6;
constexpr int kVt220 = 4;
constexpr int kShiftedKeys = 20;

// A numeric keypad key: the character it sends in numeric mode, and the final character of its
// sequence in application mode.
struct KeypadKey {
    F code;
    char numeric;
    char application;
};

constexpr std::array<KeypadKey, 16> kKeypad = {{
    {F::NumPad0, '0', 'p'},
    {F::NumPad1, '1', 'q'},
    {F::NumPad2, '2', 'r'},
    {F::NumPad3, '3', 's'},
    {F::NumPad4, '4', 't'},
    {F::NumPad5, '5', 'u'},
    {F::NumPad6, '6', 'v'},
    {F::NumPad7, '7', 'w'},
    {F::NumPad8, '8', 'x'},
    {F::NumPad9, '9', 'y'},
    {F::NumPadDivide, '/', 'Q'},
    {F::NumPadMultiply, '*', 'R'},
    {F::NumPadMinus, '-', 'm'},
    {F::NumPadPlus, '+', 'M'},
    {F::NumPadPeriod, '.', 'n'},
    {F::NumPadComma, ',', 'l'},
}};

// An editing key and what follows CSI in its sequence. Two codes may share a text, as Find and
// Home do.
struct EditingKey {
    F code;
    const char* text;
};

constexpr std::array<EditingKey, 11> kEditingKeys = {{
    {F::Find, "1~"},
    {F::InsertHere, "2~"},
    {F::Remove, "3~"},
    {F::Select, "4~"},
    {F::Prev, "5~"},
    {F::Next, "6~"},
    {F::Home, "1~"},
    {F::ToggleInsert, "2~"},
    {F::End, "4~"},
    {F::PageUp, "5~"},
    {F::PageDown, "6~"},
}};

// The numbers of F1 to F20 in their sequences.
constexpr std::array<int, 20> kFunctionKeyNumbers = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21,
                                                     23, 24, 25, 26, 28, 29, 31, 32, 33, 34};

// Zero-based place of a code in its run of keys. It relies on FunctionCode numbering such runs
// consecutively: F3 counted from F1 gives 2.
int Offset(F code, F first) {
    return ToInt(code) - ToInt(first);
}

std::string Vt52(char final) {
    return {kEscape, final};
}

// NumPad5 gives "5" in numeric mode; in application mode it gives SS3 "u", or ESC "?u" on a VT52.
// Codes outside the table give nothing.
std::optional<std::string> KeypadText(const VtKeyContext& context, F code) {
    for (const KeypadKey& key : kKeypad) {
        if (key.code != code) continue;
        if (!context.keypadApplication) return std::string(1, key.numeric);
        return (context.vt52 ? std::string{kEscape, '?'} : context.ss3) + key.application;
    }
    return std::nullopt;
}

// Editing keys and F1 to F20 need level kVt220, shifted function keys kVt420. Below that, and on a
// VT52, the result is empty and the key sends nothing.
std::optional<std::string> FunctionKeyText(const VtKeyContext& context, F code) {
    if (context.vt52) return std::nullopt;
    for (const EditingKey& key : kEditingKeys) {
        if (key.code == code)
            return context.level >= kVt220 ? std::optional(context.csi + key.text) : std::nullopt;
    }
    if (code >= F::F1 && code <= F::F20) {
        if (context.level < kVt220) return std::nullopt;
        // The numbers have gaps, hence the table: F6 has offset 5 and gives CSI "17~".
        return context.csi + std::to_string(kFunctionKeyNumbers[Offset(code, F::F1)]) + "~";
    }
    if (code >= F::ShiftF1 && code <= F::ShiftF20) {
        if (context.level < kVt420) return std::nullopt;
        // Shifted keys reuse the plain key's number and add the modifier 2, so Shift+F1 gives CSI
        // "11;2~".
        return context.csi + std::to_string(kFunctionKeyNumbers[Offset(code, F::ShiftF1)]) + ";2~";
    }
    return std::nullopt;
}

void LeaveScrollback(Session& session) {
    if (session.block().vt.scrollbackShown) SetScrollbackView(session, false);
}

// Offline counts as local echo, because no host is there to send the characters back.
bool IsLocalEcho(Session& session) {
    const ScbVt& vt = session.block().vt;
    return vt.localEcho || !vt.online;
}

// What a key does on the screen when it is echoed: the terminal acts as if the host had sent it.
std::optional<std::string> LocalEffect(const VtKeyContext& context, F code) {
    // Uses the seven-bit CSI form whatever the cursor key mode: a Left key that sends SS3 "D" to
    // the host must still reach the parser as a cursor movement.
    const auto move = [&](char final) { return context.vt52 ? Vt52(final) : std::string("\x1b[") + final; };
    switch (code) {
        case F::Return:
            return context.returnSendsCrLf ? std::string{kReturn, kLineFeed} : std::string{kReturn};
        case F::Left: return move('D');
        case F::Right: return move('C');
        case F::Up: return move('A');
        case F::Down: return move('B');
        default: return std::nullopt;
    }
}

void ShowLocally(Session& session, ByteView bytes) {
    VtDriveParser(session, bytes);
    VtRefreshScreen(session);
}

// Blanks the whole cursor page, not just the displayed rows, and returns its lines to single
// width. The bound on kMaxVtLines keeps the loop inside lineAttributes.
void ClearDisplay(Session& session) {
    VtState& state = VtStateOf(session);
    VtBlankCells(session, state.pageOffset, state.linesPerPage * kVtRowLength);
    for (int line = state.pageFirstLine;
         line < state.pageFirstLine + state.linesPerPage && line < kMaxVtLines; ++line)
        state.lineAttributes[line] = VtLine::Single;
    VtHomeCursor(session);
    VtMarkDirty(session, kVtAllRows);
    VtRefreshScreen(session);
}

void PowerOnReset(Session& session) {
    VtState& state = VtStateOf(session);
    VtReset(session, -1);
    // The size is read after the reset, so the defaults used are those the state holds at that
    // point.
    VtResizeScreen(session, state.defaultLines, state.defaultColumns);
    VtMarkDirty(session, kVtAllRows);
    VtRefreshScreen(session);
}

void ToggleAutoPrint(Session& session) {
    VtState& state = VtStateOf(session);
    // Auto print can't be switched while printer controller mode is on; the key is then ignored.
    if (state.mode & vt_mode::kPrinterController) return;
    const bool on = (state.mode & vt_mode::kAutoPrint) == 0;
    state.mode = on ? state.mode | vt_mode::kAutoPrint : state.mode & ~vt_mode::kAutoPrint;
    VtSwitchPrinter(session, on);
    // Reads the mode again instead of using "on", so the button shows what the state holds after
    // the printer was switched.
    SetToolbarButtonCheck(session, F::ToggleAutoPrint, (state.mode & vt_mode::kAutoPrint) != 0);
}

void Toggle(Session& session, bool& mode, F code) {
    mode = !mode;
    SetToolbarButtonCheck(session, code, mode);
}

// The functions that act on the terminal itself; false for the others.
bool RunLocalFunction(Session& session, F code) {
    VtState& state = VtStateOf(session);
    switch (code) {
        case F::Clear:
        case F::ClearDisplay: ClearDisplay(session); return true;
        case F::ClearBuffer:
            // Trimming to zero lines empties the scrollback, which ClearDisplay alone leaves
            // untouched.
            VtScrollbackTrim(session, 0);
            ClearDisplay(session);
            return true;
        case F::ToggleAutoPrint: ToggleAutoPrint(session); return true;
        case F::PowerOnReset: PowerOnReset(session); return true;
        case F::SendAnswerbackMsg: VtSendAnswerback(session); return true;
        case F::ToggleVtKeypadKeyMode: Toggle(session, state.keypadApplication, code); return true;
        case F::ToggleVtCursorKeyMode: Toggle(session, state.cursorKeyApplication, code); return true;
        default: return false;
    }
}

// The number of the user-defined key behind a shifted function key: Shift+F8 is key 8. Keys below
// kFirstUserKey can't be defined and give nothing.
std::optional<int> UserKeyOf(F code) {
    if (code < F::ShiftF1 || code > F::ShiftF20) return std::nullopt;
    const int key = Offset(code, F::ShiftF1) + 1;
    if (key < kFirstUserKey || key > kShiftedKeys) return std::nullopt;
    return key;
}

}  // namespace

VtKeyContext VtKeyContextOf(Session& session) {
    const VtState& state = VtStateOf(session);
    const ScbVt& vt = session.block().vt;
    VtKeyContext context;
    context.vt52 = vt.terminalType == VtTerminalType::Vt52;
    // The terminal type's numeric value serves as the level, so later comparisons need higher
    // terminals to have higher values.
    context.level = static_cast<int>(vt.terminalType);
    context.csi = VtIntroducer(session, kVtCsi);
    context.ss3 = VtIntroducer(session, kSs3);
    context.keypadApplication = state.keypadApplication;
    context.cursorKeyApplication = state.cursorKeyApplication;
    context.backspaceIsDelete = state.backarrowSendsDelete;
    // Offline, Return adds a line feed regardless of the modes, so its local effect also moves to
    // the next line.
    context.returnSendsCrLf = state.crSendsCrLf || (state.mode & vt_mode::kNewLine) || !vt.online;
    return context;
}

// Reads nothing but its arguments. An empty result means that the code has no sequence on this
// terminal, not that an empty text is sent.
std::optional<std::string> VtKeyText(const VtKeyContext& context, FunctionCode code) {
    switch (code) {
        case F::Pf1:
        case F::Pf2:
        case F::Pf3:
        case F::Pf4: {
            // Pf1 to Pf4 end in 'P' to 'S', so Pf3 gives 'P' + 2 = 'R'.
            const char final = static_cast<char>('P' + Offset(code, F::Pf1));
            return context.vt52 ? Vt52(final) : context.ss3 + final;
        }
        case F::Enter:
            // The keypad's Enter sends a lone CR here, even where Return would send CR LF.
            if (!context.keypadApplication) return std::string{kReturn};
            return context.vt52 ? std::string("\x1b?M") : context.ss3 + 'M';
        case F::Left:
        case F::Right:
        case F::Up:
        case F::Down: {
            // In the order of the codes Left, Right, Up, Down, as the offset from Left is the
            // index.
            static constexpr char kFinals[] = {'D', 'C', 'A', 'B'};
            const char final = kFinals[Offset(code, F::Left)];
            if (context.vt52) return Vt52(final);
            return (context.cursorKeyApplication ? context.ss3 : context.csi) + final;
        }
        case F::Tab: return std::string{'\t'};
        case F::Backspace: return std::string{context.backspaceIsDelete ? '\x7F' : '\b'};
        case F::Delete: return std::string{'\x7F'};
        case F::Escape: return std::string{kEscape};
        case F::Return:
            return context.returnSendsCrLf ? std::string{kReturn, kLineFeed} : std::string{kReturn};
        // Built with a count, giving a string of one NUL byte; a plain "" literal would give an
        // empty one.
        case F::VtSendNull: return std::string(1, '\0');
        default: break;
    }
    if (std::optional<std::string> text = KeypadText(context, code)) return text;
    return FunctionKeyText(context, code);
}

KeyResult VtSendFunction(Session& session, FunctionCode code) {
    if (IsMenuCommand(code)) {
        OnMenuCommand(session, static_cast<MenuCommandId>(code));
        return KeyResult::Done;
    }
    if (const std::optional<KeyResult> common = RunCommonFunction(session, code)) return *common;
    if (RunScrollbackFunction(session, code)) return KeyResult::Done;
    LeaveScrollback(session);
    if (!VtStateOf(session).started) VtStartSession(session);
    const VtKeyContext context = VtKeyContextOf(session);
    // A shifted function key sends its user-defined text if it has one. Otherwise VtSendUserKey
    // returns false and the key falls through to its standard sequence.
    if (const std::optional<int> key = UserKeyOf(code); key && VtSendUserKey(session, *key)) {
        RecordMacroWait(session);
        return KeyResult::Done;
    }
    if (const std::optional<std::string> text = VtKeyText(context, code)) {
        // No conversion is needed, since the context already holds the introducers in the form the
        // session uses.
        VtSendBytes(session, AsBytes(*text), false);
        RecordMacroWait(session);
        if (IsLocalEcho(session)) {
            if (const std::optional<std::string> effect = LocalEffect(context, code))
                ShowLocally(session, AsBytes(*effect));
        }
        return KeyResult::Done;
    }
    // The result is dropped: a code that no handler knows is also reported as Done.
    RunLocalFunction(session, code);
    return KeyResult::Done;
}

// With convert set, a leading seven-bit introducer becomes its eight-bit form if the session uses
// those. Only the first two bytes are considered; sequences further on go out unchanged.
void VtSendBytes(Session& session, ByteView bytes, bool convert) {
    LeaveScrollback(session);
    const bool eightBit = VtIntroducer(session, kVtCsi).size() == 1;
    if (convert && eightBit && bytes.size() > 1 && bytes[0] == kEscape &&
        (bytes[1] == '[' || bytes[1] == 'O' || bytes[1] == 'D' || bytes[1] == 'P')) {
        Bytes converted(bytes.begin() + 1, bytes.end());
        // ESC "[" becomes one byte: ESC is dropped and 0x5B + 0x40 = 0x9B. Likewise "O" becomes
        // 0x8F.
        converted[0] = static_cast<Byte>(converted[0] + 0x40);
        NetSend(session, converted);
        return;
    }
    NetSend(session, bytes);
}

bool VtSendUserKey(Session& session, int key) {
    const ByteView text = VtUserKeyText(session, key);
    // No text means that the key isn't defined, and false lets the caller send something else.
    if (text.empty()) return false;
    VtSendBytes(session, text, true);
    return true;
}

void VtSendChar(Session& session, Byte character) {
    NotifySessionChange(session, ChangeBits::Ps);
    LeaveScrollback(session);
    if (!VtStateOf(session).started) VtStartSession(session);
    // The character is echoed before it is sent, whereas VtSendFunction sends first and echoes
    // afterwards.
    if (IsLocalEcho(session)) ShowLocally(session, ByteView(&character, 1));
    NetSend(session, ByteView(&character, 1));
}

}  // namespace vantro
