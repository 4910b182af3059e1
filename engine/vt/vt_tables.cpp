/*
 * Holds the constant tables that steer VT parsing, and the lookups over them: what a control byte
 * does, what an escape's next byte means, which commands a final byte with its markers stands for
 * and what kind of string a control string is. The tables are built at compile time and do not
 * change afterwards. The escape and command tables are searched by bisection and so depend on
 * their order, which a static_assert checks for the first and a compile-time sort produces for the
 * second; the two short tables are scanned. A lookup without a match returns null or an empty
 * span.
 */
#include "engine/vt/vt_tables.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace vantro {
namespace {

// The loop comes first and the single entries after it, so that a listed byte overrides the
// general rule. Unlisted bytes from 32 up, the printable ones among them, keep the default entry.
// The entries from 132 to 159 are one-byte forms of the escapes whose second byte is 64 lower: 155
// is '[' (91) plus 64 and starts a control sequence, 132 is 'D' (68) plus 64 and gives Index, both
// as in the ANSI table. A change to one form belongs in the other too.
constexpr std::array<VtControlEntry, 256> MakeControls() {
    std::array<VtControlEntry, 256> table{};
    // A control byte not listed below passes its own value on as the code: byte 10 gives Execute
    // with code 10, while 14 gets the code of ShiftOut.
    for (int byte = 0; byte < 32; ++byte) table[byte] = {VtControl::Execute, static_cast<std::int16_t>(byte)};
    // Replaces the whole entry, code included: byte 20 holds code 20 after the loop and ends as
    // Ignore with code 0. Actions that need no code leave it at 0.
    const auto set = [&](int byte, VtControl action, int code = 0) {
        table[byte] = {action, static_cast<std::int16_t>(code)};
    };
    set(0, VtControl::Ignore);
    set(20, VtControl::Ignore);
    set(152, VtControl::Ignore);
    set(5, VtControl::Execute, ToInt(VtCode::Answerback));
    set(7, VtControl::Execute, ToInt(VtCode::Bell));
    set(14, VtControl::Execute, ToInt(VtCode::ShiftOut));
    set(15, VtControl::Execute, ToInt(VtCode::ShiftIn));
    set(17, VtControl::Execute, ToInt(VtCode::Xon));
    set(19, VtControl::Execute, ToInt(VtCode::Xoff));
    set(24, VtControl::Cancel);
    set(26, VtControl::Substitute);
    set(27, VtControl::Escape);
    set(132, VtControl::Execute, ToInt(VtCode::Index));
    set(133, VtControl::Execute, ToInt(VtCode::NextLine));
    set(136, VtControl::Execute, ToInt(VtCode::SetTab));
    set(141, VtControl::Execute, ToInt(VtCode::ReverseIndex));
    set(142, VtControl::Execute, ToInt(VtCode::SingleShift2));
    set(143, VtControl::Execute, ToInt(VtCode::SingleShift3));
    set(144, VtControl::ControlString);
    set(154, VtControl::Execute, ToInt(VtCode::PrimaryAttributes));
    set(155, VtControl::ControlSequence);
    set(156, VtControl::StringTerminator);
    set(157, VtControl::SkippedString);
    set(158, VtControl::SkippedString);
    set(159, VtControl::SkippedString);
    return table;
}

// Evaluated by the compiler, so the table is ready before static objects are constructed, and an
// index past 255 in MakeControls would stop the build.
constexpr std::array<VtControlEntry, 256> kControls = MakeControls();

using A = VtEscapeAction;

// For rows whose action is not Emit the code is a mere filler, ParserError with parameter 0; look
// at the action before using the code.
constexpr VtEscapeRow Row(char byte, VtEscapeAction action, VtCode code = VtCode::ParserError,
                          int param = 0) {
    // The casts are required: braces refuse to narrow an int to 16 bits or a char to a Byte when
    // the value is a function parameter.
    return {static_cast<Byte>(byte), action, static_cast<std::int16_t>(ToInt(code)),
            static_cast<std::int16_t>(param)};
}

// The parameter lets one code serve several escapes: '=' and '>' both give KeypadMode, with 1 and
// 0, and '6' and '9' both give BackForwardIndex, with 0 and 1.
constexpr VtEscapeRow Emit(char byte, VtCode code, int param = 0) {
    return Row(byte, VtEscapeAction::Emit, code, param);
}

using enum VtCode;

// Both tables sorted by byte.
constexpr VtEscapeRow kVt52Escapes[] = {
    Row('(', A::Designate94),
    Row(')', A::Designate94),
    Row('*', A::Designate94),
    Row('+', A::Designate94),
    Row('-', A::Designate96),
    Row('.', A::Designate96),
    Row('/', A::Designate96),
    Row('1', A::Ignore),
    Row('2', A::Ignore),
    Emit('6', BackForwardIndex, 0),
    Emit('7', SaveCursor),
    Emit('8', RestoreCursor),
    Emit('9', BackForwardIndex, 1),
    Emit('<', OperatingLevel, 11),
    Emit('=', KeypadMode, 1),
    Emit('>', KeypadMode, 0),
    Emit('?', BraceQuery),
    Emit('A', UpWrapping, 1),
    Emit('B', DownWrapping, 1),
    Emit('C', RightWrapping, 1),
    Emit('D', LeftWrapping, 1),
    Emit('F', Vt52Graphics, 1),
    Emit('G', Vt52Graphics, 0),
    Emit('H', Vt52Home),
    Emit('I', ReverseIndex),
    Emit('J', ErasePageToEnd, 1),
    Emit('K', EraseLineToEnd, 1),
    Emit('M', ReverseIndex),
    Emit('N', SingleShift2, 2),
    Emit('O', SingleShift3, 3),
    Row('P', A::ControlString),
    Emit('S', BraceS),
    Emit('V', PrintLine),
    Row('W', A::PrinterOn),
    Row('X', A::PrinterOff),
    Row('Y', A::CursorAddress),
    Emit('Z', PrimaryAttributes),
    Row('[', A::ControlSequence),
    Row('\\', A::StringTerminator),
    Emit(']', PrintScreen),
    Emit('^', AutoPrint, 1),
    Emit('_', AutoPrint, 0),
    Emit('c', HardReset),
    Emit('n', LockShift2, 2),
    Emit('o', LockShift3, 3),
    Emit('|', LockShift3Right, 3),
    Emit('}', LockShift2Right, 2),
    Emit('~', LockShift1Right, 1),
};

// Many rows repeat those of the VT52 table, so a change to a shared escape has to be made in both.
// Others use the same byte differently: 'H' sets a tab here but homes the cursor there, 'D' is
// Index here but a move to the left there, and ']', '^' and '_' start skipped strings here but are
// print commands there. '<' is ignored here, while in VT52 mode it changes the operating level.
constexpr VtEscapeRow kAnsiEscapes[] = {
    Row('(', A::Designate94),
    Row(')', A::Designate94),
    Row('*', A::Designate94),
    Row('+', A::Designate94),
    Row('-', A::Designate96),
    Row('.', A::Designate96),
    Row('/', A::Designate96),
    Row('1', A::Ignore),
    Row('2', A::Ignore),
    Emit('6', BackForwardIndex, 0),
    Emit('7', SaveCursor),
    Emit('8', RestoreCursor),
    Emit('9', BackForwardIndex, 1),
    Row('<', A::Ignore),
    Emit('=', KeypadMode, 1),
    Emit('>', KeypadMode, 0),
    Emit('?', BraceQuery),
    Emit('A', UpWrapping, 1),
    Emit('B', DownWrapping, 1),
    Emit('D', Index, 1),
    Emit('E', NextLine, 1),
    Emit('F', Vt52Graphics, 1),
    Emit('G', Vt52Graphics, 0),
    Emit('H', SetTab),
    Emit('I', ReverseIndex),
    Emit('J', ErasePageToEnd, 1),
    Emit('K', EraseLineToEnd, 1),
    Emit('M', ReverseIndex),
    Emit('N', SingleShift2, 2),
    Emit('O', SingleShift3, 3),
    Row('P', A::ControlString),
    Emit('S', BraceS),
    Emit('V', PrintLine),
    Row('X', A::Ignore),
    Row('Y', A::CursorAddress),
    Emit('Z', PrimaryAttributes),
    Row('[', A::ControlSequence),
    Row('\\', A::StringTerminator),
    Row(']', A::SkippedString),
    Row('^', A::SkippedString),
    Row('_', A::SkippedString),
    Emit('c', HardReset),
    Emit('n', LockShift2, 2),
    Emit('o', LockShift3, 3),
    Emit('|', LockShift3Right, 3),
    Emit('}', LockShift2Right, 2),
    Emit('~', LockShift1Right, 1),
};

// The counts differ because 'C' and 'W' have rows for VT52 alone and 'E' for ANSI alone: 48 - 2 +
// 1 = 47. Adding or removing a row means changing the number here, so that one lost by accident
// stops the build.
static_assert(std::size(kVt52Escapes) == 48);
static_assert(std::size(kAnsiEscapes) == 47);

// Equal bytes pass this test, since neither is less than the other; VtFindEscape would then reach
// the first of them and not the second.
constexpr bool SortedByByte(std::span<const VtEscapeRow> rows) {
    return std::is_sorted(rows.begin(), rows.end(),
                          [](const VtEscapeRow& a, const VtEscapeRow& b) { return a.byte < b.byte; });
}
// VtFindEscape bisects these tables, and a row out of order could be missed without a sign. The
// order is that of the character codes: digits, capitals, '[' to '_', small letters, then '|', '}'
// and '~'.
static_assert(SortedByByte(kVt52Escapes) && SortedByByte(kAnsiEscapes));

// Each row gives the intermediate, the final, the code and its parameter. Related escapes share a
// code: '#' with '3' and '4' selects the top and bottom half of a double-height line through 690
// with 1 and 0, and '#' with '5' and '6' selects single and double width through 691 with 0 and 1.
// The table is scanned, so the order of its rows is free as long as no pair occurs twice.
constexpr VtIntermediateRow kIntermediates[] = {
    {' ', 'F', 800, 1}, {' ', 'G', 800, 2}, {' ', 'L', 801, 1}, {' ', 'M', 801, 2}, {' ', 'N', 801, 3},
    {'#', '3', 690, 1}, {'#', '4', 690, 0}, {'#', '5', 691, 0}, {'#', '6', 691, 1}, {'#', '7', 0, 0},
    {'#', '8', 793, 0}, {'^', 'L', 0, 0},   {'{', '?', 950, 0}, {'{', 'A', 953, 0}, {'{', 'R', 952, 0},
    {'{', 'S', 954, 0}, {'{', 'T', 951, 0},
};

// The order of the fields matters: final and mask come first, so the rows VtFindCommand looks for
// lie side by side, and the selector last, so they are in selector order within the group.
constexpr auto Key(const VtCommandRow& row) {
    return std::tuple(row.final, row.mask, row.selector);
}

// Sorting here lets the rows below be written in an order that reads well: 'c' stands after 'f',
// and the 'l' row for 75 after the one for 98. The number 246 has to follow the table: one row too
// many does not compile, while one too few leaves a default row in it. std::sort does not keep
// equal rows in their written order, so no two rows should share final, mask and selector.
constexpr std::array<VtCommandRow, 246> SortedCommands(std::array<VtCommandRow, 246> rows) {
    std::sort(rows.begin(), rows.end(),
              [](const VtCommandRow& a, const VtCommandRow& b) { return Key(a) < Key(b); });
    return rows;
}

// A Count row gives the number of parameters taken and the value for a missing one: 'H' takes two,
// each 1 by default. Selector rows are told apart by the value of the parameter and supply their
// own operand with the code: 4 with 'h' gives 616 with 1, and 4 with 'l' gives 616 with 0. Masks
// are sums of marker bits, so 17 for 'p' means the markers 16 and 1 together. For 'm', the codes
// that end a rendition carry 128 plus its bit: 24 gives 130, which is 128 + kUnderline.
constexpr std::array<VtCommandRow, 246> kCommands = SortedCommands({{
    {'@', 0, VtRule::Count, 0, 1, 1, 703},       {'A', 0, VtRule::Count, 0, 1, 1, 650},
    {'B', 0, VtRule::Count, 0, 1, 1, 651},       {'C', 0, VtRule::Count, 0, 1, 1, 652},
    {'D', 0, VtRule::Count, 0, 1, 1, 653},       {'E', 0, VtRule::Count, 0, 1, 1, 666},
    {'F', 0, VtRule::Count, 0, 1, 1, 667},       {'G', 0, VtRule::Count, 0, 1, 1, 668},
    {'H', 0, VtRule::Count, 0, 2, 1, 654},       {'I', 0, VtRule::Count, 0, 1, 1, 669},
    {'J', 0, VtRule::Selector, 0, 0, 1, 711},    {'J', 0, VtRule::Selector, 1, 0, 1, 712},
    {'J', 0, VtRule::Selector, 2, 0, 1, 713},    {'J', 1, VtRule::Selector, 0, 0, 0, 711},
    {'J', 1, VtRule::Selector, 1, 0, 0, 712},    {'J', 1, VtRule::Selector, 2, 0, 0, 713},
    {'K', 0, VtRule::Selector, 0, 0, 1, 708},    {'K', 0, VtRule::Selector, 1, 0, 1, 709},
    {'K', 0, VtRule::Selector, 2, 0, 1, 710},    {'K', 1, VtRule::Selector, 0, 0, 0, 708},
    {'K', 1, VtRule::Selector, 1, 0, 0, 709},    {'K', 1, VtRule::Selector, 2, 0, 0, 710},
    {'L', 0, VtRule::Count, 0, 1, 1, 701},       {'M', 0, VtRule::Count, 0, 1, 1, 702},
    {'P', 0, VtRule::Count, 0, 1, 1, 704},       {'P', 128, VtRule::Count, 0, 1, 1, 674},
    {'Q', 128, VtRule::Count, 0, 1, 1, 676},     {'R', 128, VtRule::Count, 0, 1, 1, 675},
    {'S', 0, VtRule::Count, 0, 1, 1, 664},       {'T', 0, VtRule::Count, 0, 1, 1, 665},
    {'U', 0, VtRule::Count, 0, 1, 1, 672},       {'V', 0, VtRule::Count, 0, 1, 1, 673},
    {'W', 1, VtRule::Selector, 5, 0, 0, 685},    {'X', 0, VtRule::Count, 0, 1, 1, 707},
    {'Z', 0, VtRule::Count, 0, 1, 1, 698},       {'a', 0, VtRule::Count, 0, 1, 1, 652},
    {'d', 0, VtRule::Count, 0, 1, 1, 671},       {'e', 0, VtRule::Count, 0, 1, 1, 651},
    {'f', 0, VtRule::Count, 0, 2, 1, 654},       {'c', 0, VtRule::Selector, 0, 0, 0, 740},
    {'c', 2, VtRule::Selector, 0, 0, 0, 741},    {'c', 512, VtRule::Selector, 0, 0, 0, 742},
    {'g', 0, VtRule::Selector, 0, 0, 0, 683},    {'g', 0, VtRule::Selector, 3, 0, 0, 684},
    {'h', 0, VtRule::Selector, 2, 0, 1, 615},    {'h', 0, VtRule::Selector, 3, 0, 1, 632},
    {'h', 0, VtRule::Selector, 4, 0, 1, 616},    {'h', 0, VtRule::Selector, 10, 0, 1, 633},
    {'h', 0, VtRule::Selector, 12, 0, 1, 617},   {'h', 0, VtRule::Selector, 20, 0, 1, 618},
    {'l', 0, VtRule::Selector, 2, 0, 0, 615},    {'l', 0, VtRule::Selector, 3, 0, 0, 632},
    {'l', 0, VtRule::Selector, 4, 0, 0, 616},    {'l', 0, VtRule::Selector, 10, 0, 0, 633},
    {'l', 0, VtRule::Selector, 12, 0, 0, 617},   {'l', 0, VtRule::Selector, 20, 0, 0, 618},
    {'h', 1, VtRule::Selector, 0, 0, 1, 0},      {'h', 1, VtRule::Selector, 1, 0, 1, 619},
    {'h', 1, VtRule::Selector, 2, 0, 12, 800},   {'h', 1, VtRule::Selector, 3, 0, 1, 620},
    {'h', 1, VtRule::Selector, 4, 0, 1, 621},    {'h', 1, VtRule::Selector, 5, 0, 1, 622},
    {'h', 1, VtRule::Selector, 6, 0, 1, 623},    {'h', 1, VtRule::Selector, 7, 0, 1, 624},
    {'h', 1, VtRule::Selector, 8, 0, 1, 625},    {'h', 1, VtRule::Selector, 9, 0, 1, 634},
    {'h', 1, VtRule::Selector, 18, 0, 1, 626},   {'h', 1, VtRule::Selector, 19, 0, 1, 627},
    {'h', 1, VtRule::Selector, 25, 0, 1, 628},   {'h', 1, VtRule::Selector, 34, 0, 1, 716},
    {'h', 1, VtRule::Selector, 35, 0, 1, 718},   {'h', 1, VtRule::Selector, 36, 0, 1, 715},
    {'h', 1, VtRule::Selector, 42, 0, 1, 630},   {'h', 1, VtRule::Selector, 57, 0, 0, 717},
    {'h', 1, VtRule::Selector, 60, 0, 1, 692},   {'h', 1, VtRule::Selector, 61, 0, 1, 693},
    {'h', 1, VtRule::Selector, 64, 0, 1, 694},   {'h', 1, VtRule::Selector, 66, 0, 1, 629},
    {'h', 1, VtRule::Selector, 67, 0, 1, 638},   {'h', 1, VtRule::Selector, 68, 0, 1, 635},
    {'h', 1, VtRule::Selector, 69, 0, 1, 636},   {'h', 1, VtRule::Selector, 73, 0, 1, 714},
    {'h', 1, VtRule::Selector, 81, 0, 1, 639},   {'h', 1, VtRule::Selector, 98, 0, 1, 640},
    {'l', 1, VtRule::Selector, 0, 0, 0, 0},      {'l', 1, VtRule::Selector, 1, 0, 0, 619},
    {'l', 1, VtRule::Selector, 2, 0, 10, 800},   {'l', 1, VtRule::Selector, 3, 0, 0, 620},
    {'l', 1, VtRule::Selector, 4, 0, 0, 621},    {'l', 1, VtRule::Selector, 5, 0, 0, 622},
    {'l', 1, VtRule::Selector, 6, 0, 0, 623},    {'l', 1, VtRule::Selector, 7, 0, 0, 624},
    {'l', 1, VtRule::Selector, 8, 0, 0, 625},    {'l', 1, VtRule::Selector, 9, 0, 0, 634},
    {'l', 1, VtRule::Selector, 18, 0, 0, 626},   {'l', 1, VtRule::Selector, 19, 0, 0, 627},
    {'l', 1, VtRule::Selector, 25, 0, 0, 628},   {'l', 1, VtRule::Selector, 34, 0, 0, 716},
    {'l', 1, VtRule::Selector, 35, 0, 0, 718},   {'l', 1, VtRule::Selector, 36, 0, 0, 715},
    {'l', 1, VtRule::Selector, 42, 0, 0, 630},   {'l', 1, VtRule::Selector, 60, 0, 0, 692},
    {'l', 1, VtRule::Selector, 61, 0, 0, 693},   {'l', 1, VtRule::Selector, 64, 0, 0, 694},
    {'l', 1, VtRule::Selector, 66, 0, 0, 629},   {'l', 1, VtRule::Selector, 67, 0, 0, 638},
    {'l', 1, VtRule::Selector, 68, 0, 0, 635},   {'l', 1, VtRule::Selector, 69, 0, 0, 636},
    {'l', 1, VtRule::Selector, 73, 0, 0, 714},   {'l', 1, VtRule::Selector, 81, 0, 0, 639},
    {'l', 1, VtRule::Selector, 98, 0, 0, 640},   {'l', 1, VtRule::Selector, 75, 0, 1, 717},
    {'i', 0, VtRule::Selector, 0, 0, 0, 733},    {'i', 0, VtRule::Selector, 4, 0, 0, 731},
    {'i', 0, VtRule::Selector, 5, 0, 1, 731},    {'i', 0, VtRule::Selector, 6, 0, 0, 845},
    {'i', 0, VtRule::Selector, 7, 0, 1, 845},    {'i', 1, VtRule::Selector, 1, 0, 0, 732},
    {'i', 1, VtRule::Selector, 4, 0, 0, 730},    {'i', 1, VtRule::Selector, 5, 0, 1, 730},
    {'i', 1, VtRule::Selector, 8, 0, 0, 734},    {'i', 1, VtRule::Selector, 9, 0, 1, 734},
    {'i', 1, VtRule::Selector, 10, 0, 0, 735},   {'i', 1, VtRule::Selector, 11, 0, 0, 736},
    {'i', 1, VtRule::Selector, 18, 0, 0, 737},   {'i', 1, VtRule::Selector, 19, 0, 0, 738},
    {'m', 0, VtRule::Selector, 0, 0, 0, 687},    {'m', 0, VtRule::Selector, 1, 0, 1, 687},
    {'m', 0, VtRule::Selector, 2, 0, 1, 687},    {'m', 0, VtRule::Selector, 4, 0, 2, 687},
    {'m', 0, VtRule::Selector, 5, 0, 4, 687},    {'m', 0, VtRule::Selector, 7, 0, 8, 687},
    {'m', 0, VtRule::Selector, 8, 0, 16, 687},   {'m', 0, VtRule::Selector, 10, 0, 0, 697},
    {'m', 0, VtRule::Selector, 11, 0, 1, 697},   {'m', 0, VtRule::Selector, 12, 0, 2, 697},
    {'m', 0, VtRule::Selector, 21, 0, 129, 687}, {'m', 0, VtRule::Selector, 22, 0, 129, 687},
    {'m', 0, VtRule::Selector, 24, 0, 130, 687}, {'m', 0, VtRule::Selector, 25, 0, 132, 687},
    {'m', 0, VtRule::Selector, 27, 0, 136, 687}, {'m', 0, VtRule::Selector, 28, 0, 144, 687},
    {'m', 0, VtRule::Selector, 30, 0, 0, 688},   {'m', 0, VtRule::Selector, 31, 0, 1, 688},
    {'m', 0, VtRule::Selector, 32, 0, 2, 688},   {'m', 0, VtRule::Selector, 33, 0, 3, 688},
    {'m', 0, VtRule::Selector, 34, 0, 4, 688},   {'m', 0, VtRule::Selector, 35, 0, 5, 688},
    {'m', 0, VtRule::Selector, 36, 0, 6, 688},   {'m', 0, VtRule::Selector, 37, 0, 7, 688},
    {'m', 0, VtRule::Selector, 40, 0, 0, 689},   {'m', 0, VtRule::Selector, 41, 0, 1, 689},
    {'m', 0, VtRule::Selector, 42, 0, 2, 689},   {'m', 0, VtRule::Selector, 43, 0, 3, 689},
    {'m', 0, VtRule::Selector, 44, 0, 4, 689},   {'m', 0, VtRule::Selector, 45, 0, 5, 689},
    {'m', 0, VtRule::Selector, 46, 0, 6, 689},   {'m', 0, VtRule::Selector, 47, 0, 7, 689},
    {'n', 0, VtRule::Selector, 5, 0, 0, 743},    {'n', 0, VtRule::Selector, 6, 0, 0, 744},
    {'n', 1, VtRule::Selector, 6, 0, 0, 745},    {'n', 1, VtRule::Selector, 15, 0, 0, 746},
    {'n', 1, VtRule::Selector, 25, 0, 0, 747},   {'n', 1, VtRule::Selector, 26, 0, 0, 748},
    {'n', 1, VtRule::Selector, 55, 0, 0, 844},   {'n', 1, VtRule::Selector, 62, 0, 0, 749},
    {'n', 1, VtRule::Selector, 63, 0, 0, 750},   {'n', 1, VtRule::Selector, 75, 0, 0, 751},
    {'n', 1, VtRule::Selector, 85, 0, 0, 752},   {'p', 0, VtRule::Count, 0, 1, 1, 696},
    {'p', 4, VtRule::Selector, 0, 0, 0, 770},    {'p', 8, VtRule::Selector, 0, 0, 2, 800},
    {'p', 8, VtRule::Selector, 1, 0, 1, 800},    {'p', 8, VtRule::Selector, 2, 0, 2, 800},
    {'p', 8, VtRule::Selector, 61, 0, 11, 800},  {'p', 8, VtRule::Selector, 62, 0, 12, 800},
    {'p', 8, VtRule::Selector, 63, 0, 12, 800},  {'p', 8, VtRule::Selector, 64, 0, 12, 800},
    {'p', 16, VtRule::Count, 0, 1, -1, 760},     {'p', 17, VtRule::Count, 0, 1, -1, 761},
    {'p', 256, VtRule::Count, 0, 1, 0, 772},     {'q', 0, VtRule::Selector, 0, 0, 0, 810},
    {'q', 0, VtRule::Selector, 1, 0, 1, 810},    {'q', 0, VtRule::Selector, 2, 0, 2, 810},
    {'q', 0, VtRule::Selector, 3, 0, 3, 810},    {'q', 0, VtRule::Selector, 4, 0, 4, 810},
    {'q', 8, VtRule::Selector, 0, 0, 0, 700},    {'q', 8, VtRule::Selector, 1, 0, 1, 700},
    {'q', 8, VtRule::Selector, 2, 0, 0, 700},    {'q', 256, VtRule::Pairs, 0, 2, 0, 830},
    {'r', 0, VtRule::Count, 0, 2, 1, 720},       {'r', 1, VtRule::Count, 0, 2, 0, 802},
    {'r', 16, VtRule::Count, 0, 16, 0, 825},     {'r', 256, VtRule::Pairs, 0, 2, 0, 832},
    {'s', 0, VtRule::Count, 0, 2, 1, 721},       {'t', 0, VtRule::Count, 0, 1, -1, 723},
    {'t', 16, VtRule::Count, 0, 16, 0, 826},     {'u', 0, VtRule::Selector, 0, 0, 0, 695},
    {'u', 1, VtRule::Selector, 1, 0, 0, 754},    {'u', 16, VtRule::Selector, 0, 0, 0, 0},
    {'u', 16, VtRule::Selector, 1, 0, 0, 755},   {'u', 16, VtRule::Selector, 2, 0, 0, 756},
    {'u', 32, VtRule::Selector, 0, 0, 0, 757},   {'v', 8, VtRule::Selector, 0, 0, 0, 763},
    {'v', 16, VtRule::Count, 0, 8, 0, 820},      {'w', 16, VtRule::Selector, 1, 0, 0, 758},
    {'w', 16, VtRule::Selector, 2, 0, 0, 759},   {'w', 1024, VtRule::Count, 0, 4, 0, 843},
    {'x', 0, VtRule::Count, 0, 1, 0, 762},       {'x', 16, VtRule::Count, 0, 5, 0, 822},
    {'x', 32, VtRule::Selector, 0, 0, 0, 815},   {'x', 64, VtRule::Selector, 0, 0, 1, 824},
    {'x', 64, VtRule::Selector, 1, 0, 1, 824},   {'x', 64, VtRule::Selector, 2, 0, 0, 824},
    {'y', 0, VtRule::Selector, 0, 0, 0, 780},    {'y', 0, VtRule::Selector, 1, 0, 0, 781},
    {'y', 0, VtRule::Selector, 2, 0, 0, 782},    {'y', 0, VtRule::Selector, 3, 0, 0, 783},
    {'y', 0, VtRule::Selector, 4, 0, 0, 784},    {'y', 0, VtRule::Selector, 6, 0, 0, 785},
    {'y', 0, VtRule::Selector, 7, 0, 0, 786},    {'y', 0, VtRule::Selector, 9, 0, 0, 0},
    {'y', 0, VtRule::Selector, 10, 0, 0, 787},   {'y', 0, VtRule::Selector, 11, 0, 0, 788},
    {'y', 0, VtRule::Selector, 12, 0, 0, 789},   {'y', 0, VtRule::Selector, 13, 0, 0, 790},
    {'y', 0, VtRule::Selector, 14, 0, 0, 791},   {'y', 0, VtRule::Selector, 15, 0, 0, 792},
    {'y', 64, VtRule::Count, 0, 6, 0, 753},      {'z', 16, VtRule::Count, 0, 4, 0, 821},
    {'z', 64, VtRule::Count, 0, 1, 0, 904},      {'z', 1024, VtRule::Count, 0, 2, 0, 840},
    {'{', 16, VtRule::Count, 0, 4, 0, 823},      {'{', 1024, VtRule::Selector, 0, 0, 0, 841},
    {'|', 16, VtRule::Count, 0, 1, 80, 722},     {'|', 64, VtRule::Count, 0, 1, 0, 724},
    {'|', 1024, VtRule::Selector, 0, 0, 0, 842}, {'|', 1024, VtRule::Selector, 1, 0, 1, 842},
    {'}', 16, VtRule::Selector, 0, 0, 0, 637},   {'}', 16, VtRule::Selector, 1, 0, 1, 637},
    {'}', 512, VtRule::Pairs, 0, 2, 0, 831},     {'}', 1024, VtRule::Count, 0, 1, 1, 705},
    {'~', 16, VtRule::Selector, 0, 0, 0, 811},   {'~', 16, VtRule::Selector, 1, 0, 1, 811},
    {'~', 16, VtRule::Selector, 2, 0, 2, 811},   {'~', 1024, VtRule::Count, 0, 1, 1, 706},
}});

// Control strings have their own finals, apart from those in kCommands: '{' without a marker is a
// soft font here, while the command table knows '{' with the masks 16 and 1024 alone. A mask of 0
// means that no marker was given.
constexpr VtStringRow kStrings[] = {
    {'p', vt_marker::kDollar, VtStringKind::RestoreTerminalState},
    {'q', vt_marker::kDollar, VtStringKind::StatusRequest},
    {'t', vt_marker::kDollar, VtStringKind::RestorePresentation},
    {'u', vt_marker::kBang, VtStringKind::AssignSupplemental},
    {'w', vt_marker::kDollar, VtStringKind::Skipped},
    {'z', vt_marker::kBang, VtStringKind::DefineMacro},
    {'{', 0, VtStringKind::SoftFont},
    {'|', 0, VtStringKind::UserDefinedKeys},
};

}  // namespace

