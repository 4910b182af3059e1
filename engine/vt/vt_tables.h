// The vocabularies of the VT parser, one table each: what a byte does the moment it arrives, the byte
// after ESC, escape sequences with an intermediate, control sequences and control strings.
#pragma once

#include <cstdint>
#include <span>

#include "engine/vt/vt_codes.h"
#include "shared/bytes.h"

namespace vantro {

enum class VtControl : std::uint8_t {
    Data,
    Ignore,
    Execute,  // passed on at once as the row's code
    Cancel,
    Substitute,
    Escape,
    ControlSequence,
    ControlString,
    StringTerminator,
    SkippedString,
};

struct VtControlEntry {
    VtControl action;
    std::int16_t code;
};

const VtControlEntry& VtControlOf(Byte byte);

enum class VtEscapeAction : std::uint8_t {
    Emit,
    Ignore,
    Designate94,
    Designate96,
    ControlSequence,
    ControlString,
    SkippedString,
    StringTerminator,
    CursorAddress,
    PrinterOn,
    PrinterOff,  // outside the printer controller, a string terminator
};

struct VtEscapeRow {
    Byte byte;
    VtEscapeAction action;
    std::int16_t code;
    std::int16_t param;
};

// Nothing when the byte is an intermediate.
const VtEscapeRow* VtFindEscape(bool vt52, Byte byte);
std::size_t VtEscapeRowCount(bool vt52);

struct VtIntermediateRow {
    Byte intermediate;
    Byte final;
    std::int16_t code;  // 0: recognised and ignored
    std::int16_t param;
};

const VtIntermediateRow* VtFindIntermediate(Byte intermediate, Byte final);

// The classes of the bytes of a parameter part.
enum class VtParamClass : std::uint8_t { Digit, Separator, Marker, Control, Final };
VtParamClass VtParamClassOf(Byte byte);
// The marker bit of a private or intermediate byte, 0 for any other.
std::uint32_t VtMarkerBit(Byte byte);
// Bits that match no row, for a control byte among the parameters.
inline constexpr std::uint32_t kVtNoRowMask = 1u << 16;

namespace vt_marker {
inline constexpr std::uint16_t kQuestion = 1, kGreater = 2, kBang = 4, kQuote = 8, kDollar = 16,
                               kAmpersand = 32, kStar = 64, kSpace = 128, kPlus = 256, kEqual = 512,
                               kApostrophe = 1024;
}

enum class VtRule : std::int8_t { Selector, Count, Pairs };

struct VtCommandRow {
    Byte final;
    std::uint16_t mask;
    VtRule rule;
    std::int16_t selector;  // of a selector row
    std::int8_t count;      // of a count row: the most parameters
    std::int16_t value;     // a selector row's params[0]; a count row's default
    std::int16_t code;      // 0: recognised and ignored
};

// The rows of one final byte and marker mask, in ascending selector order; empty when none.
std::span<const VtCommandRow> VtFindCommand(Byte final, std::uint32_t mask);
std::size_t VtCommandRowCount();

enum class VtStringKind : std::uint8_t {
    RestoreTerminalState,
    StatusRequest,
    RestorePresentation,
    AssignSupplemental,
    Skipped,
    DefineMacro,
    SoftFont,
    UserDefinedKeys,
};

struct VtStringRow {
    Byte final;
    std::uint16_t mask;
    VtStringKind kind;
};

const VtStringRow* VtFindString(Byte final, std::uint32_t mask);

}  // namespace vantro
