/*
 * Runs two paths over one character plane: host bytes enter through NvtDisplay, which gives them
 * to the VT parser or to NvtWriteChar, and typed keys enter through LineModeKey, which sends them,
 * echoes them or both. Both paths move the row and column in the session's VT block, and the
 * linear screen cursor is worked out from these afterwards. The typed line has no buffer of its
 * own: inputLineLength says how many cells left of the cursor belong to it, and they are read back
 * from the plane when the line ends.
 */
#include "engine/host/line_mode.h"

#include <algorithm>
#include <optional>

#include "engine/frontend.h"
#include "engine/screen/changes.h"
#include "engine/telnet/connection.h"
#include "engine/telnet/send.h"
#include "engine/vt/vt_parser.h"
#include "engine/vt/vt_terminal.h"
#include "shared/menu_command_id.h"
#include "shared/scoped_value.h"
#include "shared/system_settings.h"

namespace vantro {
namespace {

constexpr Byte kBell = 7;
constexpr Byte kBackspace = 8;
constexpr Byte kTab = 9;
constexpr Byte kLineFeed = 10;
constexpr Byte kVerticalTab = 11;
constexpr Byte kFormFeed = 12;
constexpr Byte kCarriageReturn = 13;
constexpr Byte kBlank = ' ';
// The VT parser's code for a bell that it makes itself.
constexpr int kParserBell = 602;
constexpr int kTabWidth = 8;
constexpr int kFirstMenuCode = 4000;

int CursorAddress(const Session& session) {
    // Rows lie kVtRowLength cells apart in the plane, however many columns the session shows, so
    // the visible width must not be used as the stride.
    const ScbVt& vt = session.block().vt;
    return vt.cursorRow * kVtRowLength + vt.cursorColumn;
}

// The VT row and column are the master position. Code that moves them must call this afterwards,
// or the screen cursor stays at the old place.
void SyncCursorAddress(Session& session) {
    session.screen().cursor = CursorAddress(session);
}

// Zero-based, and clamped so that a session reporting 0 rows still gives row 0 rather than -1.
int LastRow(const Session& session) {
    return std::clamp(session.rows(), 1, kMaxVtLines) - 1;
}

int LastColumn(const Session& session) {
    return std::clamp(session.columns(), 1, kVtRowLength) - 1;
}

// Nothing outside the plane is ever written, whatever the rows and columns say.
void Store(Session& session, int position, Byte character) {
    const std::span<Byte> plane = session.planes().characters;
    if (position < 0 || static_cast<std::size_t>(position) >= plane.size()) return;
    plane[position] = character;
    MarkChanged(session, position);
}

void ScrollUp(Session& session) {
    const std::span<Byte> plane = session.planes().characters;
    const std::size_t rowsInPlane = plane.size() / kVtRowLength;
    // Both the visible rows and the rows that the plane really holds limit the scroll, so a short
    // plane is not overrun.
    const std::size_t rows = std::min<std::size_t>(LastRow(session) + 1, rowsInPlane);
    if (rows == 0) return;
    // The target lies before the source, so a forward copy is correct although the two overlap.
    // With 24 rows, rows 1 to 23 move to 0 to 22 and row 23 is blanked.
    std::copy(plane.begin() + kVtRowLength, plane.begin() + rows * kVtRowLength, plane.begin());
    std::fill_n(plane.begin() + (rows - 1) * kVtRowLength, kVtRowLength, kBlank);
    MarkAllChanged(session);
}

void LineFeed(Session& session) {
    ScbVt& vt = session.block().vt;
    // The test is >= so that a cursor left below the last row, as after the screen has lost rows,
    // is pulled back before scrolling. The column is left alone; a new line needs a carriage
    // return as well.
    if (vt.cursorRow >= LastRow(session)) {
        vt.cursorRow = LastRow(session);
        ScrollUp(session);
    } else {
        ++vt.cursorRow;
    }
}

void ShowFirstHostData(Session& session) {
    ScbScreenState& screen = session.screen();
    // The flag lets the reset and the announcement through for the first data only, until
    // something clears it again.
    if (screen.hostDataReceived) return;
    RunCommonFunction(session, FunctionCode::Reset);
    screen.hostDataReceived = true;
    AnnounceFirstHostData(session);
}

void EchoBackspace(Session& session) {
    ScbVt& vt = session.block().vt;
    // Both conditions matter: the count protects what the host wrote before the typed text. After
    // a prompt and two typed characters, the third backspace beeps instead of eating the prompt.
    if (vt.inputLineLength > 0 && vt.cursorColumn > 0) {
        --vt.inputLineLength;
        --vt.cursorColumn;
        Store(session, CursorAddress(session), kBlank);
    } else {
        PlayBeep();
    }
}

// The line goes to the host when it ends, unless each character went as it was typed.
void EchoCarriageReturn(Session& session) {
    ScbVt& vt = session.block().vt;
    if (!vt.negotiationSeen) {
        const std::span<Byte> plane = session.planes().characters;
        const std::size_t end = std::min<std::size_t>(CursorAddress(session), plane.size());
        // The line is the inputLineLength cells that end just before the cursor: with the cursor
        // at 165 and a length of 5, cells 160 to 164. Limiting the length to end keeps the start
        // inside the plane. The cells must be read before LineFeed below, which may scroll them
        // away.
        const std::size_t length = std::min<std::size_t>(std::max(vt.inputLineLength, 0), end);
        Bytes line(plane.begin() + (end - length), plane.begin() + end);
        Append(line, {kCarriageReturn, kLineFeed});
        NetSend(session, line);
    }
    vt.inputLineLength = 0;
    vt.cursorColumn = 0;
    LineFeed(session);
}

void EchoCharacter(Session& session, Byte character) {
    ScbVt& vt = session.block().vt;
    Store(session, CursorAddress(session), character);
    // At the last column neither the cursor nor the count moves, so the typed line stays on one
    // row and the count still matches the cells left of the cursor. Further characters overwrite
    // the last cell.
    if (vt.cursorColumn < LastColumn(session)) {
        ++vt.cursorColumn;
        ++vt.inputLineLength;
    }
}

}  // namespace

void NvtDisplay(Session& session, ByteView bytes) {
    SessionControlBlock& block = session.block();
    // A VT session that is offline drops host data before anything is captured or drawn.
    if (session.isVt() && !block.vt.online) return;
    ClearSelection(session, true);
    std::optional<ScopedValue<Flag>> noUpdates;
    // While the user looks at the scrollback the data is still processed, but screen updates are
    // held back. The scoped value puts the old setting back when the function returns.
    if (block.vt.scrollbackShown) noUpdates.emplace(block.paint.updatesAllowed, false);
    // Raw capture comes before the parser and before the top bit is cut off, so it records the
    // bytes as received.
    if (block.options.capturing && session.profile.vtCaptureMode == VtCaptureMode::Raw)
        CaptureWrite(session, bytes);
    // Each connection meets a terminal fresh from its profile.
    if (session.isVt() && !block.screen.hostDataReceived) VtStartSession(session);
    const bool sevenBit = block.vt.terminalType == VtTerminalType::Vt52;
    if (session.isVt()) {
        if (!sevenBit) {
            VtDriveParser(session, bytes);
        } else {
            Bytes reduced(bytes.begin(), bytes.end());
            // A VT52 works with seven bits, so 0xC1 is taken as 0x41. The view is read-only, hence
            // the copy.
            for (Byte& byte : reduced) byte &= 0x7F;
            VtDriveParser(session, reduced);
        }
    } else {
        for (const Byte byte : bytes) NvtWriteChar(session, sevenBit ? byte & 0x7F : byte);
    }
    // Must come last: the test for VtStartSession above relies on hostDataReceived still being
    // false. An empty block does not count as first data.
    if (!bytes.empty()) ShowFirstHostData(session);
}

// The code is an int because kParserBell does not fit in a byte. Control codes without a case are
// ignored, but the cursor address is still refreshed and returned.
int NvtWriteChar(Session& session, int code) {
    ScbVt& vt = session.block().vt;
    switch (code) {
        case kBell:
        case kParserBell: PlayBeep(); break;
        case kBackspace: vt.cursorColumn = std::max(vt.cursorColumn - 1, 0); break;
        case kTab:
            // Goes to the next multiple of 8, even from a tab stop: column 10 gives 16, and so
            // does column 8. The last column is the limit, so a tab does not wrap.
            vt.cursorColumn = std::min((vt.cursorColumn / kTabWidth + 1) * kTabWidth, LastColumn(session));
            break;
        case kFormFeed: {
            const std::span<Byte> plane = session.planes().characters;
            std::fill_n(plane.begin(), std::min<std::size_t>(plane.size(), kStandardPlaneSize), kBlank);
            vt.cursorRow = 0;
            vt.cursorColumn = 0;
            MarkAllChanged(session);
            break;
        }
        case kCarriageReturn: vt.cursorColumn = 0; break;
        case kLineFeed:
        case kVerticalTab: LineFeed(session); break;
        default:
            if (code < kBlank || code > 0xFF) break;
            Store(session, CursorAddress(session), static_cast<Byte>(code));
            // Host output wraps as soon as the last column is filled: on an 80-column screen a
            // character at column 79 leaves the cursor at column 0 of the next row, scrolling if
            // that was the bottom row.
            if (++vt.cursorColumn > LastColumn(session)) {
                vt.cursorColumn = 0;
                LineFeed(session);
            }
    }
    SyncCursorAddress(session);
    return session.screen().cursor;
}

void LineModeKey(Session& session, Byte character) {
    NotifySessionChange(session, ChangeBits::Ps);
    const ScbVt& vt = session.block().vt;
    // Once the host has negotiated, each key goes out as it is typed. Before that, nothing is sent
    // here, and EchoCarriageReturn sends the whole line.
    if (vt.negotiationSeen) NetSend(session, Bytes{character});
    if (!vt.localEcho) return;
    if (character == kBackspace) {
        EchoBackspace(session);
    } else if (character == kCarriageReturn) {
        EchoCarriageReturn(session);
    } else if (character >= kBlank) {
        // Line feed and other control codes below blank match no branch, so they are not drawn.
        EchoCharacter(session, character);
    }
    SyncCursorAddress(session);
    SetSessionCaret(session);
}

KeyResult LineModeFunction(Session& session, FunctionCode code) {
    // Menu codes are taken out first, so RunCommonFunction is not asked about them.
    if (ToInt(code) >= kFirstMenuCode) {
        OnMenuCommand(session, static_cast<MenuCommandId>(code));
        return KeyResult::Done;
    }
    // An empty result means that the common functions do not know this code, and only then does
    // the switch below get it.
    if (const std::optional<KeyResult> result = RunCommonFunction(session, code)) return *result;
    switch (code) {
        case FunctionCode::Enter:
            // The carriage return ends and echoes the line; the line feed adds only a byte to the
            // host, and only after negotiation. Without negotiation the CR LF already went out
            // with the line, so Enter ends the line once in both cases.
            LineModeKey(session, kCarriageReturn);
            LineModeKey(session, kLineFeed);
            break;
        case FunctionCode::Newline: LineModeKey(session, kCarriageReturn); break;
        case FunctionCode::Backspace: LineModeKey(session, kBackspace); break;
        default: break;
    }
    return KeyResult::Done;
}

}  // namespace vantro