// The table has an entry for each of the 256 byte values, so no range check is needed, and the
// reference stays valid for the life of the program.
const VtControlEntry& VtControlOf(Byte byte) {
    return kControls[byte];
}

const VtEscapeRow* VtFindEscape(bool vt52, Byte byte) {
    // The arrays have different lengths and therefore different types; naming the span type on one
    // side makes both convert to it.
    const std::span<const VtEscapeRow> rows =
        vt52 ? std::span<const VtEscapeRow>(kVt52Escapes) : kAnsiEscapes;
    const auto found = std::lower_bound(rows.begin(), rows.end(), byte,
                                        [](const VtEscapeRow& row, Byte b) { return row.byte < b; });
    // lower_bound returns the first row that is not less than the byte, which need not be a match:
    // in the ANSI table 'C' lands on 'D' and gives null. A byte above '~' lands on the end, which
    // must not be read, so that test comes first.
    return found != rows.end() && found->byte == byte ? &*found : nullptr;
}

// The same flag as in VtFindEscape picks the table: 48 rows for VT52, 47 for ANSI.
std::size_t VtEscapeRowCount(bool vt52) {
    return vt52 ? std::size(kVt52Escapes) : std::size(kAnsiEscapes);
}

const VtIntermediateRow* VtFindIntermediate(Byte intermediate, Byte final) {
    // Both bytes have to match: '#' with '8' finds a row, '#' with '9' finds none and gives null.
    for (const VtIntermediateRow& row : kIntermediates) {
        if (row.intermediate == intermediate && row.final == final) return &row;
    }
    return nullptr;
}

