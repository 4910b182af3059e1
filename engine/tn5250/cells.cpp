/*
 * Turns the planes of a 5250 screen into display cells. Attribute bytes sit in the character plane
 * itself, take up a position shown as a blank and govern the positions after them. Build5250Cells
 * walks the whole screen and carries the current attribute along, with extended attributes and
 * colours able to override it. Build5250Cell works out one position by looking up its governing
 * attribute. Both pass a Look, made of flags and a colour index, through CellOf. The colour table
 * is shared by all sessions.
 */
#include "engine/tn5250/cells.h"

#include <algorithm>
#include <array>

#include "engine/screen/fields.h"
#include "engine/translation.h"

namespace vantro {
namespace {

namespace look {
constexpr Byte kReverse = 0x01;
constexpr Byte kHighIntensity = 0x02;
constexpr Byte kUnderline = 0x04;
constexpr Byte kBlink = 0x08;
constexpr Byte kColumnSeparators = 0x10;
constexpr Byte kNonDisplay = 0x80;
}  // namespace look

constexpr Byte kFirstAttribute = 0x20;
constexpr Byte kLastAttribute = 0x3F;
constexpr Byte kTransparent = 0x80;
constexpr Byte kEndOfExtended = 0x80;
constexpr int kAttributeCount = 32;

using AttributeTable = std::array<Byte, kAttributeCount>;

// By attribute byte - 0x20.
AttributeTable& ColourTable() {
    // Not constant, unlike the monochrome table, because Apply5250DisplayCompatibility edits it in
    // place.
    static AttributeTable table = {0x00, 0x01, 0x00, 0x01, 0x04, 0x05, 0x04, 0x80, 0x00, 0x01, 0x08,
                                   0x09, 0x04, 0x05, 0x0C, 0x80, 0x10, 0x11, 0x10, 0x11, 0x14, 0x15,
                                   0x14, 0x90, 0x00, 0x01, 0x00, 0x01, 0x04, 0x05, 0x04, 0x90};
    return table;
}

// The entries are look flags. Attribute 0x25 has index 5 and gives 0x05, which is reverse and
// underline; every eighth entry carries the non-display bit.
constexpr AttributeTable kMonochromeTable = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x80, 0x08, 0x09, 0x0A,
                                             0x0B, 0x0C, 0x0D, 0x0E, 0x80, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15,
                                             0x16, 0x90, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x90};

// The colour index of each extended foreground colour, by value & 0x0F.
constexpr std::array<Byte, 16> kExtendedColours = {0x07, 0x07, 0x1E, 0x1E, 0x00, 0x00, 0x10, 0x10,
                                                   0x08, 0x08, 0x18, 0x18, 0x12, 0x12, 0x06, 0x06};

bool IsAttributeByte(Byte character) {
    return character >= kFirstAttribute && character <= kLastAttribute;
}

bool ColourDisplay(const Session& session) {
    return session.screen().extendedAttributes;
}

struct Look {
    Byte flags = 0;
    int colorIndex = 0;
};

// The index must be 0 to 31. A colour display uses it as the colour index too, while a monochrome
// one has just two colour indexes: 0, or 2 for high intensity.
Look AttributeLook(const Session& session, int index) {
    if (ColourDisplay(session)) return {ColourTable()[index], index};
    const Byte flags = kMonochromeTable[index];
    return {flags, flags & look::kHighIntensity};
}

Byte ShownCharacter(const Session& session, Byte code, bool showNull) {
    Byte shown = EbcdicToAscii(session, code);
    if (session.profile.displayUpperCase) shown = UpperCaseCharacter(shown);
    // A code with no translation is treated like a null.
    if (shown == 0 || code == 0) return showNull ? kShownNull : ' ';
    return shown;
}

// The non-display flag has no effect here; callers must pass a blank for hidden positions. Blink
// shows only as italic, and only if the profile asks for it.
DisplayCell CellOf(const Session& session, const Look& look, Byte character) {
    const Profile& profile = session.profile;
    int foreground = profile.foregroundColors[look.colorIndex];
    int background = profile.backgroundColors[look.colorIndex];
    if (look.flags & look::kReverse) std::swap(foreground, background);
    DisplayCell cell;
    cell.colors = ColorPair(foreground, background);
    if (look.flags & look::kUnderline) cell.flags |= CellFlags::Underline;
    if (look.flags & look::kColumnSeparators) cell.flags |= kColumnSeparators;
    if ((look.flags & look::kBlink) && profile.blinkToItalic) cell.flags |= CellFlags::Italic;
    cell.character = character;
    return cell;
}

// Nulls show as a middle dot inside input fields, once the host has formatted the screen.
bool ShowsNullsAt(const Session& session, int position) {
    return session.profile.showNulls && session.fields().count > 0 &&
           session.screen().lastAttributePosition != 0 && FindInputFieldAt(session, position) != nullptr;
}

}  // namespace

