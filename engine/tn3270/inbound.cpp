/*
 * Turns the screen planes into the replies that a host read or an attention key sends.
 * Build3270InboundRecord chooses the parts by read type and AID, then walks the screen through
 * Append3270PositionData, which writes an attribute or a character and moves on by one position.
 * The reply mode and the attribute values last sent live in the session's 3270 state, so the bytes
 * for one position depend on those before it in the same record. Records begin with an internal
 * two-byte prefix, which SendInboundRecord strips.
 */
#include "engine/tn3270/inbound.h"

#include <algorithm>

#include "engine/frontend.h"
#include "engine/screen/changes.h"
#include "engine/screen/ebcdic.h"
#include "engine/screen/fields.h"
#include "engine/screen/presentation_space.h"
#include "engine/tn3270/codes.h"
#include "engine/tn3270/interpreter.h"
#include "engine/tn3270/state.h"

namespace vantro {

// Numbers outside 1 to 24 give kNone; 13 takes index 12, which is 0xC1.
Byte aid::ProgramFunction(int number) {
    static constexpr std::array<Byte, 24> kCodes = {0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8,
                                                    0xF9, 0x7A, 0x7B, 0x7C, 0xC1, 0xC2, 0xC3, 0xC4,
                                                    0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0x4A, 0x4B, 0x4C};
    return number >= 1 && number <= 24 ? kCodes[number - 1] : kNone;
}

namespace {

using ebcdic::kBlank;
constexpr std::array<Byte, 4> kTestRequestHeader = {0x01, 0x6C, 0x61, 0x02};
constexpr Byte kTestRequestEnd = 0x03;

// The attribute types of character reply mode, in the order in which they are sent.
constexpr std::array<Byte, 4> kCharacterAttributeTypes = {
    attribute_type::kHighlighting, attribute_type::kColor, attribute_type::kCharacterSet,
    attribute_type::kTransparency};

bool IsPaOrClear(Byte code) {
    return code == aid::kPa1 || code == aid::kPa2 || code == aid::kPa3 || code == aid::kClear;
}

bool IsShortReadAid(Byte code) {
    return IsPaOrClear(code) || code == aid::kSysReq;
}

Byte HighlightingValue(Byte extended) {
    switch (extended & xattr::kHighlightMask) {
        case xattr::kBlink: return attribute_value::kBlink;
        case xattr::kReverse: return attribute_value::kReverse;
        case xattr::kUnderscore: return attribute_value::kUnderscore;
        default: return attribute_value::kDefault;
    }
}

// The stored colour is one higher than its offset from kFirstColor, which leaves 0 free to mean no
// colour: a stored 3 becomes 0xF0 + 3 - 1 = 0xF2.
Byte ColorValue(Byte extended) {
    const int color = (extended & xattr::kColorMask) >> xattr::kColorShift;
    return color == 0 ? attribute_value::kDefault
                      : static_cast<Byte>(attribute_value::kFirstColor + color - 1);
}

Byte TransparencyValue(Byte characterSet) {
    switch (characterSet & cset::kTransparencyMask) {
        case cset::kOr: return attribute_value::kTransparentOr;
        case cset::kXor: return attribute_value::kTransparentXor;
        case cset::kOpaque: return attribute_value::kOpaque;
        default: return attribute_value::kDefault;
    }
}

Byte AttributeValue(const Session& session, int position, Byte type) {
    const ScreenPlanes& planes = session.planes();
    switch (type) {
        case attribute_type::kHighlighting: return HighlightingValue(planes.extendedAttributes[position]);
        case attribute_type::kColor: return ColorValue(planes.extendedAttributes[position]);
        case attribute_type::kCharacterSet:
            return CharacterSetToLcid(planes.characterSets[position] & cset::kSetMask);
        default: return TransparencyValue(planes.characterSets[position]);
    }
}

void AppendAttributePosition(Session& session, int position, Bytes& out, ReadType type) {
    const ScreenPlanes& planes = session.planes();
    const Byte attribute = AddressCode(planes.fieldAttributes[position] & attr::kHostMask);
    // A modified read names a field by the address of its first data position, not by its
    // attribute. An attribute in the last cell of a 1920-position screen therefore gives address
    // 0, since the step wraps.
    if (type != ReadType::Buffer) {
        out.push_back(order::kSetBufferAddress);
        Encode3270Address(out, StepPosition(session, position, 1));
    } else if (State3270(session).replyMode == ReplyMode::Field) {
        Append(out, {order::kStartField, attribute});
    } else {
        const Byte extended = planes.extendedAttributes[position];
        Bytes pairs = {attribute_type::kFieldAttribute, attribute};
        if (extended & xattr::kHighlightMask)
            Append(pairs, {attribute_type::kHighlighting, HighlightingValue(extended)});
        if (extended & xattr::kColorMask) Append(pairs, {attribute_type::kColor, ColorValue(extended)});
        // The count is of pairs, not bytes: a field with a colour but no highlighting has two
        // pairs, so 0x29 0x02 is followed by four bytes.
        Append(out, {order::kStartFieldExtended, LowByte(pairs.size() / 2)});
        Append(out, pairs);
    }
}

void AppendDataPosition(Session& session, int position, Bytes& out, ReadType type) {
    // A selector pen read reports only which fields are meant, so their addresses go out without
    // any text.
    if (type == ReadType::SelectorPen) return;
    if (IsAlaPosition(session, position)) return;
    Tn3270State& state = State3270(session);
    if (state.replyMode == ReplyMode::Character) {
        for (std::size_t slot = 0; slot < kCharacterAttributeTypes.size(); ++slot) {
            const Byte kind = kCharacterAttributeTypes[slot];
            if (std::ranges::find(state.replyAttributeTypes, kind) == state.replyAttributeTypes.end())
                continue;
            const Byte value = AttributeValue(session, position, kind);
            // An attribute is sent only where it changes and holds for the characters after it.
            // The slots start at 0 in each record, so a leading run with value 0 sends nothing.
            // The slot is updated even if the null character below is then dropped, because the
            // order is already in the record.
            if (value == state.lastSentAttributes[slot]) continue;
            Append(out, {order::kSetAttribute, kind, value});
            state.lastSentAttributes[slot] = value;
        }
    }
    Byte character = session.planes().characters[position];
    // A buffer read keeps nulls, as the host counts positions by them. Other reads drop them, or
    // send blanks under convertNulls so that the text after a gap keeps its column.
    if (character == 0 && type != ReadType::Buffer) {
        if (!session.profile.convertNulls) return;
        character = kBlank;
    }
    if ((session.planes().characterSets[position] & cset::kSetMask) == cset::kApl)
        out.push_back(order::kGraphicEscape);
    out.push_back(character);
}

void AppendUnformattedScreen(Session& session, Bytes& out, ReadType type) {
    const std::span<const Byte> characters = session.planes().characters.first(session.screenSize());
    int end = session.screenSize();
    // With convertNulls each null would become a blank, so the nulls behind the last character are
    // cut off first: A, B, null, C and then only nulls gives an end of 4 and sends A, B, blank, C.
    // An empty screen gives 0. Without the setting the nulls drop out one by one in
    // AppendDataPosition.
    if (session.profile.convertNulls) {
        const auto lastText =
            std::ranges::find_if(characters.rbegin(), characters.rend(), [](Byte code) { return code != 0; });
        end = static_cast<int>(characters.rend() - lastText);
    }
    int position = 0;
    for (int count = 0; count < end; ++count) Append3270PositionData(session, position, out, type);
}

// Goes once round the screen from the first modified attribute, or from position 0 if there is
// none. Steps are counted from that start, so a field that wraps past the last position is still
// handled as one.
void AppendModifiedFields(Session& session, Bytes& out, ReadType type) {
    const std::span<const Byte> attributes = session.planes().fieldAttributes;
    const int size = session.screenSize();
    int start = 0;
    for (int at = 0; at < size; ++at) {
        if ((attributes[at] & attr::kAttribute) && (attributes[at] & attr::kModified)) {
            start = at;
            break;
        }
    }
    const int selectorPenField = State3270(session).selectorPenField;
    for (int step = 0; step < size;) {
        const int at = StepPosition(session, start, step);
        const Byte attribute = attributes[at];
        if (!(attribute & attr::kAttribute)) {
            ++step;
            continue;
        }
        const int length = MeasureField(session, at, false);
        // The field picked with the selector pen is sent even when its modified bit is off.
        const bool sent =
            (attribute & attr::kModified) || (type == ReadType::SelectorPen && at == selectorPenField);
        if (sent) {
            int position = at;
            for (int count = 0; count < length; ++count) Append3270PositionData(session, position, out, type);
        }
        // The field's data runs to the next attribute, whatever part of it was sent.
        int skip = 1;
        while (skip < size && !(attributes[StepPosition(session, at, skip)] & attr::kAttribute)) ++skip;
        // With attributes at 10 and 20 and three characters before trailing nulls, convertNulls
        // makes length 4 but skip 10, so the next step lands on the attribute at 20. Advancing by
        // length would walk the nulls again.
        step += skip;
    }
}

bool IsFormatted(const Session& session) {
    const std::span<const Byte> attributes = session.planes().fieldAttributes.first(session.screenSize());
    return std::ranges::any_of(attributes, [](Byte attribute) { return attribute & attr::kAttribute; });
}

}  // namespace

// The position moves on even when nothing was appended, so callers count positions rather than
// bytes.
void Append3270PositionData(Session& session, int& position, Bytes& out, ReadType type) {
    if (session.planes().fieldAttributes[position] & attr::kAttribute) {
        AppendAttributePosition(session, position, out, type);
    } else {
        AppendDataPosition(session, position, out, type);
    }
    position = StepPosition(session, position, 1);
}

// An attribute followed by A, B and two nulls measures 5, or 3 when convertNulls trims the nulls.
// The count stops one short of the screen size, so a screen with a single attribute measures
// exactly the whole screen instead of looping.
int MeasureField(const Session& session, int attributePosition, bool keepTrailingNulls) {
    const ScreenPlanes& planes = session.planes();
    const int size = session.screenSize();
    int count = 0;
    while (count + 1 < size && !(planes.fieldAttributes[StepPosition(session, attributePosition, count + 1)] &
                                 attr::kAttribute)) {
        ++count;
    }
    if (session.profile.convertNulls && !keepTrailingNulls) {
        while (count > 0 && planes.characters[StepPosition(session, attributePosition, count)] == 0) --count;
    }
    return count + 1;
}

void CollectSscpLuText(const Session& session, Bytes& out) {
    const ScbScreenState& screen = session.screen();
    const std::span<const Byte> characters = session.planes().characters;
    // Nothing is collected when the cursor stands at or before the buffer address; this range does
    // not wrap.
    for (int at = screen.bufferAddress; at < screen.cursor && at < session.screenSize(); ++at) {
        if (characters[at] != 0) out.push_back(characters[at]);
    }
}

void Build3270InboundRecord(Session& session, ReadType type, Byte code) {
    ScbScreenState& screen = session.screen();
    State3270(session).lastSentAttributes.fill(0);
    if (code != 0) screen.aid = code;
    // The lock stays on after the record is sent. Host reads that must leave it as it was go
    // through ReadKeepingLock, which puts it back.
    if (type != ReadType::Buffer) SetKeyboardLock(session, KeyboardLock::WaitingForHost);

    // The kind byte is filled in below, once the graphics reply that may come first is in place.
    Bytes record = {kRecordType3270, 0};
    if (!IsPaOrClear(screen.aid)) AppendGraphicsReply(session, screen.aid, record);
    // The graphics reply above sees the stored AID before 1 and 2 are replaced by Enter; the
    // record itself carries the replaced value, so the two steps must keep this order.
    if (screen.aid == 0x01 || screen.aid == 0x02) screen.aid = aid::kEnter;
    const Byte sent = screen.aid;

    if (type == ReadType::Buffer) {
        record[1] = ToInt(InboundKind::ReadBuffer);
        record.push_back(sent);
        Encode3270Address(record, screen.cursor);
        // After a write that only set the buffer address, the reply starts there and still covers
        // the whole screen: from 1000 on a 1920-position screen it runs to 1919 and then from 0 to
        // 999.
        int position = State3270(session).readBufferFromAddress ? screen.bufferAddress : 0;
        for (int count = 0; count < session.screenSize(); ++count) {
            Append3270PositionData(session, position, record, type);
        }
        SendInboundRecord(session, record);
        return;
    }

    // The screen is erased before the reply is built, so even a read of all modified fields finds
    // it empty.
    if (sent == aid::kClear) {
        ResetGraphics(session);
        ClearPresentationSpace(session, true, true);
    }
    record[1] = ToInt(InboundKind::ReadModified);
    record.push_back(sent);
    const bool testRequest = sent == aid::kTestRequest;
    if (testRequest) Append(record, kTestRequestHeader);
    // A short read carries the AID alone: for PA1 the record is 0xC4 0x06 0x6C, of which the host
    // receives 0x6C. ModifiedAll lifts this and sends cursor address and fields whatever the AID.
    const bool shortRead = type != ReadType::ModifiedAll && IsShortReadAid(sent);
    if (!shortRead) {
        // In a test request the header already stands where the cursor address would be.
        if (!testRequest) Encode3270Address(record, screen.cursor);
        if (IsFormatted(session)) {
            AppendModifiedFields(session, record, type);
        } else {
            AppendUnformattedScreen(session, record, type);
        }
        if (testRequest) record.push_back(kTestRequestEnd);
    }
    SendInboundRecord(session, record);
}

}  // namespace vantro