// Sorts the bytes that follow the start of a sequence: '?', '2', '5', 'h' come out as Marker,
// Digit, Digit and Final. The function keeps no state, so it says nothing about whether a byte is
// allowed at its place; that is up to the caller.
VtParamClass VtParamClassOf(Byte byte) {
    if (byte >= '0' && byte <= '9') return VtParamClass::Digit;
    if (byte == ';') return VtParamClass::Separator;
    // This has to come before the last return, or '?' and the other markers would count as finals
    // and end the sequence too early.
    if (VtMarkerBit(byte) != 0) return VtParamClass::Marker;
    // Both control ranges: 0 to 31, and 127 to 159, which takes in the one-byte forms listed in
    // MakeControls.
    if (byte < 32 || (byte >= 127 && byte < 160)) return VtParamClass::Control;
    // Whatever is left counts as a final, including ':' and '<', which have no class of their own,
    // and the bytes from 160 up. The table lookup then decides whether such a final is known.
    return VtParamClass::Final;
}

// The bits are combined into the mask that VtFindCommand and VtFindString compare, so each marker
// needs a bit of its own. A marker added here also changes the class of its byte in VtParamClassOf
// from Final to Marker, and a row that uses that byte as its final could no longer be reached.
std::uint32_t VtMarkerBit(Byte byte) {
    using namespace vt_marker;
    switch (byte) {
        case '?': return kQuestion;
        case '>': return kGreater;
        case '!': return kBang;
        case '"': return kQuote;
        case '$': return kDollar;
        case '&': return kAmpersand;
        case '*': return kStar;
        case ' ': return kSpace;
        case '+': return kPlus;
        case '=': return kEqual;
        case '\'': return kApostrophe;
        // 0 doubles as the answer "not a marker", which VtParamClassOf relies on, so no marker may
        // have the value 0.
        default: return 0;
    }
}