void Build5250Cells(const Session& session, std::span<DisplayCell> cells) {
    const int size = std::min(session.screenSize(), static_cast<int>(cells.size()));
    const ScreenPlanes& planes = session.planes();
    const FieldList& list = session.fields();
    int attribute = 0;
    // When the first field starts at position 0 there is no position before it to hold its
    // attribute byte, so the value comes from the field list. Otherwise the walk starts as if
    // under 0x20.
    if (list.count > 0 && list.entries[0].first == 0 && IsAttributeByte(list.entries[0].extendedAttribute)) {
        attribute = list.entries[0].extendedAttribute - kFirstAttribute;
    }
    bool primaryActive = false;
    bool colourActive = false;
    Look look;
    for (int position = 0; position < size; ++position) {
        // A 0 in this plane changes nothing, so an extended attribute runs on until 0x80 ends it.
        // For example, 0x26 gives flags 0x06, high intensity and underline, and colour index 2.
        if (const Byte extended = planes.extendedAttributes[position]; extended == kEndOfExtended) {
            primaryActive = false;
            look.flags = 0;
        } else if (extended != 0) {
            primaryActive = true;
            look.flags = extended & 0x1F;
            look.colorIndex = extended & look::kHighIntensity;
        }
        // Works the same way for colour and is read second, so its colour index wins over the one
        // set just above. A value of 0xF2 picks entry 2, colour index 0x1E.
        if (const Byte colour = planes.characterSets[position]; colour == kEndOfExtended) {
            colourActive = false;
            look.flags = 0;
        } else if (colour != 0) {
            colourActive = true;
            look.colorIndex = kExtendedColours[colour & 0x0F];
        }
        const Byte character = planes.characters[position];
        // Transparent data may hold the same values as attribute bytes; the plane's mark keeps it
        // from being taken for one.
        const bool isAttribute =
            IsAttributeByte(character) && !(planes.fieldAttributes[position] & kTransparent);
        // The ordinary attribute applies only while neither override is running. The attribute's
        // own position takes the look of index 0.
        if (!primaryActive && !colourActive) look = AttributeLook(session, isAttribute ? 0 : attribute);
        const bool hidden = isAttribute || (look.flags & look::kNonDisplay);
        cells[position] =
            CellOf(session, look,
                   hidden ? ' ' : ShownCharacter(session, character, ShowsNullsAt(session, position)));
        // Done after the cell is built, so the attribute takes effect one position later: 0x22 at
        // position 80 governs from 81. It is tracked during overrides as well, ready for when they
        // end.
        if (isAttribute) attribute = character - kFirstAttribute;
    }
}

std::optional<DisplayCell> Build5250Cell(const Session& session, int position) {
    if (position < 0 || position >= session.screenSize() || IsNonDisplayAt(session, position))
        return std::nullopt;
    const Byte character = session.planes().characters[position];
    if (IsAttributeByte(character) && !(session.planes().fieldAttributes[position] & kTransparent)) {
        return CellOf(session, AttributeLook(session, 0), ' ');
    }
    const Look look = AttributeLook(session, Get5250AttributeAt(session, position) - kFirstAttribute);
    DisplayCell cell = CellOf(session, look, ShownCharacter(session, character, session.profile.showNulls));
    // Reversed cells lose the italic that stands for blink; Build5250Cells does not do this.
    if (look.flags & look::kReverse) cell.flags &= ~CellFlags::Italic;
    return cell;
}

void Apply5250DisplayCompatibility() {
    // Covers table indexes 20 to 23 and clears one bit, so 0x14 becomes 0x04 and 0x90 becomes
    // 0x80, still non-display. Calling it again changes nothing more.
    for (Byte attribute = 0x34; attribute <= 0x37; ++attribute) {
        ColourTable()[attribute - kFirstAttribute] &= ~look::kColumnSeparators;
    }
}

}  // namespace vantro
