// The input fields of a block-mode screen and the operations on them. Positions are buffer positions;
// "text" is a character other than null and blank, or any ALA position.
#pragma once

#include <optional>

#include "engine/session.h"
#include "shared/profile.h"

namespace vantro {

// In the 3270 field attribute plane.
namespace attr {
inline constexpr Byte kAttribute = 0x80;
inline constexpr Byte kProtected = 0x20;
inline constexpr Byte kNumeric = 0x10;
inline constexpr Byte kDisplayMask = 0x0C;
inline constexpr Byte kDetectable = 0x04;
inline constexpr Byte kIntensified = 0x08;
inline constexpr Byte kNonDisplay = 0x0C;
inline constexpr Byte kModified = 0x01;
// On a data position: a character of the ALA set.
inline constexpr Byte kAlaMark = 0x08;
// What the plane keeps of the host's attribute byte.
inline constexpr Byte kHostMask = 0x3D;
}  // namespace attr

// The extended-attribute plane of a 3270 screen: the highlighting in the top two bits, below them the
// colour number (0 for the default colour).
namespace xattr {
inline constexpr Byte kHighlightMask = 0xC0;
inline constexpr Byte kBlink = 0x40;
inline constexpr Byte kReverse = 0x80;
inline constexpr Byte kUnderscore = 0xC0;
inline constexpr Byte kColorMask = 0x3E;
inline constexpr int kColorShift = 1;
}  // namespace xattr

// The character-set plane of a 3270 screen: the character set in the low four bits, the transparency in
// the high four.
namespace cset {
inline constexpr Byte kSetMask = 0x0F;
inline constexpr Byte kApl = 0x01;
inline constexpr Byte kTransparencyMask = 0xF0;
inline constexpr Byte kOr = 0x10;
inline constexpr Byte kXor = 0x20;
inline constexpr Byte kOpaque = 0x40;
}  // namespace cset

// In the 5250 field format word.
namespace ffw {
inline constexpr unsigned kBypass = 0x2000;
inline constexpr unsigned kDupEnabled = 0x1000;
inline constexpr unsigned kModified = 0x0800;
inline constexpr unsigned kShiftMask = 0x0700;
inline constexpr unsigned kMonocase = 0x0020;
inline constexpr unsigned kMandatoryEnter = 0x0008;
// The shift and edit types under kShiftMask.
namespace shift {
inline constexpr unsigned kAlphaOnly = 0x0100;
inline constexpr unsigned kNumericOnly = 0x0300;
inline constexpr unsigned kDigitsOnly = 0x0500;
inline constexpr unsigned kIo = 0x0600;
inline constexpr unsigned kSignedNumeric = 0x0700;
}  // namespace shift
}  // namespace ffw

// A 5250 field attribute as the character plane holds it, in the position before its field.
namespace attr5250 {
inline constexpr Byte kFirst = 0x20;
inline constexpr Byte kLast = 0x3F;
// The attribute that governs a position when none stands before it.
inline constexpr Byte kNormal = 0x20;
inline constexpr Byte kDisplayMask = 0x07;
inline constexpr Byte kNonDisplay = 0x07;
}  // namespace attr5250

bool Is5250Attribute(Byte code);
bool IsNonDisplay5250(Byte attribute);

enum class FieldResult { Done = 0, Refused = 1 };

enum class FieldFlags : unsigned { None = 0, Protected = 1, NonDisplay = 2 };

template <>
inline constexpr bool kIsBitSet<FieldFlags> = true;

struct FieldInfo {
    unsigned formatWord = 0;
    int first = 0;
    int length = 0;
};

// Spans for InsertInField; any other value counts positions from the insert point.
inline constexpr int kSpanFieldEnd = -1;
inline constexpr int kSpanFieldOrRowEnd = -2;

// EBCDIC character classes.
bool IsEbcdicLower(Byte code);
bool IsEbcdicAlphabetic(Byte code);
bool IsEbcdicDigit(Byte code);
bool IsNumericPunctuation(Byte code);

bool IsTextAt(const Session& session, int position);

// Rebuilds the list after a write, from the field attribute plane.
void Build3270FieldList(Session& session);

// The index of the first non-bypass entry that holds the position.
const FieldEntry* FindInputFieldAt(const Session& session, int position, int* index = nullptr);
// The index of the entry that starts there, or the count when none does.
int FieldEntryStartingAt(const Session& session, int first);
int SkipBypassEntries(const Session& session, int index, int direction);
int FirstInputPosition(const Session& session);

// 3270: the field attribute at or before the position, wrapping; nothing on an unformatted screen.
std::optional<int> GoverningAttribute(const Session& session, int position);
// 3270: the nearest field attribute from the position on in the direction (+1, -1); 0 when none.
int FindFieldAttribute(const Session& session, int position, int direction);
bool IsProtectedAt(const Session& session, int position, int* attributePosition = nullptr);
FieldFlags GetFieldFlagsAt(const Session& session, int position);
bool IsAttributePosition(const Session& session, int position, FieldFlags* flags = nullptr,
                         int* entryIndex = nullptr);
Byte Get5250AttributeAt(const Session& session, int position);
bool IsNonDisplayAt(const Session& session, int position);
bool IsAlaPosition(const Session& session, int position);
// With no entry and an empty list the info is 0, 1 and the screen size - 1.
const FieldEntry* GetFieldInfoAt(const Session& session, int position, FieldInfo* info);

FieldResult SetFieldModified(Session& session, int position);
FieldResult PutInputChar(Session& session, Byte character, int position);
FieldResult InsertInField(Session& session, int position, int count, bool mark, int span);
FieldResult DeleteInField(Session& session, int position, int count, bool mark, bool multiLine);
FieldResult DeleteWord(Session& session, int position, bool mark, bool multiLine);
// The input positions of a range on one row: deleted and shifted, blanked, or nulled, as the mode says.
void EraseInputRange(Session& session, int position, int count, bool mark, CutMode mode);
FieldResult FillNullsWithBlanks(Session& session, int position);

// All planes of a 3270 or 5250 screen, the character plane alone of a VT screen. Overlapping is allowed.
void MovePositions(Session& session, int destination, int source, int count);
void FillPositions(Session& session, int position, int count, Byte character);

// Navigation. The out positions may be null.
const FieldEntry* NextInputField(const Session& session, int position, int* first);
const FieldEntry* PreviousInputField(const Session& session, int position, int* first);
FieldResult WordLeft(const Session& session, int position, int* result);
FieldResult WordRight(const Session& session, int position, int* result);
int NextRowField(const Session& session, int position);
int FieldEndPosition(const Session& session, int position);
int LastFieldPositionBefore(const Session& session);

// Sets the numeric-field and selector-pen-field flags of the status line.
FieldResult UpdateFieldIndicators(Session& session, int position);

}  // namespace vantro
