/*
 * Gives input fields of a block-mode screen word wrap, inserting with wrap, tab stops and a
 * new-line margin. Each entry point looks up the input field at a position and works with the part
 * of the row that the field covers. Text goes to a lower row after FieldContinuesBelow has
 * accepted that row, and the wrap functions update the caller's cursor when typing continues
 * there. The tab and new-line functions test the entry assist option themselves; the wrap
 * functions leave that to their caller.
 */
#include "engine/screen/entry_assist.h"

#include <algorithm>
#include <optional>

#include "engine/frontend.h"
#include "engine/screen/changes.h"
#include "engine/screen/ebcdic.h"
#include "engine/screen/fields.h"

namespace vantro {
namespace {

// Both ends are inclusive positions on the screen, not columns.
struct Field {
    int first;
    int last;
};

std::optional<Field> InputFieldAt(const Session& session, int position) {
    FieldInfo info;
    if (!GetFieldInfoAt(session, position, &info) || info.length <= 0) return std::nullopt;
    return Field{info.first, info.first + info.length - 1};
}

int RowStart(const Session& session, int position) {
    return position - position % session.columns();
}

int ColumnOf(const Session& session, int position) {
    return position % session.columns();
}

// The part of the row of the position that the field covers.
Field SpanInRow(const Session& session, const Field& field, int position) {
    const int rowStart = RowStart(session, position);
    return {std::max(field.first, rowStart), std::min(field.last, rowStart + session.columns() - 1)};
}

bool IsMarginIn(int margin, int first, int last) {
    return margin != kNoMargin && margin >= first && margin <= last;
}

bool HasTabStop(const Session& session, int position) {
    // The remainder repeats the table of stops for columns beyond its size.
    return session.profile.tabStops[ColumnOf(session, position) % session.profile.tabStops.size()];
}

// Tells whether wrapped text may go on in the next row: either one field covers this whole row and
// the next, or a second input field lies directly below in the same columns. With 80 columns, a
// field of 90 to 109 needs another of exactly 170 to 189.
bool FieldContinuesBelow(const Session& session, int position) {
    const std::optional<Field> field = InputFieldAt(session, position);
    if (!field) return false;
    const int columns = session.columns();
    const int rowStart = RowStart(session, position);
    const int nextRowStart = rowStart + columns;
    if (nextRowStart >= session.screenSize()) return false;
    if (field->first <= rowStart && field->last >= nextRowStart + columns - 1) return true;
    const std::optional<Field> below = InputFieldAt(session, field->first + columns);
    return below && below->first == field->first + columns && below->last == field->last + columns;
}

bool RangeHasText(const Session& session, int position, int length) {
    // Clipped at the screen's end and, in the loop, at its start, so callers may pass a range that
    // reaches over either.
    const int end = std::min(position + length, session.screenSize());
    for (int at = std::max(position, 0); at < end; ++at) {
        if (IsTextAt(session, at)) return true;
    }
    return false;
}

void RepaintRange(Session& session, int position, int length) {
    for (int at = position; at < position + length; ++at) RepaintPosition(session, at);
}

// The columns of a row that word wrap works between.
struct Edges {
    int left;
    int right;
};

// A margin counts if it lies within the field's part of the row; otherwise the field's own edge
// stands in for it.
Edges EdgesOf(const Session& session, const Field& span) {
    const int rowStart = RowStart(session, span.first);
    const int leftMargin = session.profile.leftMargin;
    const int rightMargin = session.profile.rightMargin;
    const int first = ColumnOf(session, span.first);
    const int last = ColumnOf(session, span.last);
    return {rowStart + (IsMarginIn(leftMargin, first, last) ? leftMargin : first),
            rowStart + (IsMarginIn(rightMargin, first, last) ? rightMargin : last)};
}

// Puts the text at the row's left edge, pushing what the row holds to the right and its last words into
// the following rows. Nothing changes when that fails. A blank keeps the text apart from what follows.
bool ShiftWordsDown(Session& session, int source, int length, int row, int leftColumn, int rightColumn) {
    if (row >= session.rows()) return false;
    const int rowStart = row * session.columns();
    const int left = rowStart + leftColumn;
    const int right = rowStart + rightColumn;
    const int width = right - left + 1;
    if (length > width) return false;
    // One more than the text for the separating blank, unless the text fills the whole width.
    const int room = std::min(length + 1, width);
    if (!RangeHasText(session, left, room)) {
        MovePositions(session, left, source, length);
    } else {
        // Text was found within the room, so the search stops at or right of the left edge.
        int lastText = right;
        while (!IsTextAt(session, lastText)) --lastText;
        if (lastText > right - room) {
            // The words that reach into the room needed at the right end go down first.
            int pushStart = right - room + 1;
            if (IsTextAt(session, pushStart)) {
                while (pushStart > left && IsTextAt(session, pushStart - 1)) --pushStart;
            } else {
                while (!IsTextAt(session, pushStart)) ++pushStart;
            }
            // A row filled by a single word cannot be split, and words may not go where the field
            // does not continue.
            if (pushStart == left || !FieldContinuesBelow(session, left)) return false;
            const int pushLength = lastText - pushStart + 1;
            // The lower rows are settled before this row is written, so a failure further down
            // leaves all rows unchanged. It also reads the pushed words from this row before they
            // are blanked below.
            if (!ShiftWordsDown(session, pushStart, pushLength, row + 1, leftColumn, rightColumn))
                return false;
            FillPositions(session, pushStart, right - pushStart + 1, ebcdic::kBlank);
        }
        // Worked through for a row of 10 holding "ab cdef gh" and 3 cells "xyz" coming in: the
        // room is 4, "cdef gh" goes down, "ab" moves to column 4, and the row reads "xyz ab".
        MovePositions(session, left + room, left, width - room);
        MovePositions(session, left, source, length);
        if (room > length) FillPositions(session, left + length, 1, ebcdic::kBlank);
    }
    FillNullsWithBlanks(session, left);
    SetFieldModified(session, left);
    for (int column = 0; column < session.columns(); ++column) MarkChanged(session, rowStart + column);
    return true;
}

}  // namespace

// Returns true when the cursor was moved to the next row. The character typed counts as already
// standing at the cursor, since the word is measured up to and including that cell.
bool WordWrapOnType(Session& session, int& cursor, Byte character, bool forced) {
    const std::optional<Field> field = InputFieldAt(session, cursor);
    if (!field) return false;
    const int columns = session.columns();
    const int column = ColumnOf(session, cursor);
    const int rightMargin = session.profile.rightMargin;
    const bool atEdge = rightMargin != kNoMargin ? column == rightMargin : column == columns - 1;
    if (!atEdge && cursor != field->last) return false;

    const int rowStart = RowStart(session, cursor);
    // Wrapping needs a field that spans rows from this row's start, or one that stays within the
    // row and has its twin below; a field that begins partway and runs on is refused.
    const bool coversRows = field->first <= rowStart && field->last - field->first + 1 >= 2 * columns;
    const bool withinRow = field->first >= rowStart && field->last < rowStart + columns;
    if (!coversRows && !withinRow) return false;
    if (!FieldContinuesBelow(session, cursor)) return false;

    const Field span = SpanInRow(session, *field, cursor);
    const int spanFirst = ColumnOf(session, span.first);
    const int spanLast = ColumnOf(session, span.last);
    const int nextRow = rowStart + columns;
    const int leftMargin = session.profile.leftMargin;
    const int target = nextRow + (IsMarginIn(leftMargin, spanFirst, spanLast) ? leftMargin : spanFirst);
    // A blank at the edge ends the word, so nothing moves and the cursor alone goes down. A forced
    // blank is treated as part of the word.
    if (character == ebcdic::kBlank && !forced) {
        cursor = target;
        return true;
    }

    int start = cursor;
    while (start > span.first && IsTextAt(session, start - 1)) --start;
    // A word that already starts where it would go stays: it is wider than the margins.
    if (start == span.first || ColumnOf(session, start) <= ColumnOf(session, target)) return false;
    // With 80 columns and no margins, a word from 315 to the cursor at 319 has length 5; it goes
    // to 320 and the cursor to 325.
    const int length = cursor - start + 1;
    const int targetEnd = nextRow + spanLast;
    if (target + length - 1 > targetEnd) return false;
    // The extra cell keeps the word apart from text already there. It is dropped where the word
    // reaches the end of the span.
    if (RangeHasText(session, target, std::min(length + 1, targetEnd - target + 1))) return false;

    MovePositions(session, target, start, length);
    FillPositions(session, start, length, ebcdic::kBlank);
    SetFieldModified(session, start);
    RepaintRange(session, start, length);
    RepaintRange(session, target, length);
    cursor = target + length;
    return true;
}

// Made means that the cell at the cursor, which may have moved, is free for the character; None
// that no room could be found; NotHandled that there is no input field or the cursor is outside
// the edges.
InsertRoom InsertWithWordWrap(Session& session, int& cursor, Byte character, bool forced) {
    ClearChangeMarks(session);
    const std::optional<Field> field = InputFieldAt(session, cursor);
    if (!field) return InsertRoom::NotHandled;
    const auto [left, right] = EdgesOf(session, SpanInRow(session, *field, cursor));
    if (cursor < left || cursor > right) return InsertRoom::NotHandled;

    // A free cell at the right edge absorbs the shift, so no word has to move down.
    if (!IsTextAt(session, right)) {
        MovePositions(session, cursor + 1, cursor, right - cursor);
        FillPositions(session, cursor, 1, 0);
        RepaintRange(session, cursor, right - cursor + 1);
        return InsertRoom::Made;
    }

    const int wordEnd = right;
    int wordStart = wordEnd;
    while (wordStart > left && IsTextAt(session, wordStart - 1)) --wordStart;
    // One word fills the row from edge to edge, so there is no blank at which to break.
    if (wordStart == left) return InsertRoom::None;

    // A blank typed inside the last word splits it there; another character going into it takes the
    // word down with the blank before it, which then gives the room for the character.
    const bool inWord = cursor >= wordStart;
    const bool splits = inWord && character == ebcdic::kBlank && !forced;
    // The cell before the word exists, because a word starting at the left edge has already been
    // refused.
    const int moveStart = !inWord ? wordStart : splits ? cursor : wordStart - 1;
    const int moveLength = wordEnd - moveStart + 1;
    if (!FieldContinuesBelow(session, cursor)) return InsertRoom::None;
    const int leftColumn = ColumnOf(session, left);
    const int nextRow = cursor / session.columns() + 1;
    if (!ShiftWordsDown(session, moveStart, moveLength, nextRow, leftColumn, ColumnOf(session, right))) {
        return InsertRoom::None;
    }
    // The words were copied down, so their old cells are cleared now, before the shift for the
    // cursor.
    FillPositions(session, moveStart, moveLength, ebcdic::kBlank);
    if (cursor <= moveStart) {
        MovePositions(session, cursor + 1, cursor, right - cursor);
        FillPositions(session, cursor, 1, 0);
    } else {
        // The word arrived with its leading blank. For a word in columns 75 to 79 and the cursor
        // at 77, the offset is 3: the two letters before the cursor move left over the blank, and
        // the third cell of the row below becomes free.
        const int target = nextRow * session.columns() + leftColumn;
        const int offset = cursor - moveStart;
        MovePositions(session, target, target + 1, offset - 1);
        FillPositions(session, target + offset - 1, 1, 0);
        cursor = target + offset - 1;
    }
    // Based on the left edge, not the cursor, which may be in the next row by now; ShiftWordsDown
    // marks the lower rows itself.
    for (int at = RowStart(session, left); at < RowStart(session, left) + session.columns(); ++at) {
        MarkChanged(session, at);
    }
    if (session.updatesAllowed()) RepaintScreen(session);
    return InsertRoom::Made;
}

int TabToStop(Session& session, int position) {
    const std::optional<Field> field = InputFieldAt(session, position);
    // Stops are searched in fields that lie within one row. Without a stop after the position, the
    // tab goes on to the next input field.
    if (session.profile.entryAssist && field &&
        RowStart(session, field->first) == RowStart(session, field->last)) {
        for (int at = position + 1; at <= field->last; ++at) {
            if (!HasTabStop(session, at)) continue;
            FillNullsWithBlanks(session, at);
            return at;
        }
    }
    int first = position;
    NextInputField(session, position, &first);
    return first;
}

int BackTabToStop(Session& session, int position) {
    int first = position;
    if (!session.profile.entryAssist) {
        PreviousInputField(session, position, &first);
        return first;
    }
    const std::optional<Field> field = InputFieldAt(session, position);
    if (field) {
        for (int at = position - 1; at >= field->first; --at) {
            if (!HasTabStop(session, at)) continue;
            FillNullsWithBlanks(session, at);
            return at;
        }
        // Without a stop in between, the first back tab goes to the field's start; from there the
        // next one leaves the field.
        if (position > field->first) return field->first;
    }
    if (!PreviousInputField(session, field ? field->first : position, &first)) return first;
    const std::optional<Field> previous = InputFieldAt(session, first);
    // A previous field of several rows is entered at its start, one of a single row at its last
    // tab stop.
    if (!previous || RowStart(session, previous->first) != RowStart(session, previous->last)) return first;
    for (int at = previous->last; at >= previous->first; --at) {
        if (HasTabStop(session, at)) return at;
    }
    return previous->first;
}

int NewLineToMargin(Session& session, int position) {
    const int leftMargin = session.profile.leftMargin;
    const std::optional<Field> field = InputFieldAt(session, position);
    if (session.profile.entryAssist && leftMargin != kNoMargin && field &&
        FieldContinuesBelow(session, position)) {
        const Field span = SpanInRow(session, *field, position);
        const int first = ColumnOf(session, span.first);
        const int column = IsMarginIn(leftMargin, first, ColumnOf(session, span.last)) ? leftMargin : first;
        // With 80 columns, position 250 and a left margin of 5 in a field covering both rows, this
        // gives 240 + 80 + 5 = 325.
        return RowStart(session, position) + session.columns() + column;
    }
    return NextRowField(session, position);
}

}  // namespace vantro
