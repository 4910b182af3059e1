/*
 * Carries out the characters and commands of a VT stream on the session's screen. VtExecute sorts
 * a code into a character to write, a control or a function, and RunFunction offers a function to
 * one family of commands after another until one returns true. They share the session's VtState
 * and ScbVt with the cursor, margins, modes and buffer planes. Code that moves the cursor must
 * leave the screen's cursor address synchronised with it. Changes mark rows dirty, and in true
 * display they are drawn by the end of the command, or at once for a written cell.
 */
#include "engine/vt/vt_executor.h"

#include <algorithm>

#include "engine/frontend.h"
#include "engine/screen/changes.h"
#include "engine/telnet/connection.h"
#include "engine/trace.h"
#include "engine/vt/vt_geometry.h"
#include "engine/vt/vt_parser.h"
#include "engine/vt/vt_rectangles.h"
#include "engine/vt/vt_reports.h"
#include "engine/vt/vt_screen.h"
#include "engine/vt/vt_terminal.h"
#include "engine/vt/vt_user_keys.h"

namespace vantro {
namespace {

using namespace vt_page;

using enum VtCode;
namespace mode = vt_mode;
namespace rendition = vt_rendition;

constexpr Byte kBlank = ' ';
constexpr int kBel = 7, kBs = 8, kHt = 9, kLf = 10, kVt = 11, kFf = 12, kCr = 13, kSo = 14, kSi = 15;
constexpr int kEsc = 27;
constexpr Byte kAnsiColours[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr Byte kSpecialGraphics = '0';
constexpr Byte kDisplayedControl = '>';
constexpr int kTabInterval = 8;

// The argument may hold several modes at once, as SwitchColumnMode passes two.
void SetBit(VtState& state, std::uint32_t bit, bool on) {
    state.mode = on ? state.mode | bit : state.mode & ~bit;
}

// Every movement of the cursor ends here.
void MoveTo(Session& session, int row, int column) {
    VtState& state = VtStateOf(session);
    // A wrap still waiting belongs to the old position; left set, it would send the next character
    // to a new line from wherever the cursor goes now.
    SetBit(state, mode::kPendingWrap, false);
    // Callers pass unchecked sums such as column - count; a position outside the page ends at its
    // edge.
    Vt(session).cursorRow = std::clamp(row, 0, LastLine(session));
    Vt(session).cursorColumn = std::clamp(column, 0, Columns(session) - 1);
    VtSyncCursorAddress(session);
}

void MarkAll(Session& session) {
    VtMarkDirty(session, kVtAllRows);
}

// Adds the cursor row to a running text capture, without trailing blanks and zeros; an empty row
// still gives its line end. LineFeedStep calls it before the cursor leaves the row or the row
// scrolls.
void CaptureRow(Session& session) {
    if (!session.block().options.capturing || session.profile.vtCaptureMode != VtCaptureMode::Text) return;
    const std::span<Byte> plane = session.planes().characters;
    const int start = Position(session, Vt(session).cursorRow, 0);
    if (start < 0 || start + Columns(session) > static_cast<int>(plane.size())) return;
    Bytes line(plane.begin() + start, plane.begin() + start + Columns(session));
    while (!line.empty() && (line.back() == kBlank || line.back() == 0)) line.pop_back();
    Append(line, {kCr, kLf});
    CaptureWrite(session, line);
}

// Prints the full width of the row, trailing blanks included, and passes on the LF, VT or FF that
// ended it.
void PrintCursorRow(Session& session, Byte control) {
    const std::span<Byte> plane = session.planes().characters;
    const int start = Position(session, Vt(session).cursorRow, 0);
    if (start < 0 || start + Columns(session) > static_cast<int>(plane.size())) return;
    VtPrintBytes(session, plane.subspan(start, Columns(session)), true, control);
}

// Goes one line down. Capture and auto print come first, while the cursor is still on the finished
// row. At the bottom margin the region scrolls and the cursor stays; below the region the cursor
// stops at the last line of the page without scrolling.
void LineFeedStep(Session& session, Byte control = kLf) {
    VtState& state = VtStateOf(session);
    SetBit(state, mode::kPendingWrap, false);
    CaptureRow(session);
    if (Has(state, mode::kAutoPrint)) PrintCursorRow(session, control);
    ScbVt& vt = Vt(session);
    if (vt.cursorRow == state.bottom) {
        VtScrollUp(session);
    } else if (vt.cursorRow < LastLine(session)) {
        ++vt.cursorRow;
    }
    VtSyncCursorAddress(session);
}

// The mirror of LineFeedStep at the top margin, without capture or printing. Above the region the
// cursor stops at row 0 and nothing scrolls.
void ReverseLineFeed(Session& session) {
    VtState& state = VtStateOf(session);
    SetBit(state, mode::kPendingWrap, false);
    ScbVt& vt = Vt(session);
    if (vt.cursorRow == state.top) {
        VtScrollDown(session);
    } else if (vt.cursorRow > 0) {
        --vt.cursorRow;
    }
    VtSyncCursorAddress(session);
}

void NewLineStep(Session& session) {
    Vt(session).cursorColumn = VtLeftMargin(session);
    LineFeedStep(session);
}

// The window shows the cell of the cursor page now.
bool ShownNow(Session& session, int position) {
    const int base = VtViewBase(session);
    // False while updates are held back or another page is displayed. Rows in the buffer can be
    // longer than the screen is wide, so a position within the shown rows may still be hidden, as
    // column 100 is at 80 columns.
    return session.updatesAllowed() && VtStateOf(session).displayedPage == session.block().vt.cursorPage &&
           position >= base && position < base + Rows(session) * kVtRowLength &&
           position % kVtRowLength < Columns(session);
}

// Writes one character at the cursor with the current colour, rendition and set, then advances.
// Control codes shown as characters come with displayed set; they take a fixed set and leave a
// single shift waiting.
void WriteCharacter(Session& session, int code, bool displayed) {
    VtState& state = VtStateOf(session);
    ScbVt& vt = Vt(session);
    // The wrap is put off until another character comes, so that a full line does not scroll
    // early. At 80 columns without margins the 80th character lies in column 79 and the cursor
    // stays there; the 81st first goes to column 0 of the next line.
    if (Has(state, mode::kPendingWrap)) {
        SetBit(state, mode::kPendingWrap, false);
        vt.cursorColumn = VtLeftMargin(session);
        LineFeedStep(session);
        // ShownNow below depends on the view, so the view has to follow the line feed first.
        VtScrollToCursor(session);
    }
    // Insert mode makes room before the cell is written, or the character at the cursor would be
    // lost.
    if (Has(state, mode::kInsert)) VtInsertChars(session, vt.cursorRow, vt.cursorColumn, true, 1);
    int set = 0;
    if (displayed) {
        set = code >= 128 ? kSpecialGraphics : kDisplayedControl;
    } else if (state.singleShift != 0) {
        // singleShift is 3 or 4, one more than the index of the set, and holds for this one
        // character. The code loses its high bit, as the shift has already chosen the set.
        set = state.g[state.singleShift == 3 ? 2 : 3];
        state.singleShift = 0;
        code &= 0x7F;
    } else {
        set = state.g[std::clamp(code < 128 ? state.gl : state.gr, 0, 3)];
    }
    state.set = static_cast<Byte>(set);
    const int position = Position(session, vt.cursorRow, vt.cursorColumn);
    // A position outside the buffer or its planes is not written, yet the cursor still advances.
    if (position >= 0 && position < state.bufferSize() &&
        position < static_cast<int>(session.planes().characters.size()) && !state.sets().empty()) {
        session.planes().characters[position] = static_cast<Byte>(code);
        state.colours()[position] = state.colour;
        state.renditions()[position] = state.rendition;
        state.sets()[position] = state.set;
        // In true display the cell is drawn now and not marked, so that the paint after the command has
        // nothing left to do; a cell that the window cannot show now is marked for later.
        if (state.trueDisplay && ShownNow(session, position)) {
            RepaintPosition(session, position);
        } else {
            VtMarkDirty(session, vt.cursorRow);
        }
    }
    // With auto wrap the cursor stays at the right margin and the wrap is noted. Without it the
    // cursor runs past the margin to the last column, where further characters overwrite each
    // other.
    if (state.autoWrap && vt.cursorColumn == VtRightMargin(session)) {
        SetBit(state, mode::kPendingWrap, true);
    } else if (vt.cursorColumn < Columns(session) - 1) {
        ++vt.cursorColumn;
    }
    VtSyncCursorAddress(session);
}

// Finds the first stop after column, or returns limit when there is none up to it. A column
// already beyond limit comes back unchanged, so a tab does not jump left.
int NextTab(Session& session, int column, int limit) {
    const VtState& state = VtStateOf(session);
    for (int at = column + 1; at <= limit; ++at) {
        if (at < kVtTabColumns && state.tabs[at]) return at;
    }
    return std::max(limit, column);
}

void Tab(Session& session, int count) {
    int limit = VtRightMargin(session);
    // A double line shows half as many columns, so the last one a tab can reach is halved too: 79
    // becomes 39.
    if (LineAttribute(session, Vt(session).cursorRow) != VtLine::Single) limit /= 2;
    int column = Vt(session).cursorColumn;
    for (int i = 0; i < count && column < limit; ++i) column = NextTab(session, column, limit);
    MoveTo(session, Vt(session).cursorRow,
           std::min(std::max(column, Vt(session).cursorColumn), Columns(session) - 1));
}

void BackTab(Session& session, int count) {
    const VtState& state = VtStateOf(session);
    int column = Vt(session).cursorColumn;
    for (int i = 0; i < count && column > 0; ++i) {
        // At least one step is taken, so a cursor that stands on a stop goes to the one before.
        // Without a stop it ends in column 0, whatever the left margin.
        do {
            --column;
        } while (column > 0 && !(column < kVtTabColumns && state.tabs[column]));
    }
    MoveTo(session, Vt(session).cursorRow, column);
}

void RunControl(Session& session, int code) {
    ScbVt& vt = Vt(session);
    VtState& state = VtStateOf(session);
    switch (code) {
        case kBel: PlayBeep(); break;
        case kBs:
            // A cursor at the left margin or to the left of it does not move, but a waiting wrap
            // is dropped in any case.
            if (vt.cursorColumn > VtLeftMargin(session)) --vt.cursorColumn;
            SetBit(state, mode::kPendingWrap, false);
            VtSyncCursorAddress(session);
            break;
        case kHt: Tab(session, 1); break;
        case kLf:
        case kVt:
        case kFf:
            // New line mode adds the carriage return. VT and FF move like LF; their own code is
            // passed on for auto print.
            if (Has(state, mode::kNewLine)) vt.cursorColumn = VtLeftMargin(session);
            LineFeedStep(session, static_cast<Byte>(code));
            break;
        case kCr: MoveTo(session, vt.cursorRow, VtLeftMargin(session)); break;
        case kSo: state.gl = 1; break;
        case kSi: state.gl = 0; break;
        default: break;
    }
}

// A cursor at or below the top margin stops there, one above it at row 0: with top at 5, ten up
// from row 7 gives 5, from row 3 gives 0.
void UpRows(Session& session, int count) {
    const VtState& state = VtStateOf(session);
    const int row = Vt(session).cursorRow;
    MoveTo(session, std::max(row - count, row >= state.top ? state.top : 0), Vt(session).cursorColumn);
}

// The mirror of UpRows: stops at the bottom margin when the cursor starts at or above it,
// otherwise at the last line.
void DownRows(Session& session, int count) {
    const VtState& state = VtStateOf(session);
    const int row = Vt(session).cursorRow;
    MoveTo(session, std::min(row + count, row <= state.bottom ? state.bottom : LastLine(session)),
           Vt(session).cursorColumn);
}

// Parameters count from 1, and 0 stands for 1. In origin mode they count from the margins: with
// top at 4, a row parameter of 3 gives 3 - 1 + 4 = 6.
void PlaceCursor(Session& session, const VtParams& params) {
    int row = std::max(params[0], 1) - 1;
    int column = std::max(params[1], 1) - 1;
    if (Has(VtStateOf(session), mode::kOrigin)) {
        row += VtStateOf(session).top;
        column += VtLeftMargin(session);
    }
    MoveTo(session, row, column);
}

// Moves the cursor by one column until it is at the edge; from there the text moves instead.
// Forward deletes a cell at the left margin of every row of the region, so the rest shifts left;
// back inserts one there.
void BackOrForwardIndex(Session& session, bool forward) {
    const VtState& state = VtStateOf(session);
    const int column = Vt(session).cursorColumn;
    const int edge = forward ? VtRightMargin(session) : VtLeftMargin(session);
    if (column != edge) {
        MoveTo(session, Vt(session).cursorRow, column + (forward ? 1 : -1));
        return;
    }
    for (int row = state.top; row <= state.bottom; ++row) {
        if (forward) {
            VtDeleteChars(session, row, VtLeftMargin(session), true, 1);
        } else {
            VtInsertChars(session, row, VtLeftMargin(session), true, 1);
        }
    }
}

void Pan(Session& session, int lines) {
    VtState& state = VtStateOf(session);
    const int rows = Rows(session);
    // The view moves within the page: 48 lines on 24 rows allow a viewTop from 0 to 24, and a page
    // that fits the screen stays at 0. viewOffset is the same value in cells and must change with
    // it.
    state.viewTop =
        state.linesPerPage > rows ? std::clamp(state.viewTop + lines, 0, state.linesPerPage - rows) : 0;
    state.viewOffset = state.viewTop * kVtRowLength;
    MarkAll(session);
}

// Takes a page number from 0 and clamps it to the pages there are. pageFirstLine and pageOffset
// derive from cursorPage, so the three have to change together.
void SetPage(Session& session, int page, bool home) {
    VtState& state = VtStateOf(session);
    ScbVt& vt = Vt(session);
    vt.cursorPage = std::clamp(page, 0, std::max(state.pages, 1) - 1);
    state.pageFirstLine = vt.cursorPage * state.linesPerPage;
    state.pageOffset = state.pageFirstLine * kVtRowLength;
    // Without page coupling the displayed page stays, and the cursor may work on a page that is
    // not shown.
    if (Has(state, mode::kPageCoupling)) state.displayedPage = vt.cursorPage;
    if (home) MoveTo(session, 0, 0);
    VtSyncCursorAddress(session);
    MarkAll(session);
    SetStatusIndicator(session, StatusIndicator::VtPage);
}

// Keeps the position and the way of writing, but not the sets in state.g: after a restore gl and
// gr choose among the sets designated at that time.
void SaveCursorState(Session& session) {
    VtState& state = VtStateOf(session);
    state.saved = {.valid = true,
                   .row = Vt(session).cursorRow,
                   .column = Vt(session).cursorColumn,
                   .colour = state.colour,
                   .rendition = state.rendition,
                   .gl = state.gl,
                   .gr = state.gr,
                   .singleShift = state.singleShift,
                   .autoWrap = state.autoWrap,
                   .origin = Has(state, mode::kOrigin)};
}

void RestoreCursorState(Session& session) {
    VtState& state = VtStateOf(session);
    // With nothing saved the cursor goes home with the default shifts. Rendition is cleared whole,
    // including the protection that SelectRendition would keep.
    if (!state.saved.valid) {
        SetBit(state, mode::kOrigin, false);
        state.gr = 2;
        state.gl = 0;
        state.rendition = state.colour = 0;
        state.set = 0;
        MoveTo(session, 0, 0);
        return;
    }
    const VtSavedCursor& saved = state.saved;
    state.colour = saved.colour;
    state.rendition = saved.rendition;
    state.gl = saved.gl;
    state.gr = saved.gr;
    state.singleShift = saved.singleShift;
    state.autoWrap = saved.autoWrap;
    SetBit(state, mode::kOrigin, saved.origin);
    // The saved row and column are absolute, so origin mode does not shift them; if the page has
    // shrunk since, MoveTo clamps them.
    MoveTo(session, saved.row, saved.column);
}

void SelectRendition(Session& session, int value) {
    VtState& state = VtStateOf(session);
    // 0 clears the colour and the renditions but keeps protection. Bit 7 means switching off: 129
    // clears flag 1, while 1 sets it.
    if (value == 0) {
        state.rendition &= rendition::kProtected;
        state.colour = 0;
    } else if ((value & 128) != 0) {
        state.rendition &= static_cast<Byte>(~(value & 127));
    } else {
        state.rendition |= static_cast<Byte>(value);
    }
}

void SetColour(Session& session, int index, bool background) {
    VtState& state = VtStateOf(session);
    // The foreground takes the low four bits and the background the high four. Background 1 looks
    // up 4, so a colour of 0x07 becomes 0x47.
    const Byte colour = kAnsiColours[std::clamp(index, 0, 7)];
    state.colour = background ? static_cast<Byte>((state.colour & 0x0F) | colour << 4)
                              : static_cast<Byte>((state.colour & 0xF0) | colour);
}

void SetLineAttribute(Session& session, VtLine line) {
    // Double lines and left and right margins exclude each other; RunMode keeps the same rule from
    // its side by making the lines single when the margins come on.
    if (Has(VtStateOf(session), mode::kLeftRightMargins)) return;
    LineAttribute(session, Vt(session).cursorRow) = line;
    VtMarkDirty(session, Vt(session).cursorRow);
}

void LineEdit(Session& session, VtCode code, int count) {
    if (!VtCursorInMargins(session)) return;
    const ScbVt& vt = Vt(session);
    switch (code) {
        case InsertLines: VtInsertLines(session, vt.cursorRow, true, count); break;
        case DeleteLines: VtDeleteLines(session, vt.cursorRow, true, count); break;
        case InsertChars: VtInsertChars(session, vt.cursorRow, vt.cursorColumn, true, count); break;
        case DeleteChars: VtDeleteChars(session, vt.cursorRow, vt.cursorColumn, true, count); break;
        // Inserting or deleting columns repeats the edit at the cursor column in every row of the
        // region.
        default: {
            const VtState& state = VtStateOf(session);
            for (int row = state.top; row <= state.bottom; ++row) {
                if (code == InsertColumns) {
                    VtInsertChars(session, row, vt.cursorColumn, true, count);
                } else {
                    VtDeleteChars(session, row, vt.cursorColumn, true, count);
                }
            }
        }
    }
}

void Erase(Session& session, int position, int count, bool all) {
    if (all) {
        VtBlankCells(session, position, count);
    } else {
        VtSelectiveBlank(session, position, count);
    }
}

// Blanks cells in place without shifting the rest, up to the last column: at 80 columns a count of
// 5 from column 78 clears 78 and 79.
void EraseCharacters(Session& session, int count) {
    const ScbVt& vt = Vt(session);
    const Range range = RowRange(session, vt.cursorRow, vt.cursorColumn,
                                 std::min(vt.cursorColumn + count, Columns(session)) - 1);
    VtBlankCells(session, range.first, range.count);
    VtMarkDirty(session, vt.cursorRow);
}

// A line is erased to the end of its row in the buffer, not of the screen, so no old text stays
// beyond the last visible column. The cursor's own cell is erased in either direction.
void EraseInLine(Session& session, VtCode code, bool all) {
    const ScbVt& vt = Vt(session);
    const int row = vt.cursorRow;
    const int column = vt.cursorColumn;
    const Range range = code == EraseLineToEnd     ? RowRange(session, row, column, kVtRowLength - 1)
                        : code == EraseLineToStart ? RowRange(session, row, 0, column)
                                                   : RowRange(session, row, 0, kVtRowLength - 1);
    Erase(session, range.first, range.count, all);
    VtMarkDirty(session, row);
}

// Erases the cursor row in part and the rows above or below it whole, or the entire page. The rows
// touched become single lines, the cursor row included even when part of it stays.
void EraseInPage(Session& session, VtCode code, bool all) {
    const ScbVt& vt = Vt(session);
    const int row = vt.cursorRow;
    const int last = LastLine(session);
    int first = 0;
    int end = last;
    if (code == ErasePageToEnd) {
        first = row;
        const Range rest = RowRange(session, row, vt.cursorColumn, kVtRowLength - 1);
        Erase(session, rest.first, rest.count, all);
        if (row < last) Erase(session, Position(session, row + 1, 0), (last - row) * kVtRowLength, all);
    } else if (code == ErasePageToStart) {
        end = row;
        Erase(session, Position(session, 0, 0), row * kVtRowLength, all);
        const Range start = RowRange(session, row, 0, vt.cursorColumn);
        Erase(session, start.first, start.count, all);
    } else {
        Erase(session, Position(session, 0, 0), (last + 1) * kVtRowLength, all);
    }
    for (int line = first; line <= end; ++line) LineAttribute(session, line) = VtLine::Single;
    MarkAll(session);
    // A partial erase leaves the cursor in place, and so does a full one on a VT52.
    if (code == ErasePage && session.block().vt.terminalType != VtTerminalType::Vt52) MoveTo(session, 0, 0);
}

// Margins count from 1 and are stored from 0: 5 and 20 give rows 4 to 19. A top out of range
// counts as 1, and a bottom not below the top as the last line, so 10 and 5 on 24 lines give rows
// 9 to 23. The region thus has at least two rows.
void SetScrollMargins(Session& session, const VtParams& params) {
    VtState& state = VtStateOf(session);
    const int lines = state.linesPerPage;
    const int top = params[0] < 1 || params[0] >= lines ? 1 : params[0];
    int bottom = std::min(params[1], lines);
    if (bottom <= top) bottom = lines;
    state.top = top - 1;
    state.bottom = bottom - 1;
    const bool origin = Has(state, mode::kOrigin);
    MoveTo(session, origin ? state.top : 0, origin ? VtLeftMargin(session) : 0);
}

void SaveCursorOrSetMargins(Session& session, const VtParams& params) {
    VtState& state = VtStateOf(session);
    // The same command saves the cursor on an ANSI terminal and sets the side margins on the
    // others. This save takes the position alone and does not mark the record valid;
    // RestoreCursorPosition reads it back.
    if (session.block().vt.terminalType == VtTerminalType::Ansi) {
        state.saved.row = Vt(session).cursorRow;
        state.saved.column = Vt(session).cursorColumn;
        return;
    }
    if (!Has(state, mode::kLeftRightMargins)) return;
    const int columns = Columns(session);
    const int left = params[0] < 1 || params[0] >= columns ? 1 : params[0];
    // A right margin that is not beyond the left one becomes the last column: at 80 columns 10 and
    // 70 are stored as 9 and 69, but 30 and 20 as 29 and 79.
    const int right = params[1] < 2 || params[1] <= left ? columns : std::min(params[1], columns);
    state.left = left - 1;
    state.right = right - 1;
    state.smoothScroll = false;
    MoveTo(session, 0, 0);
}

// 132 gives 132 columns and any other value 80. Unlike SwitchColumnMode it keeps the margins as
// far as they fit and does not blank the buffer itself.
void SetColumns(Session& session, int value) {
    const int columns = value == 132 ? 132 : 80;
    const bool changed = columns != session.columns();
    VtResizeScreen(session, session.rows(), columns);
    VtState& state = VtStateOf(session);
    SetBit(state, mode::kPendingWrap, false);
    // The right margin is cut first and the left one then measured against it, so left cannot end
    // up beyond right.
    state.right = std::min(state.right, Columns(session) - 1);
    state.left = std::min(state.left, state.right);
    MoveTo(session, Vt(session).cursorRow, Vt(session).cursorColumn);
    if (changed) MarkAll(session);
}

// 80 or 132 columns: margins back to the page, and the screen really cleared.
void SwitchColumnMode(Session& session, bool wide) {
    VtResizeScreen(session, session.rows(), wide ? 132 : 80);
    VtState& state = VtStateOf(session);
    VtResetMargins(session);
    SetBit(state, mode::kLeftRightMargins | mode::kColumnsChanged, false);
    // This clears the whole buffer with all its pages, not just the page on display.
    VtBlankCells(session, 0, state.bufferSize());
    state.lineAttributes.fill(VtLine::Single);
    MoveTo(session, 0, 0);
    MarkAll(session);
}

void SetLinesPerPage(Session& session, int lines) {
    VtState& state = VtStateOf(session);
    static constexpr int kAllowed[] = {24, 25, 36, 48, 72, 144};
    // A number of lines that is not listed, or is larger than the buffer, leaves everything as it
    // was.
    if (std::find(std::begin(kAllowed), std::end(kAllowed), lines) == std::end(kAllowed)) return;
    if (lines > state.bufferLines) return;
    state.linesPerPage = lines;
    // A buffer of 144 lines holds 6 pages of 24 or 4 of 36.
    state.pages = state.bufferLines / lines;
    // A scroll region that fits the new page is kept; otherwise the margin that does not fit goes
    // back to the edge of the page.
    if (state.top >= lines - 1) state.top = 0;
    if (state.bottom > lines - 1) state.bottom = lines - 1;
    // The screen never shows more than one page.
    if (session.rows() > lines) VtResizeScreen(session, lines, session.columns());
    VtClampGeometry(session);
    // The page offsets depend on linesPerPage, so they are computed anew, and a cursor page that
    // no longer exists is clamped.
    SetPage(session, Vt(session).cursorPage, false);
}

void SetLinesPerScreen(Session& session, int lines) {
    static constexpr int kAllowed[] = {24, 25, 36, 48, 72};
    // Rounds up to the next allowed number: 30 gives 36, and more than 72 gives kMaxVtLines.
    const int* rounded = std::lower_bound(std::begin(kAllowed), std::end(kAllowed), lines);
    VtResizeScreen(session, rounded == std::end(kAllowed) ? kMaxVtLines : *rounded, session.columns());
}

// Fills what the window can show: the rows from the view base on, cut to the visible columns and
// to the end of the buffer. The colour and rendition planes stay as they are.
void FillWithE(Session& session) {
    const int base = VtViewBase(session);
    const std::span<Byte> plane = session.planes().characters;
    const int end = std::min({base + Rows(session) * kVtRowLength, VtStateOf(session).bufferSize(),
                              static_cast<int>(plane.size())});
    for (int at = std::max(base, 0); at < end; ++at) {
        if (at % kVtRowLength < Columns(session)) plane[at] = 'E';
    }
    for (int row = 0; row < Rows(session); ++row)
        LineAttribute(session, VtStateOf(session).viewTop + row) = VtLine::Single;
    MarkAll(session);
}

// 0 puts out all four, 1 to 4 light one more and leave the others; other values change nothing.
void SetLeds(Session& session, int value) {
    std::array<bool, 4>& leds = VtStateOf(session).leds;
    if (value == 0) leds.fill(false);
    if (value >= 1 && value <= 4) leds[value - 1] = true;
}

void SetKeyboardAction(Session& session, bool locked) {
    SetBit(VtStateOf(session), mode::kKeyboardLocked, locked);
    session.screen().keyboardLock = locked ? KeyboardLock::Wait : KeyboardLock::Free;
    SetStatusIndicator(session, StatusIndicator::KeyboardLock);
}

void SetInsert(Session& session, bool on) {
    SetBit(VtStateOf(session), mode::kInsert, on);
    session.screen().insertMode = on;
    SetStatusIndicator(session, StatusIndicator::Insert);
}

void Reset(Session& session, int replyNumber) {
    VtReset(session, replyNumber);
    // The default size is read after the reset, so the screen gets the size that VtReset leaves in
    // the state.
    VtState& state = VtStateOf(session);
    VtResizeScreen(session, state.defaultLines, state.defaultColumns);
    MarkAll(session);
}

void SwitchAutoPrint(Session& session, bool on) {
    VtState& state = VtStateOf(session);
    // Auto print cannot be switched while the printer controller is on, so the printer is not
    // switched off under it.
    if (Has(state, mode::kPrinterController)) return;
    SetBit(state, mode::kAutoPrint, on);
    VtSwitchPrinter(session, on);
}

void SwitchPrinterController(Session& session, bool on) {
    VtState& state = VtStateOf(session);
    // Auto print ends in either case, so the two print modes are not on together.
    SetBit(state, mode::kAutoPrint, false);
    SetBit(state, mode::kPrinterController, on);
    VtSwitchPrinter(session, on);
}

// Modes that only switch a bit of the mode word.
std::uint32_t ModeBit(VtCode code) {
    // 0 means that the code is no plain mode; RunMode then looks for one with an effect of its
    // own.
    switch (code) {
        case NewLine: return mode::kNewLine;
        case OriginMode: return mode::kOrigin;
        case AutoRepeat: return mode::kAutoRepeat;
        case PrintFormFeed: return mode::kPrintFormFeed;
        case PrintExtent: return mode::kPrintExtent;
        case CursorVisible: return mode::kCursorVisible;
        case DisplayControls: return mode::kDisplayControls;
        case EditingMode: return mode::kEditing;
        case KeyboardUsage: return mode::kKeyboardUsage;
        case KeyPosition: return mode::kKeyPosition;
        case Mode98: return mode::kMode98;
        case HorizontalCoupling: return mode::kHorizontalCoupling;
        case VerticalCoupling: return mode::kVerticalCoupling;
        case PageCoupling: return mode::kPageCoupling;
        case ActiveStatusDisplay: return mode::kActiveStatusDisplay;
        default: return 0;
    }
}

bool RunMode(Session& session, VtCode code, int value) {
    VtState& state = VtStateOf(session);
    const bool on = value != 0;
    if (const std::uint32_t bit = ModeBit(code)) {
        SetBit(state, bit, on);
        return true;
    }
    switch (code) {
        case KeyboardAction: SetKeyboardAction(session, on); break;
        case Insert: SetInsert(session, on); break;
        // The sense is reversed: switching this mode on ends local echo.
        case SendReceive: Vt(session).localEcho = !on; break;
        case CursorKeys: state.cursorKeyApplication = on; break;
        case ColumnMode: SwitchColumnMode(session, on); break;
        case SmoothScroll: state.smoothScroll = on; break;
        case ReverseScreen:
            SetBit(state, mode::kReverseScreen, on);
            MarkAll(session);
            break;
        case AutoWrap: state.autoWrap = on; break;
        case KeypadMode: state.keypadApplication = on; break;
        case NationalMode: VtSetNationalMode(session, on); break;
        case Vt52Graphics:
            // On a VT52 the graphics mode designates G0 and shifts it in; leaving the mode
            // designates 'B' again. Other terminal types accept the command without effect.
            if (session.block().vt.terminalType == VtTerminalType::Vt52) {
                state.gl = 0;
                state.g[0] = on ? kSpecialGraphics : 'B';
            }
            break;
        case LeftRightMargins:
            // state.left and state.right are not touched. VtLeftMargin and VtRightMargin ignore
            // them while the bit is off, so the values still held count again when it comes on.
            SetBit(state, mode::kLeftRightMargins, on);
            if (on) std::fill_n(state.lineAttributes.begin(), state.bufferLines, VtLine::Single);
            MarkAll(session);
            break;
        case BackarrowKey: state.backarrowSendsDelete = !on; break;
        default: return false;
    }
    return true;
}

bool RunMovement(Session& session, VtCode code, const VtParams& params) {
    ScbVt& vt = Vt(session);
    const VtState& state = VtStateOf(session);
    // 0 counts as 1 here; commands that give 0 a meaning of its own read params[0] instead.
    const int count = std::max(params[0], 1);
    // Moving a line at a time further than twice the page changes nothing more.
    const int lines = std::min(count, 2 * kMaxVtLines);
    switch (code) {
        case CursorUp: UpRows(session, count); break;
        case CursorDown: DownRows(session, count); break;
        case CursorForward: MoveTo(session, vt.cursorRow, vt.cursorColumn + count); break;
        case CursorBack: MoveTo(session, vt.cursorRow, vt.cursorColumn - count); break;
        case CursorPosition: PlaceCursor(session, params); break;
        case Index: LineFeedStep(session); break;
        case ReverseIndex: ReverseLineFeed(session); break;
        case NextLine: NewLineStep(session); break;
        case Vt52Home: MoveTo(session, 0, 0); break;
        // The wrapping moves go round within the visible rows and columns; they do not scroll and
        // pay no heed to margins.
        case UpWrapping:
            MoveTo(session, vt.cursorRow == 0 ? Rows(session) - 1 : vt.cursorRow - 1, vt.cursorColumn);
            break;
        case DownWrapping:
            MoveTo(session, vt.cursorRow >= Rows(session) - 1 ? 0 : vt.cursorRow + 1, vt.cursorColumn);
            break;
        case LeftWrapping:
            MoveTo(session, vt.cursorRow, vt.cursorColumn == 0 ? Columns(session) - 1 : vt.cursorColumn - 1);
            break;
        case RightWrapping:
            MoveTo(session, vt.cursorRow, vt.cursorColumn >= Columns(session) - 1 ? 0 : vt.cursorColumn + 1);
            break;
        case BackForwardIndex: BackOrForwardIndex(session, params[0] != 0); break;
        case PanDown: Pan(session, count); break;
        case PanUp: Pan(session, -count); break;
        case CursorNextLine:
            for (int i = 0; i < lines; ++i) NewLineStep(session);
            break;
        case CursorPrecedingLine:
            for (int i = 0; i < lines; ++i) ReverseLineFeed(session);
            break;
        case CursorColumn:
            // A column out of range is ignored, whereas CursorPosition clamps it. LinePosition
            // follows the same rule for rows.
            if (params[0] >= 1 && params[0] <= Columns(session)) MoveTo(session, vt.cursorRow, params[0] - 1);
            break;
        case TabForward: Tab(session, std::min(count, kVtTabColumns)); break;
        case TabBackward: BackTab(session, std::min(count, kVtTabColumns)); break;
        case LinePosition:
            if (params[0] >= 1 && params[0] <= Rows(session)) MoveTo(session, params[0] - 1, vt.cursorColumn);
            break;
        case NextPage:
        // SetPage clamps the sum, so moving past the last page ends on it. NextPage also homes the
        // cursor, while PageForward keeps its row and column.
        case PageForward:
            SetPage(session, vt.cursorPage + std::min(count, state.pages), code == NextPage);
            break;
        case PrecedingPage:
        case PageBackward:
            SetPage(session, vt.cursorPage - std::min(count, state.pages), code == PrecedingPage);
            break;
        case PagePosition:
            // Unlike the relative moves, a page number beyond the last page is ignored, and with a
            // single page the command does nothing.
            if (state.pages >= 2 && count <= state.pages) SetPage(session, count - 1, false);
            break;
        case RestoreCursorPosition: MoveTo(session, state.saved.row, state.saved.column); break;
        default: return false;
    }
    return true;
}

bool RunEditing(Session& session, VtCode code, const VtParams& params) {
    VtState& state = VtStateOf(session);
    const int count = std::max(params[0], 1);
    switch (code) {
        case SaveCursor: SaveCursorState(session); break;
        case RestoreCursor: RestoreCursorState(session); break;
        // Columns beyond the table share its last entry, so the index stays within it.
        case SetTab: state.tabs[std::min(Vt(session).cursorColumn, kVtTabColumns - 1)] = true; break;
        case ClearTab: state.tabs[std::min(Vt(session).cursorColumn, kVtTabColumns - 1)] = false; break;
        case ClearAllTabs: state.tabs.fill(false); break;
        case TabEvery8:
            // Stops stand at 8, 16 and so on to 128, so the table must have more than 128 entries.
            state.tabs.fill(false);
            for (int column = kTabInterval; column <= 128; column += kTabInterval) state.tabs[column] = true;
            break;
        case Rendition: SelectRendition(session, params[0]); break;
        case Foreground: SetColour(session, params[0], false); break;
        case Background: SetColour(session, params[0], true); break;
        case DoubleHeight:
            SetLineAttribute(session, params[0] != 0 ? VtLine::DoubleHeightTop : VtLine::DoubleHeightBottom);
            break;
        case DoubleWidth:
            SetLineAttribute(session, params[0] != 0 ? VtLine::DoubleWidth : VtLine::Single);
            break;
        case Protection:
            // Protection is a bit of the rendition, so it applies to the characters written from
            // now on. Any value other than 1 ends it.
            state.rendition = params[0] == 1 ? state.rendition | rendition::kProtected
                                             : state.rendition & static_cast<Byte>(~rendition::kProtected);
            break;
        case InsertLines:
        case DeleteLines:
        case InsertChars:
        case DeleteChars:
        case InsertColumns:
        case DeleteColumns: LineEdit(session, code, count); break;
        case EraseChars: EraseCharacters(session, count); break;
        case EraseLineToEnd:
        case EraseLineToStart:
        case EraseLine: EraseInLine(session, code, params[0] != 0); break;
        case ErasePageToEnd:
        case ErasePageToStart:
        case ErasePage: EraseInPage(session, code, params[0] != 0); break;
        case ScrollMargins: SetScrollMargins(session, params); break;
        case SaveCursorOrMargins: SaveCursorOrSetMargins(session, params); break;
        case ColumnsPerPage: SetColumns(session, params[0]); break;
        case LinesPerPage: SetLinesPerPage(session, params[0]); break;
        case LinesPerScreen: SetLinesPerScreen(session, params[0]); break;
        case ScreenAlignment: FillWithE(session); break;
        case LoadLeds: SetLeds(session, params[0]); break;
        case AttributeExtent: SetBit(state, mode::kRectangleExtent, params[0] == 0); break;
        default: return false;
    }
    return true;
}

bool RunCharacterSets(Session& session, VtCode code, const VtParams& params) {
    VtState& state = VtStateOf(session);
    // Shifts store just the index of one of the four sets; the set is looked up for each
    // character, so a change in state.g takes effect without a new shift.
    switch (code) {
        case ShiftIn: state.gl = 0; break;
        case ShiftOut: state.gl = 1; break;
        case LockShift1Right: state.gr = 1; break;
        case LockShift2Right: state.gr = 2; break;
        case LockShift3Right: state.gr = 3; break;
        case LockShift2: state.gl = 2; break;
        case LockShift3: state.gl = 3; break;
        // Stored as one more than the index of the set, as 0 means no shift; WriteCharacter turns
        // 3 into g[2] and 4 into g[3].
        case SingleShift2: state.singleShift = 3; break;
        case SingleShift3: state.singleShift = 4; break;
        case Designate: VtDesignate(session, params); break;
        case AssignSupplemental:
            state.preferredActive = params[0] == 'A' ? kLatin1Supplemental : kDecSupplemental;
            break;
        case OperatingLevel: VtSetOperatingLevel(session, params[0]); break;
        default: return false;
    }
    return true;
}

bool RunReport(Session& session, VtCode code, const VtParams& params) {
    switch (code) {
        case Answerback: VtSendAnswerback(session); break;
        case PrimaryAttributes:
        case SecondaryAttributes:
        case TertiaryAttributes: VtReportAttributes(session, code); break;
        case RectangleChecksum: VtReportChecksum(session, params); break;
        case TerminalState:
        case ColorTable:
        case CursorInformation:
        case TabStops: VtReportPresentation(session, code); break;
        case SupplementalSet: VtReportSupplemental(session); break;
        case AnsiModeReport:
        case DecModeReport: VtReportMode(session, code, params); break;
        case TerminalParameters: VtReportParameters(session, params[0]); break;
        case DisplayedExtent: VtReportExtent(session); break;
        case StatusString: VtReportSetting(session, params); break;
        default:
            // The status requests are told by their range of numbers, so this test depends on the
            // numeric order of VtCode.
            if (ToInt(code) >= ToInt(OperatingStatus) && ToInt(code) <= ToInt(MultipleSessions)) {
                VtReportStatus(session, code, params);
                break;
            }
            return false;
    }
    return true;
}

// The commands that this terminal recognises and leaves without effect.
bool DoesNothing(int code) {
    static constexpr int kNothing[] = {613, 614, 634, 696, 697, 714, 715, 716, 717, 718, 719,
                                       734, 737, 738, 754, 801, 802, 811, 815, 830, 831, 832,
                                       840, 841, 842, 843, 844, 845, 901, 903, 904};
    // Returning true keeps such codes from being traced as unknown.
    if (code >= ToInt(FirstTest) && code <= ToInt(LastTest)) return true;
    return std::find(std::begin(kNothing), std::end(kNothing), code) != std::end(kNothing);
}

// A definition string of user-defined keys: its start, one key, or its end (nothing to do).
void DefineUserKeys(Session& session, const VtParams& params, ByteView text) {
    // Matches the events of VtParser: beginKeys puts 0 or 1 in slot 0, keyItem -1 and a key index,
    // finishString -1 twice. Slot 4 says whether the text of the key was well formed.
    if (params[0] == 0 || params[0] == 1) {
        UdkBegin(session, params[0] == 0, params[1] == 0);
    } else if (params[0] == -1 && params[1] != -1) {
        UdkStore(session, params[1], text, params[4] == 1);
    }
}

bool RunRectangle(Session& session, VtCode code, const VtParams& params) {
    switch (code) {
        case CopyRectangle: VtCopyRect(session, params); break;
        case EraseRectangle: VtEraseRect(session, params, false); break;
        case SelectiveEraseRectangle: VtEraseRect(session, params, true); break;
        case FillRectangle: VtFillRect(session, params); break;
        case ChangeAttributes: VtChangeRectAttrs(session, params); break;
        case ReverseAttributes: VtReverseRectAttrs(session, params); break;
        default: return false;
    }
    return true;
}

// Commands with a route of their own are tried first. The rest goes to the families in turn, and
// the chain stops at the first that knows the code; one that none knows is only traced.
void RunFunction(Session& session, int code, const VtParams& params, ByteView text) {
    const auto function = static_cast<VtCode>(code);
    switch (function) {
        case UserDefinedKeys: return DefineUserKeys(session, params, text);
        case Bell: PlayBeep(); return;
        case SoftReset:
            VtSoftReset(session);
            VtResizeScreen(session, VtStateOf(session).defaultLines, VtStateOf(session).defaultColumns);
            MarkAll(session);
            return;
        case HardReset: return Reset(session, -1);
        case SecureReset: return Reset(session, params[0]);
        case PrintLine:
        case PrintScreen:
        case PrintDisplay:
        case PrintAllPages: return VtPrintScreen(session, function);
        case AutoPrint: return SwitchAutoPrint(session, params[0] != 0);
        case PrinterController: return SwitchPrinterController(session, params[0] != 0);
        default: break;
    }
    if (RunMode(session, function, params[0]) || RunMovement(session, function, params) ||
        RunEditing(session, function, params) || RunRectangle(session, function, params) ||
        RunCharacterSets(session, function, params) || RunReport(session, function, params) ||
        DoesNothing(code)) {
        return;
    }
    tprintf("Unknown ANSI Cmd. %i\r\n", code);
}

// Names a code for the trace. Codes above 256 have their names among the UI strings at 6000 plus
// the code, so 600 is looked up as 6600. ESC is tested before the other controls, which it would
// otherwise fall among.
std::string CommandName(int code) {
    if (code == 256) return "???";
    if (code > 256) return GetUiString(static_cast<UiStringId>(6000 + code));
    if (code == kEsc) return "esc";
    if (code < 32) return "ctrl";
    return std::string(1, static_cast<char>(code));
}

void Trace(Session& session, int code, const VtParams& params) {
    if (!IsTracing()) return;
    tprintf("VT Parser: %s (%i), CurPos %i, Args[0..2] %i %i %i\r\n", CommandName(code).c_str(), code,
            session.screen().cursor, params[0], params[1], params[2]);
}

}  // namespace

// Takes one parsed code, starting the VT session if needed, and brings the cursor into view after
// carrying it out. Characters and controls make no use of params and text.
void VtExecute(Session& session, int code, const VtParams& params, ByteView text) {
    VtState& state = VtStateOf(session);
    if (!state.started) VtStartSession(session);
    Trace(session, code, params);
    // While the printer controller is on, codes go to the print job and not to the screen. The
    // command that switches it must still get through, or it could not end the mode.
    if (Has(state, mode::kPrinterController) && code != ToInt(PrinterController)) {
        WriteRawPrintJob(session, Bytes{static_cast<Byte>(code)});
        return;
    }
    // In the mode that displays controls, CR or LF is shown as a character and not carried out.
    // Codes 128 to 159 are shown whatever the mode.
    const bool displayedControl =
        (code >= 0 && code < 32 && Has(state, mode::kDisplayControls)) || (code >= 128 && code < 160);
    if (displayedControl) {
        WriteCharacter(session, code, true);
    } else if (code == ToInt(ParserError)) {
        tprintf("VT Parser Error. Rc %i\r\n", params[0]);
    } else if (code >= ToInt(Answerback) && code <= ToInt(AssignSupplemental)) {
        RunFunction(session, code, params, text);
    } else if ((code >= kBel && code <= kSi)) {
        RunControl(session, code);
    } else if ((code >= 32 && code <= 255) || code == kEsc) {
        WriteCharacter(session, code, false);
    } else {
        tprintf("Unknown ANSI Cmd. %i\r\n", code);
    }
    VtScrollToCursor(session);
    // Without true display the marks stay for a later paint.
    if (!state.trueDisplay) return;
    // What the command changed is drawn now. Within a read the caret and the cursor's indicator, hidden
    // and not seen meanwhile, follow once when the read is done.
    if (!ConnectionOf(session).inReceive) {
        VtRefreshScreen(session);
    } else if (session.block().paint.repaintPending) {
        RepaintScreen(session);
    }
}

// Writes a run of characters with less work for each than VtExecute. The direct way does no
// sorting, so the run may hold only codes that VtExecute would write as plain characters: a CR
// would be stored in a cell.
void VtExecuteText(Session& session, ByteView characters, const VtParams& params) {
    const VtState& state = VtStateOf(session);
    // Where a character is more than a write of itself, it takes the way of every command.
    if (!state.started || state.trueDisplay || IsTracing() || Has(state, mode::kPrinterController)) {
        for (const Byte character : characters) VtExecute(session, character, params);
        return;
    }
    for (const Byte character : characters) WriteCharacter(session, character, false);
    // A write moves the view only through the line feed of a pending wrap, which keeps the cursor in view
    // itself; once for the run is as good as once for each character.
    VtScrollToCursor(session);
}

int VtViewBase(Session& session) {
    const VtState& state = VtStateOf(session);
    // The base counts cells: page 1 of 24 lines, with rows of 132, starts at 1 x 24 x 132 = 3168,
    // and viewOffset adds the lines panned.
    const int base = state.displayedPage * state.linesPerPage * kVtRowLength + state.viewOffset;
    // The displayed rows never reach beyond the buffer.
    return std::clamp(base, 0, std::max(state.bufferSize() - Rows(session) * kVtRowLength, 0));
}

int VtLeftMargin(Session& session) {
    const VtState& state = VtStateOf(session);
    return Has(state, mode::kLeftRightMargins) ? state.left : 0;
}

// Without the margin mode the last column of the screen is the margin, so it follows a change of
// width by itself.
int VtRightMargin(Session& session) {
    const VtState& state = VtStateOf(session);
    return Has(state, mode::kLeftRightMargins) ? state.right : Columns(session) - 1;
}

// The margins belong to the region, so a cursor standing on one is inside.
bool VtCursorInMargins(Session& session) {
    const VtState& state = VtStateOf(session);
    const ScbVt& vt = Vt(session);
    return vt.cursorRow >= state.top && vt.cursorRow <= state.bottom &&
           vt.cursorColumn >= VtLeftMargin(session) && vt.cursorColumn <= VtRightMargin(session);
}

// The address counts from the start of the page by the row length of the buffer, not by the
// visible columns: with rows of 132, row 2 and column 5 give 269. Code that changes the cursor
// fields directly has to call this afterwards.
void VtSyncCursorAddress(Session& session) {
    session.screen().cursor = Vt(session).cursorRow * kVtRowLength + Vt(session).cursorColumn;
}

// Goes to the corner of the page even in origin mode, then places the caret.
void VtHomeCursor(Session& session) {
    MoveTo(session, 0, 0);
    SetSessionCaret(session);
}

}  // namespace vantro
