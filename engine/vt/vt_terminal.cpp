/*
 * Sets up, resets and resizes the terminal side of a VT session, maps national character sets,
 * paces redrawing and prints the screen. Settings flow from the profile into VtState, whose fields
 * then steer the parser callbacks, the resets and the print functions. Geometry is split between
 * VtState, which has the pages, margins and view, and the session's own blocks, which have the
 * displayed size and the cursor. A change of size therefore stores the new rows and columns first
 * and then runs VtClampGeometry, which pulls the dependent values back into range. The planes must
 * be laid out before a reset, because the reset blanks the whole buffer.
 */
#include "engine/vt/vt_terminal.h"

#include <algorithm>
#include <new>

#include "engine/frontend.h"
#include "engine/screen/changes.h"
#include "engine/telnet/connection.h"
#include "engine/vt/vt_executor.h"
#include "engine/vt/vt_parser.h"
#include "engine/vt/vt_reports.h"
#include "engine/vt/vt_screen.h"
#include "engine/vt/vt_state.h"
#include "engine/vt/vt_user_keys.h"

namespace vantro {
namespace {

namespace mode = vt_mode;

constexpr int kSixPages = 6;
// Must stay in ascending order, because AllowedLines searches it with lower_bound.
constexpr int kAllowedLines[] = {24, 25, 36, 48, 72, 144};
constexpr int kPackedPercent = 336;  // the intermediate % alone
constexpr int kFirstTab = 8;
// VtReset writes the stop at this index itself, so the tab array needs more than 128 entries.
constexpr int kLastTab = 128;

// Each character of designators selects the row by itself, so "5C" answers to '5' and to 'C'. The
// codes run parallel to kReplaced, index by index.
struct NationalRow {
    std::string_view designators;
    Byte codes[12];
};

// The replaced codes, in this order: 35, 64, 91-96, 123-126.
constexpr int kReplaced[12] = {35, 64, 91, 92, 93, 94, 95, 96, 123, 124, 125, 126};
// An entry equal to its kReplaced code leaves that byte unchanged: the "A" row alters 35 alone, to
// 163. No designator stands in two rows, so the order of the rows does not matter.
constexpr NationalRow kNationalSets[] = {
    {"A", {163, 64, 91, 92, 93, 94, 95, 96, 123, 124, 125, 126}},
    {"5C", {35, 64, 196, 214, 197, 220, 95, 233, 228, 246, 229, 252}},
    {"R", {163, 224, 176, 231, 167, 94, 95, 96, 233, 249, 232, 168}},
    {"9Q", {35, 224, 226, 231, 234, 238, 95, 244, 233, 249, 232, 251}},
    {"K", {35, 167, 196, 214, 220, 94, 95, 96, 228, 246, 252, 223}},
    {"Y", {163, 167, 176, 231, 233, 94, 95, 249, 224, 242, 232, 236}},
    {"`6E", {35, 64, 198, 216, 197, 94, 95, 96, 230, 248, 229, 126}},
    {"]", {35, 64, 195, 199, 213, 94, 95, 96, 227, 231, 245, 126}},
    {"Z", {163, 167, 161, 209, 191, 94, 95, 96, 176, 241, 231, 126}},
    {"7H", {35, 201, 196, 214, 197, 220, 95, 233, 228, 246, 229, 252}},
    {"=", {249, 224, 233, 231, 234, 238, 232, 244, 228, 246, 252, 251}},
};

// Rounds up to the next permitted page length and then caps at most: 30 gives 36, and anything
// below 24 gives 24. The cap comes last, so the result can be a length outside the table: 37 with
// a cap of 40 goes to 48 and then to 40.
int AllowedLines(int lines, int most) {
    const int* found = std::lower_bound(std::begin(kAllowedLines), std::end(kAllowedLines), lines);
    const int value = found == std::end(kAllowedLines) ? kMaxVtLines : *found;
    return std::min(value, most);
}

// Returns early when nothing changes, so the window is not fitted again for the same size. The
// product is compared too, so a stale size is still corrected.
void SetRowsAndColumns(Session& session, int rows, int columns) {
    ScbScreenState& screen = session.screen();
    if (screen.rows == rows && screen.columns == columns && screen.size == rows * columns) return;
    screen.rows = rows;
    screen.columns = columns;
    screen.size = rows * columns;
    FitWindowToScreenSize(session);
}

}  // namespace

VtState& NewVtState(Session& session) {
    return session.state<VtState>();
}

// The order matters: the terminal type is stored before the parser is told which escape set to
// use, and the planes exist before VtReset blanks them. The reset overwrites some of the settings
// copied here, which is why several are assigned a second time after it.
void VtStartSession(Session& session) {
    VtState& state = VtStateOf(session);
    state.started = true;
    const Profile& profile = session.profile;
    session.block().vt.terminalType = profile.vtTerminalType;
    // The buffer comes in two layouts, so any page count above one asks for six.
    state.pagesRequested = profile.vtPages > 1 ? kSixPages : 1;
    state.defaultColumns = profile.vtColumns == 132 ? 132 : 80;
    state.defaultLines = AllowedLines(profile.vtLines, kVtMaxDisplayedRows);
    state.eightBitControls = profile.vt8BitMode;
    state.autoWrap = profile.vtAutoWrap;
    state.backarrowSendsDelete = profile.vtBackspaceIsDelete;
    state.crSendsCrLf = profile.vtCrToCrLf;
    state.smoothScroll = profile.vtSmoothScroll;
    state.concealAnswerback = profile.vtConcealAnswerback;
    state.keypadApplication = profile.vtKeypadMode;
    state.cursorKeyApplication = profile.vtCursorKeyMode;
    state.trueDisplay = profile.vtTrueDisplay;
    state.preferredConfigured = state.preferredActive =
        profile.vtSupplementalSet == kDecSupplemental ? kDecSupplemental : kLatin1Supplemental;
    state.nationalSet = profile.vtNationalSet;
    VtAllocPlanes(session);
    if (state.parser) {
        state.parser->reset();
    } else {
        // The callbacks hold the session by reference, so it must outlive the parser. A later
        // start keeps the parser and its callbacks and just resets it.
        state.parser =
            std::make_unique<VtParser>([&session](int code, const VtParams& params,
                                                  ByteView text) { VtExecute(session, code, params, text); },
                                       [&session](ByteView characters, const VtParams& params) {
                                           VtExecuteText(session, characters, params);
                                       });
    }
    state.parser->useVt52Escapes(session.block().vt.terminalType == VtTerminalType::Vt52);
    VtReset(session, -1);
    // The profile's keyboard and tab stops hold over what a reset sets.
    state.backarrowSendsDelete = profile.vtBackspaceIsDelete;
    state.autoWrap = profile.vtAutoWrap;
    state.keypadApplication = profile.vtKeypadMode;
    state.cursorKeyApplication = profile.vtCursorKeyMode;
    // Copies no more than the shorter of the two lengths. Columns past the end of the profile's
    // list keep the stops at every eighth column that the reset has just set.
    std::copy_n(profile.tabStops.begin(), std::min(profile.tabStops.size(), state.tabs.size()),
                state.tabs.begin());
    VtResizeScreen(session, state.defaultLines, state.defaultColumns);
}

// Geometry fields change only after the allocation has succeeded, so on failure they still
// describe the former buffer.
bool VtAllocPlanes(Session& session) {
    VtState& state = VtStateOf(session);
    const int lines = state.pagesRequested == 1 ? kVtOnePageLines : kMaxVtLines;
    try {
        // One block holds three planes of equal size, each with kVtRowLength cells for every
        // buffer line.
        state.attributes.assign(3 * static_cast<std::size_t>(lines) * kVtRowLength, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    state.bufferLines = lines;
    // A one-page buffer has a fixed length, which overrides the line count taken from the profile.
    if (state.pagesRequested == 1) state.defaultLines = kVtOnePageLines;
    state.linesPerPage = std::min(state.defaultLines, lines);
    state.pages = lines / state.linesPerPage;
    // Records which layout was really obtained. VtApplyDefaultGeometry compares it with the
    // request, so a failed allocation is tried again on its next call.
    state.pagesInUse = state.pagesRequested;
    SetRowsAndColumns(session, state.defaultLines, state.defaultColumns);
    VtClampGeometry(session);
    return true;
}

// A taller screen can lengthen the pages, but a shorter one leaves them as they are. Asking for 30
// rows on pages of 24 lines gives pages of 36 when the buffer holds that many, and so fewer pages;
// the final clamp brings the cursor and displayed page back among them.
void VtResizeScreen(Session& session, int rows, int columns) {
    VtState& state = VtStateOf(session);
    rows = std::clamp(rows, 1, std::min(state.bufferLines, kVtMaxDisplayedRows));
    columns = std::clamp(columns, 1, kVtRowLength);
    if (rows > state.linesPerPage) {
        // A page is never shorter than the screen that shows it.
        state.linesPerPage = AllowedLines(rows, state.bufferLines);
        state.pages = std::max(state.bufferLines / state.linesPerPage, 1);
    }
    SetRowsAndColumns(session, rows, columns);
    VtClampGeometry(session);
}

// Works from the outside in, as each limit depends on the one before: page length, page count,
// current pages, cursor, margins, view. The column limits come from the session, so the new screen
// size must already be stored.
void VtClampGeometry(Session& session) {
    VtState& state = VtStateOf(session);
    ScbVt& vt = session.block().vt;
    state.linesPerPage = std::clamp(state.linesPerPage, 1, state.bufferLines);
    state.pages = std::clamp(state.bufferLines / state.linesPerPage, 1, kSixPages);
    vt.cursorPage = std::clamp(vt.cursorPage, 0, state.pages - 1);
    state.displayedPage = std::clamp(state.displayedPage, 0, state.pages - 1);
    state.pageFirstLine = vt.cursorPage * state.linesPerPage;
    state.pageOffset = state.pageFirstLine * kVtRowLength;
    const int lastLine = state.linesPerPage - 1;
    const int lastColumn = std::clamp(session.columns(), 1, kVtRowLength) - 1;
    vt.cursorRow = std::clamp(vt.cursorRow, 0, lastLine);
    vt.cursorColumn = std::clamp(vt.cursorColumn, 0, lastColumn);
    state.top = std::clamp(state.top, 0, lastLine);
    state.bottom = std::clamp(state.bottom, 0, lastLine);
    // Margins that meet or cross after clamping no longer enclose a region, so they open to the
    // full page. Margins 30 to 40 on a page cut to 24 lines both become 23 and turn into 0 to 23.
    if (state.top >= state.bottom) {
        state.top = 0;
        state.bottom = lastLine;
    }
    state.left = std::clamp(state.left, 0, lastColumn);
    state.right = std::clamp(state.right, 0, lastColumn);
    if (state.left >= state.right) {
        state.left = 0;
        state.right = lastColumn;
    }
    const int rows = std::clamp(session.rows(), 1, kVtMaxDisplayedRows);
    // The view may move down only by the lines that do not fit: a page of 36 lines on 24 rows
    // allows 0 to 12. A page no longer than the screen allows 0 alone.
    state.viewTop = std::clamp(state.viewTop, 0, std::max(state.linesPerPage - rows, 0));
    state.viewOffset = state.viewTop * kVtRowLength;
    // Comes last, when the page, row and column have their final values.
    VtSyncCursorAddress(session);
}

bool VtFrameDue(Session& session, bool moreWaiting) {
    VtState& state = VtStateOf(session);
    const auto now = std::chrono::steady_clock::now();
    if (moreWaiting && !state.trueDisplay && now - state.lastFrame < kVtFrameInterval) return false;
    // Stored only when a frame is granted. A refused call does not push the time forward, so a
    // steady stream still gets its frames.
    state.lastFrame = now;
    return true;
}

void VtRefreshScreen(Session& session) {
    // Only a read knows that more follows it; a key, a reset or a closed connection draws at once.
    const Connection& connection = ConnectionOf(session);
    // A session that is not in VT mode draws on each call and leaves the frame timer alone.
    const bool draw = !session.isVt() || VtFrameDue(session, connection.inReceive && connection.moreWaiting);
    if (draw && session.block().paint.repaintPending) RepaintScreen(session);
    // The error is cleared as it is reported, so the next refresh does not report it again.
    if (session.screen().error != DataStreamError::None) {
        session.screen().error = DataStreamError::None;
        SetStatusIndicator(session, StatusIndicator::KeyboardLock);
    }
    NotifySessionChange(session, ChangeBits::Ps);
    if (draw) {
        SetSessionCaret(session);
    } else {
        // The caret is not moved while the frame is held back; the change is just announced.
        NotifySessionChange(session, ChangeBits::Cursor);
    }
}

// Leaves the cells, the cursor position and the tab stops alone; VtReset adds those. It needs a
// valid page length and column count, because the margins are computed from them.
void VtSoftReset(Session& session) {
    VtState& state = VtStateOf(session);
    session.screen().keyboardLock = KeyboardLock::Free;
    session.screen().insertMode = false;
    // The printer modes go off with the reset, and so does their job.
    if (state.printJobOpen) VtSwitchPrinter(session, false);
    state.mode = mode::kReset;
    state.g = {'B', 'B', '<', '<'};
    state.gl = 0;
    state.gr = 2;
    state.singleShift = 0;
    state.backarrowSendsDelete = true;
    // The national set takes slot 0 only if the profile asks for it and one is chosen; otherwise
    // the slot keeps 'B'.
    if (session.profile.vtNationalSet7Bit && state.nationalSet != 0) state.g[0] = state.nationalSet;
    VtResetMargins(session);
    state.colour = state.rendition = state.set = 0;
    state.saved = {};
}

// The cursor, page and view go home before the soft reset and the clearing. Any reply is sent
// last, after the state has been reset.
void VtReset(Session& session, int replyNumber) {
    VtState& state = VtStateOf(session);
    ScbVt& vt = session.block().vt;
    session.screen().cursor = session.screen().bufferAddress = 0;
    vt.cursorRow = vt.cursorColumn = vt.cursorPage = 0;
    state.displayedPage = state.viewTop = state.viewOffset = state.pageFirstLine = state.pageOffset = 0;
    VtSoftReset(session);
    VtApplyNrcSet(session);
    VtClearBuffer(session);
    state.tabs.fill(false);
    // Gives sixteen stops, at 8, 16 and so on up to 128; column 0 has none.
    for (int column = kFirstTab; column <= kLastTab; column += kFirstTab) state.tabs[column] = true;
    state.leds.fill(false);
    // Unlocked keys go; locked ones stay.
    UdkBegin(session, true, false);
    if (replyNumber != -1) {
        VtSendReport(session, VtIntroducer(session, kVtDcs) + std::to_string(replyNumber) + "*q", false);
    }
}

// Blanks the cells of all pages, not just the displayed one, and returns to the first page. The
// cursor's row and column are not touched here.
void VtClearBuffer(Session& session) {
    VtState& state = VtStateOf(session);
    VtBlankCells(session, 0, state.bufferSize());
    state.lineAttributes.fill(VtLine::Single);
    session.block().vt.cursorPage = 0;
    state.displayedPage = state.viewTop = state.viewOffset = state.pageFirstLine = state.pageOffset = 0;
    state.colour = state.rendition = state.set = 0;
    VtMarkDirty(session, kVtAllRows);
}

// Margins are zero-based and inclusive, so a page of 24 lines gets 0 to 23. The bottom follows the
// page length, which can exceed the displayed rows.
void VtResetMargins(Session& session) {
    VtState& state = VtStateOf(session);
    state.top = 0;
    state.left = 0;
    state.bottom = state.linesPerPage - 1;
    state.right = std::clamp(session.columns(), 1, kVtRowLength) - 1;
}

// Brings a running session to its default sizes. The changes go through VtExecute, the same route
// the parser's control codes take.
void VtApplyDefaultGeometry(Session& session) {
    VtState& state = VtStateOf(session);
    bool resetAfter = false;
    if (state.pagesInUse != state.pagesRequested) {
        const int rows = session.rows();
        const int columns = session.columns();
        resetAfter = state.pagesRequested == 1;
        // VtAllocPlanes has already set the default size. Putting the former one back, cut to the
        // new buffer, lets the comparisons below still see a difference and run the size commands.
        if (VtAllocPlanes(session)) SetRowsAndColumns(session, std::min(rows, state.bufferLines), columns);
    }
    state.defaultLines = AllowedLines(state.defaultLines, std::min(state.bufferLines, kVtMaxDisplayedRows));
    state.linesPerPage = state.defaultLines;
    state.pages = std::max(state.bufferLines / state.defaultLines, 1);
    VtParams params{};
    if (state.defaultLines != session.rows()) {
        params[0] = state.defaultLines;
        VtExecute(session, ToInt(VtCode::LinesPerScreen), params);
        VtExecute(session, ToInt(VtCode::LinesPerPage), params);
        // Clamping alone would keep old margins that still fit, such as 0 to 23 on a page that has
        // grown to 36 lines.
        VtResetMargins(session);
        VtClampGeometry(session);
        SetSessionCaret(session);
    }
    if (state.defaultColumns != session.columns()) {
        params[0] = state.defaultColumns;
        VtExecute(session, ToInt(VtCode::ColumnsPerPage), params);
        // The right margin is set outright for the same reason: going from 80 to 132 columns, a
        // margin at 79 would still pass the clamp.
        state.right = std::clamp(session.columns(), 1, kVtRowLength) - 1;
    }
    VtClampGeometry(session);
    if (resetAfter) VtExecute(session, ToInt(VtCode::HardReset), {});
}

// Both maps start as identity, so zero, a negative value or an unknown designator means no
// replacement. With 'K', byte 91 becomes 196 and 123 becomes 228, while identityMap stays as it
// is.
void VtSetNrcTable(Session& session, int designator) {
    VtState& state = VtStateOf(session);
    for (int code = 0; code < 256; ++code)
        state.identityMap[code] = state.nationalMap[code] = static_cast<Byte>(code);
    for (const NationalRow& row : kNationalSets) {
        if (designator <= 0 || row.designators.find(static_cast<char>(designator)) == std::string_view::npos)
            continue;
        for (int i = 0; i < 12; ++i) state.nationalMap[kReplaced[i]] = row.codes[i];
        return;
    }
}

void VtApplyNrcSet(Session& session) {
    VtSetNrcTable(session, VtStateOf(session).nationalSet);
}

// params[0] picks the slot and is checked because it indexes the array; params[2] is the final
// character and params[3] the packed intermediates.
void VtDesignate(Session& session, const VtParams& params) {
    VtState& state = VtStateOf(session);
    const int set = params[0];
    if (set < 0 || set > 3) return;
    const int final = params[2];
    // '5' and '6' alone already select rows of kNationalSets, so their % forms are stored under
    // other characters. Any other final after % leaves the slot unchanged.
    if (params[3] == kPackedPercent) {
        if (final == '5') state.g[set] = '[';
        if (final == '6') state.g[set] = ']';
        return;
    }
    state.g[set] = final;
}

// Both directions put the four sets back to their defaults, so earlier designations are lost.
// Switching on also goes to seven-bit controls.
void VtSetNationalMode(Session& session, bool on) {
    VtState& state = VtStateOf(session);
    state.nationalMode = on;
    state.g = {'B', 'B', '<', '<'};
    state.gl = 0;
    state.gr = 2;
    if (!on) return;
    state.eightBitControls = false;
    if (state.nationalSet != 0) state.g[0] = state.nationalSet;
}

bool VtSwitchPrinter(Session& session, bool on) {
    VtState& state = VtStateOf(session);
    bool switched = true;
    if (on && !state.printJobOpen) state.printJobOpen = OpenRawPrintJob(session);
    // Also taken when opening the job has just failed: there is nothing to close, both mode bits
    // are cleared and the result is false. Switching off returns true even if no job was open.
    if (!on || !state.printJobOpen) {
        if (state.printJobOpen) CloseRawPrintJob(session);
        state.printJobOpen = false;
        state.mode &= ~(mode::kAutoPrint | mode::kPrinterController);
        switched = !on;
    }
    // No mode bit is switched on here, so the button shows what the caller had already stored in
    // state.mode.
    SetToolbarButtonCheck(session, FunctionCode::ToggleAutoPrint, (state.mode & mode::kAutoPrint) != 0);
    return switched;
}

// Output is dropped when no job is open. With the line flag and a '\n' terminator, "AB" followed
// by blanks goes out as AB, CR, LF, and a blank row as just CR, LF.
void VtPrintBytes(Session& session, ByteView bytes, bool line, Byte terminator) {
    if (!VtStateOf(session).printJobOpen) return;
    if (line) {
        std::size_t length = bytes.size();
        while (length > 0 && (bytes[length - 1] == ' ' || bytes[length - 1] == 0)) --length;
        WriteRawPrintJob(session, bytes.first(length));
        WriteRawPrintJob(session, Bytes{'\r'});
    } else {
        WriteRawPrintJob(session, bytes);
    }
    if (terminator != 0) WriteRawPrintJob(session, Bytes{terminator});
}

void VtPrintScreen(Session& session, VtCode code) {
    VtState& state = VtStateOf(session);
    // A job that the printer modes already hold open is borrowed and left running; one opened here
    // is closed at the end.
    const bool ownJob = !state.printJobOpen;
    // The flag is set even for a temporary job, because VtPrintBytes writes nothing without it.
    if (ownJob) state.printJobOpen = OpenRawPrintJob(session);
    if (!state.printJobOpen) return;
    const std::span<const Byte> plane = session.planes().characters;
    const int columns = std::clamp(session.columns(), 1, kVtRowLength);
    const int rows = std::clamp(session.rows(), 1, kVtMaxDisplayedRows);
    // A range outside the buffer or the character plane yields an empty view. printRows still ends
    // such a row with CR and LF, so the row count on paper holds.
    const auto line = [&](int position, int count) {
        if (position < 0 || position + count > std::min(state.bufferSize(), static_cast<int>(plane.size())))
            return ByteView{};
        return ByteView(plane.data() + position, static_cast<std::size_t>(std::max(count, 0)));
    };
    // Rows lie kVtRowLength cells apart whatever the displayed width, so the step is that length
    // and width only limits what is printed.
    const auto printRows = [&](int first, int count, int left, int width) {
        for (int row = 0; row < count; ++row)
            VtPrintBytes(session, line(first + row * kVtRowLength + left, width), true, '\n');
    };
    const ScbVt& vt = session.block().vt;
    switch (code) {
        case VtCode::PrintLine:
            // The line goes out at full width, with trailing blanks kept and no line ending added.
            VtPrintBytes(session, line(state.pageOffset + vt.cursorRow * kVtRowLength, columns), false, 0);
            break;
        case VtCode::PrintDisplay: printRows(VtViewBase(session), rows, 0, columns); break;
        case VtCode::PrintAllPages: printRows(0, state.pages * state.linesPerPage, 0, columns); break;
        default:
            if ((state.mode & mode::kPrintExtent) != 0) {
                printRows(VtViewBase(session), rows, 0, columns);
            } else {
                const int left = VtLeftMargin(session);
                // Both margins are inclusive, hence the added one: top 4 and bottom 9 print six
                // rows.
                printRows(state.pageOffset + state.top * kVtRowLength, state.bottom - state.top + 1, left,
                          VtRightMargin(session) - left + 1);
            }
    }
    if (code != VtCode::PrintLine && (state.mode & mode::kPrintFormFeed) != 0)
        WriteRawPrintJob(session, Bytes{'\f'});
    if (ownJob) {
        CloseRawPrintJob(session);
        state.printJobOpen = false;
    }
}

// Levels 10 to 12 change the terminal type; other values leave it. Eight-bit controls come on
// solely for level 2 on a Vt420, and every other call turns them off, including level 12, which
// selects that type.
void VtSetOperatingLevel(Session& session, int level) {
    VtState& state = VtStateOf(session);
    VtTerminalType& type = session.block().vt.terminalType;
    if (level == 10) type = VtTerminalType::Vt52;
    if (level == 11) type = VtTerminalType::Vt100;
    if (level == 12) type = VtTerminalType::Vt420;
    state.eightBitControls = type == VtTerminalType::Vt420 && level == 2;
}

}  // namespace vantro