// Returns the whole group of rows for one final and mask, in selector order, and leaves the choice
// among them to the caller: 'J' with mask 0 gives three rows, for the selectors 0, 1 and 2, and
// 'H' with mask 0 gives one. The mask has to match exactly; an unknown combination gives an empty
// span.
std::span<const VtCommandRow> VtFindCommand(Byte final, std::uint32_t mask) {
    const auto [first, last] = std::equal_range(
        kCommands.begin(), kCommands.end(), std::pair(final, mask), [](const auto& a, const auto& b) {
            // equal_range calls the comparison with the row on the left for one bound and on the
            // right for the other, so the type of the first argument decides which side is turned
            // into a pair.
            if constexpr (std::is_same_v<std::decay_t<decltype(a)>, VtCommandRow>) {
                // The selector is left out, so that all rows of a group compare equal to the key.
                // This fits the sorted order because Key begins with the same two fields.
                return std::pair<Byte, std::uint32_t>(a.final, a.mask) < b;
            } else {
                return a < std::pair<Byte, std::uint32_t>(b.final, b.mask);
            }
        });
    return {first, last};
}

// Counts rows, not distinct commands: 'J' alone has six of them, three for each of its two masks.
std::size_t VtCommandRowCount() {
    return kCommands.size();
}

const VtStringRow* VtFindString(Byte final, std::uint32_t mask) {
    for (const VtStringRow& row : kStrings) {
        // The mask has to be equal, not merely contain the marker: 'p' is found with kDollar
        // alone, and 'p' without a marker or with a further one gives null.
        if (row.final == final && row.mask == mask) return &row;
    }
    return nullptr;
}

}  // namespace vantro
