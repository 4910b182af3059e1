/*
 * Writes clipboard content into the input fields in several layouts, or types it through
 * TypeCharacter. The paste functions share one contract: an empty PasteStop means that all was
 * used, and a value is the place to go on from, a text offset or, for a private block, a row. A
 * caller continues by passing that value back as "from", or by passing the remaining text where
 * there is no such parameter. Outside the typing paths, text is translated to EBCDIC and reaches
 * the planes through StorePasted, which leaves refused positions unchanged.
 */
#include "engine/host/paste.h"

#include <vector>

#include "engine/frontend.h"
#include "engine/host/keys.h"
#include "engine/screen/changes.h"
#include "engine/screen/ebcdic.h"
#include "engine/screen/fields.h"
#include "engine/translation.h"

namespace vantro {
namespace {

constexpr char kBlank = ' ';

int StartPosition(const Session& session, const PasteTarget& target) {
    // A negative target position stands for the cursor.
    return target.position < 0 ? session.screen().cursor : target.position;
}

bool IsInputPosition(const Session& session, int position) {
    // Both tests are needed, because an attribute's own position takes up a cell but cannot hold a
    // character.
    return !IsAttributePosition(session, position) && FindInputFieldAt(session, position) != nullptr;
}

// A pasted null would vanish from what is sent, so it is stored as a blank.
void StorePasted(Session& session, Byte character, int position, bool ala) {
    if (character == 0 && !ala) character = ebcdic::kBlank;
    if (PutInputChar(session, character, position) != FieldResult::Done) return;
    // The mark goes on only after the character was accepted, so a refused position does not get
    // one.
    if (ala && session.is3270()) session.planes().fieldAttributes[position] |= attr::kAlaMark;
    MarkChanged(session, position);
}

bool HasAttributeIn(const Session& session, int first, int count) {
    for (int at = first; at < first + count; ++at) {
        if (IsAttributePosition(session, at)) return true;
    }
    return false;
}

struct Line {
    // Counted from the start of the whole text, not from the place where splitting began, so that
    // it can be returned as a PasteStop.
    std::size_t offset;
    std::string_view text;
};

// Cut at CR, LF or CR LF; a text ending in a line end has no empty line after it.
std::vector<Line> SplitLines(std::string_view text, std::size_t from) {
    std::vector<Line> lines;
    std::size_t start = from;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back({start, text.substr(start, end - start)});
        // Steps over the LF of a CR LF so that the pair ends one line: "AB\r\nCD" gives lines at
        // offsets 0 and 4. Two line ends in a row give an empty line, which callers need to keep
        // the rows in step.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return lines;
}

char SeparatorCharacter(PasteSeparator separator) {
    switch (separator) {
        case PasteSeparator::Comma: return ',';
        case PasteSeparator::CarriageReturn: return '\r';
        case PasteSeparator::Tab: break;
    }
    return '\t';
}

void EraseRestOfField(Session& session, int position) {
    FieldInfo field;
    if (!IsInputPosition(session, position) || !GetFieldInfoAt(session, position, &field)) return;
    // The count runs from the position to the end of the field: a field of 10 starting at 100,
    // with the position at 104, loses 6 characters. After a value that filled its field exactly,
    // the position is on no input cell and the test above returns.
    DeleteInField(session, position, field.first + field.length - position, true, true);
}

// Position by position, wrapping round the screen once at most; a field attribute jumps to the next field.
PasteStop StreamIntoPositions(Session& session, std::string_view text, int position) {
    const int size = session.screenSize();
    int travelled = 0;
    for (std::size_t offset = 0; offset < text.size(); ++offset) {
        const Byte character = static_cast<Byte>(text[offset]);
        // Control characters, line ends included, are dropped and use up no position.
        if (character < 32) continue;
        while (!IsInputPosition(session, position)) {
            int next = position;
            if (!NextInputField(session, position, &next)) return offset;
            // Counts the cells jumped over, also across the end of the screen: with 1920 cells,
            // going from 1900 to 20 adds 40. A jump that comes back to the same position counts as
            // a full round and so ends the paste.
            travelled += next > position ? next - position : size - position + next;
            position = next;
            if (travelled >= size) return offset;
        }
        StorePasted(session, AsciiToEbcdic(session, character), position, false);
        position = (position + 1) % size;
        // After one full round the next character would overwrite the start of the paste. It is a
        // stop only if text is left.
        if (++travelled >= size && offset + 1 < text.size()) return offset + 1;
    }
    return std::nullopt;
}

// Fields cut by the separator. Text that finds no input position stops the paste there.
PasteStop StreamIntoFields(Session& session, std::string_view text, int position, PasteSeparator separator) {
    const char cut = SeparatorCharacter(separator);
    const int size = session.screenSize();
    for (std::size_t offset = 0; offset < text.size(); ++offset) {
        const char character = text[offset];
        // Tested before the control characters are skipped, because tab and carriage return are
        // themselves below 32.
        if (character == cut) {
            // Clears what the field held beyond the new value, so 67 pasted over 12345 does not
            // leave 67345. An empty value clears its whole field: with commas, "A,,B" blanks the
            // second field.
            EraseRestOfField(session, position);
            int next = position;
            // With no field left, a separator at the very end of the text is not a stop, since
            // nothing remains to be placed.
            if (!NextInputField(session, position, &next) && offset + 1 < text.size()) return offset + 1;
            position = next;
            continue;
        }
        if (static_cast<Byte>(character) < 32) continue;
        if (!IsInputPosition(session, position)) return offset;
        StorePasted(session, AsciiToEbcdic(session, static_cast<Byte>(character)), position, false);
        position = (position + 1) % size;
    }
    EraseRestOfField(session, position);
    return std::nullopt;
}

bool RowFits(const Session& session, int rowStart, int width) {
    // Checks only the first cell for input but the whole width for attributes. The other cells are
    // tested one by one when they are stored.
    return IsInputPosition(session, rowStart) && !HasAttributeIn(session, rowStart, width);
}

// Whether the row holds text beyond the cells that fit before the screen's right edge.
bool CutAtEdge(const PrivateBlock& block, std::size_t row, int width) {
    for (int cell = width; cell < block.columns; ++cell) {
        const std::uint16_t value = block.cells[row * block.columns + cell];
        // Nulls and blanks may fall off the edge, so a block with an empty right margin still
        // fits.
        if (value != 0 && value != ebcdic::kBlank) return true;
    }
    return false;
}

}  // namespace

bool FitsAsBlock(const Session& session, const PrivateBlock& block, int position) {
    const int columns = session.columns();
    if (columns <= 0 || position < 0) return false;
    // Only the part up to the right edge is tested on the screen: a block 30 wide at column 60 of
    // 80 has a width of 20, and CutAtEdge looks at the other 10 cells.
    const int width = std::min(block.columns, columns - position % columns);
    for (int row = 0; row < block.rows; ++row) {
        const int screenRow = position / columns + row;
        if (screenRow >= session.rows() ||
            !RowFits(session, screenRow * columns + position % columns, width) ||
            CutAtEdge(block, static_cast<std::size_t>(row), width))
            return false;
    }
    return true;
}

PasteStop PastePrivateBlock(Session& session, const PrivateBlock& block, PasteTarget target,
                            std::size_t from) {
    const int columns = session.columns();
    const int start = StartPosition(session, target);
    if (columns <= 0 || start < 0) return from;
    const int column = start % columns;
    const int firstRow = start / columns;
    for (std::size_t row = from; row < static_cast<std::size_t>(block.rows); ++row) {
        // A continued paste starts again at the target's own row: with from at 3 and the target on
        // row 10, block row 3 lands on screen row 10.
        const int screenRow = firstRow + static_cast<int>(row - from);
        if (screenRow >= session.rows()) return row;
        const int rowStart = screenRow * columns + column;
        const int width = std::min(block.columns, columns - column);
        // Text that the screen's edge would cut off waits for Paste Continue from further left.
        if (CutAtEdge(block, row, width)) return row;
        if (target.mode != PasteMode::Overlay && !RowFits(session, rowStart, width)) return row;
        if (target.insert) InsertInField(session, rowStart, width, true, kSpanFieldOrRowEnd);
        MarkChanged(session, rowStart);
        for (int cell = 0; cell < width; ++cell) {
            const int position = rowStart + cell;
            // Reached in Overlay mode over protected cells and attributes. The cell's character is
            // dropped, so the rest of the row keeps its columns.
            if (!IsInputPosition(session, position)) continue;
            const std::uint16_t value = block.cells[row * block.columns + cell];
            StorePasted(session, static_cast<Byte>(value & 0xFF), position, (value & kPrivateAlaCell) != 0);
        }
    }
    return std::nullopt;
}

PasteStop PasteTextBlock(Session& session, std::string_view text, PasteTarget target, std::size_t from) {
    const int columns = session.columns();
    const int start = StartPosition(session, target);
    if (columns <= 0 || start < 0) return from;
    const int column = start % columns;
    int screenRow = start / columns;
    for (const Line& line : SplitLines(text, from)) {
        const int row = screenRow++;
        // An empty line has already used up its screen row above. It is skipped before the test
        // for the bottom, so blank lines at the end of the text do not stop a paste that has
        // otherwise fitted.
        if (line.text.empty()) continue;
        if (row >= session.rows()) return line.offset;
        const int rowStart = row * columns + column;
        const int rowEnd = (row + 1) * columns;
        if (target.insert) {
            InsertInField(session, rowStart, static_cast<int>(line.text.size()), true, kSpanFieldOrRowEnd);
        }
        MarkChanged(session, rowStart);
        if (target.mode != PasteMode::Overlay && !IsInputPosition(session, rowStart)) return line.offset;
        int position = rowStart;
        for (std::size_t index = 0; index < line.text.size();) {
            // What does not fit on the row waits for Paste Continue rather than being dropped.
            if (position >= rowEnd) return line.offset + index;
            if (IsAttributePosition(session, position)) {
                if (target.mode != PasteMode::Overlay) return line.offset + index;
                ++position;
                continue;
            }
            // The index moves on only when a character is stored, so text waits for the next input
            // cell on the row: in Overlay mode, "ABCD" with an attribute after B leaves C and D
            // behind the attribute. PastePrivateBlock drops such cells instead.
            if (IsInputPosition(session, position)) {
                StorePasted(session, AsciiToEbcdic(session, static_cast<Byte>(line.text[index])), position,
                            false);
                ++index;
            }
            ++position;
        }
    }
    return std::nullopt;
}

PasteStop PasteTextStream(Session& session, std::string_view text, PasteTarget target,
                          PasteSeparator separator) {
    if (!IsBlockModeSession(session)) {
        for (std::size_t offset = 0; offset < text.size() && text[offset] != '\0'; ++offset) {
            // One character per call, because TypeString tells only whether it was refused, not
            // where. The loop ends at a null, as TypeString does.
            if (!TypeString(session, text.substr(offset, 1))) return offset;
        }
        return std::nullopt;
    }
    const int start = StartPosition(session, target);
    if (start < 0 || session.screenSize() <= 0) return 0;
    // This mode does not use the separator; the next field is reached only when the current one is
    // full.
    if (target.mode == PasteMode::FieldByField) return StreamIntoPositions(session, text, start);
    return StreamIntoFields(session, text, start, separator);
}

PasteStop PasteAsKeystrokes(Session& session, std::string_view text, bool insert, std::size_t from) {
    Profile& profile = session.profile;
    const bool entryAssist = profile.entryAssist, wordWrap = profile.wordWrap;
    const bool autoSkip = profile.alwaysAutoSkip;
    const Flag insertMode = session.screen().insertMode;
    // These settings and the insert mode belong to the user and are changed only for the paste. A
    // refused character leaves the loop by break, not return, so that the lines restoring them
    // still run.
    profile.entryAssist = profile.wordWrap = profile.alwaysAutoSkip = true;
    session.screen().insertMode = insert ? 1 : 0;
    PasteStop stop;
    for (std::size_t offset = from; offset < text.size() && text[offset] != '\0';) {
        const std::size_t at = offset;
        Byte character = static_cast<Byte>(text[offset++]);
        if (character < 32) {
            // A run of control characters is typed as one blank, so "A\r\n\tB" arrives as "A B".
            // If that blank is refused, the stop is the start of the run, held in "at".
            while (offset < text.size() && text[offset] != '\0' && static_cast<Byte>(text[offset]) < 32)
                ++offset;
            character = kBlank;
        }
        if (!TypeCharacter(session, CharacterCode(character))) {
            stop = at;
            break;
        }
    }
    profile.entryAssist = entryAssist;
    profile.wordWrap = wordWrap;
    profile.alwaysAutoSkip = autoSkip;
    session.screen().insertMode = insertMode;
    return stop;
}

void ClearSelectionCells(Session& session, const CellRect& rect, CutMode mode) {
    MarkChanged(session, -1);
    // The bottom row is exclusive. Each row is erased as a range of its own, so cells beside the
    // rectangle are not part of it.
    for (int row = rect.top; row < rect.bottom; ++row) {
        const int position = row * session.columns() + rect.left;
        EraseInputRange(session, position, rect.width(), true, mode);
        MarkChanged(session, position);
    }
    if (session.updatesAllowed()) RepaintScreen(session);
}

}  // namespace vantro
