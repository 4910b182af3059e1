#include "engine/tn3270/orders.h"

#include <array>
#include <utility>

#include "engine/frontend.h"
#include "engine/screen/fields.h"
#include "engine/tn3270/codes.h"
#include "engine/tn3270/interpreter.h"

namespace vantro {
namespace {

constexpr std::array<Byte, 3> kWindowClose = {0x2B, 0x5B, 0x4B};

// The extended attribute and character set that an attribute pair changes, and for field orders the
// attribute and outline of the field.
struct Attributes {
    Byte extended = 0;
    Byte characterSet = 0;
    Byte* field = nullptr;
    Byte* outline = nullptr;
};

enum class Tracker { Undecided, OnlySba, Other };

class Writer {
public:
    Writer(Session& session, ByteReader& orders)
        : session_(session), planes_(session.planes()), screen_(session.screen()), orders_(orders) {}

    WriteOutcome run();

private:
    DataStreamError item();
    DataStreamError graphicEscape();
    DataStreamError programTab();
    DataStreamError setBufferAddress();
    DataStreamError eraseUnprotectedToAddress();
    DataStreamError newLine();
    DataStreamError startField();
    DataStreamError setAttribute();
    DataStreamError startFieldExtended();
    DataStreamError modifyField();
    DataStreamError repeatToAddress();
    void storeCharacter(Byte character);

    std::optional<int> readScreenAddress(DataStreamError& error);
    DataStreamError applyPairs(int count, Attributes& attributes, bool fieldOrder);
    DataStreamError applyPair(Byte kind, Byte value, Attributes& attributes, bool fieldOrder);
    void placeAttribute(int at);
    void advance() { screen_.bufferAddress = StepPosition(session_, screen_.bufferAddress, 1); }

    Session& session_;
    const ScreenPlanes& planes_;
    ScbScreenState& screen_;
    ByteReader& orders_;
    Attributes current_;
    bool orderLast_ = true;
    Tracker tracker_ = Tracker::Undecided;
    bool dataStored_ = false;
    bool closeRequested_ = false;
    // The character set before a Graphic Escape, while the escape covers the next item.
    std::optional<Byte> escapedFrom_;
};

WriteOutcome Writer::run() {
    DataStreamError error = DataStreamError::None;
    while (!orders_.atEnd() && error == DataStreamError::None && !closeRequested_) {
        // An escape covers the one item after it; escapes in a row cover the item after the last.
        const bool escaping = orders_.peek() == order::kGraphicEscape;
        error = item();
        if (escapedFrom_ && !escaping) current_.characterSet = *std::exchange(escapedFrom_, std::nullopt);
    }
    if (escapedFrom_) current_.characterSet = *escapedFrom_;
    return {.error = error, .onlySetBufferAddress = tracker_ == Tracker::OnlySba, .dataStored = dataStored_};
}

DataStreamError Writer::item() {
    if (orders_.skipPrefix(kWindowClose)) {
        closeRequested_ = true;
        CloseSession(session_, CloseReason::User);
        return DataStreamError::None;
    }
    const Byte code = *orders_.peek();
    if (code != order::kSetBufferAddress) tracker_ = Tracker::Other;
    switch (code) {
        case order::kGraphicEscape: return graphicEscape();
        case order::kProgramTab: return programTab();
        case order::kSetBufferAddress: return setBufferAddress();
        case order::kEraseUnprotectedToAddress: return eraseUnprotectedToAddress();
        case order::kInsertCursor:
            orders_.skip(1);
            screen_.cursor = screen_.bufferAddress;
            orderLast_ = true;
            return DataStreamError::None;
        case order::kNewLine: return newLine();
        case order::kStartField: return startField();
        case order::kSetAttribute: return setAttribute();
        case order::kStartFieldExtended: return startFieldExtended();
        case order::kModifyField: return modifyField();
        case order::kRepeatToAddress: return repeatToAddress();
        default: storeCharacter(*orders_.readByte()); return DataStreamError::None;
    }
}

DataStreamError Writer::graphicEscape() {
    orders_.skip(1);
    // A second escape in a row keeps the set that the first one saved.
    if (!escapedFrom_) escapedFrom_ = current_.characterSet;
    current_.characterSet |= cset::kApl;
    return DataStreamError::None;
}

DataStreamError Writer::programTab() {
    orders_.skip(1);
    const int size = session_.screenSize();
    const int from = screen_.bufferAddress;
    int to = 0;
    for (int at = from; at < size; ++at) {
        const Byte attribute = planes_.fieldAttributes[at];
        if ((attribute & attr::kAttribute) && !(attribute & attr::kProtected)) {
            to = at + 1 < size ? at + 1 : 0;
            break;
        }
    }
    if (!orderLast_) {
        const int end = to == 0 ? size : to;
        for (int at = from; at < end && !(planes_.fieldAttributes[at] & attr::kAttribute); ++at) {
            planes_.characters[at] = 0;
            planes_.extendedAttributes[at] = 0;
            planes_.fieldAttributes[at] = 0;
            planes_.characterSets[at] = 0;
            planes_.outlines[at] = 0;
            MarkChanged(session_, at);
        }
    }
    screen_.bufferAddress = to;
    return DataStreamError::None;
}

std::optional<int> Writer::readScreenAddress(DataStreamError& error) {
    const std::optional<int> address = Read3270Address(orders_);
    if (!address) {
        error = DataStreamError::TruncatedOrder;
    } else if (*address >= session_.screenSize()) {
        error = DataStreamError::BadAddress;
    } else {
        return address;
    }
    return std::nullopt;
}

DataStreamError Writer::setBufferAddress() {
    orders_.skip(1);
    if (tracker_ == Tracker::Undecided) tracker_ = Tracker::OnlySba;
    orderLast_ = true;
    DataStreamError error = DataStreamError::None;
    if (const std::optional<int> address = readScreenAddress(error)) screen_.bufferAddress = *address;
    return error;
}

DataStreamError Writer::eraseUnprotectedToAddress() {
    orders_.skip(1);
    orderLast_ = true;
    DataStreamError error = DataStreamError::None;
    const std::optional<int> stop = readScreenAddress(error);
    if (!stop) return error;
    EraseUnprotectedRange(session_, screen_.bufferAddress, *stop, MdtAction::Keep, true);
    screen_.bufferAddress = *stop;
    return DataStreamError::None;
}

DataStreamError Writer::newLine() {
    orders_.skip(1);
    const int columns = session_.columns();
    const int next = (screen_.bufferAddress / columns + 1) * columns;
    screen_.bufferAddress = next < session_.screenSize() ? next : 0;
    screen_.cursor = screen_.bufferAddress;
    dataStored_ = true;
    orderLast_ = false;
    return DataStreamError::None;
}

// Makes the buffer address a field attribute position with nothing set yet.
void Writer::placeAttribute(int at) {
    const bool wasAttribute = planes_.fieldAttributes[at] & attr::kAttribute;
    planes_.characters[at] = 0;
    planes_.fieldAttributes[at] = attr::kAttribute;
    planes_.extendedAttributes[at] = 0;
    planes_.characterSets[at] = 0;
    planes_.outlines[at] = 0;
    screen_.lastAttributePosition = at;
    // A new field changes how every later position is shown.
    if (wasAttribute) {
        MarkChanged(session_, at);
    } else {
        MarkAllChanged(session_);
    }
}

DataStreamError Writer::startField() {
    orders_.skip(1);
    orderLast_ = true;
    const std::optional<Byte> attribute = orders_.readByte();
    if (!attribute) return DataStreamError::TruncatedOrder;
    const int at = screen_.bufferAddress;
    placeAttribute(at);
    planes_.fieldAttributes[at] = (*attribute & attr::kHostMask) | attr::kAttribute;
    advance();
    return DataStreamError::None;
}

DataStreamError Writer::setAttribute() {
    orders_.skip(1);
    orderLast_ = true;
    const std::optional<ByteView> pair = orders_.readBytes(2);
    if (!pair) return DataStreamError::TruncatedOrder;
    const Byte kind = (*pair)[0];
    const Byte value = (*pair)[1];
    if (kind == attribute_type::kReset && value == 0) {
        current_.extended = 0;
        current_.characterSet = 0;
        // A reset inside a Graphic Escape leaves the escape nothing to restore.
        if (escapedFrom_) escapedFrom_ = 0;
        return DataStreamError::None;
    }
    return applyPair(kind, value, current_, false);
}

DataStreamError Writer::applyPairs(int count, Attributes& attributes, bool fieldOrder) {
    DataStreamError error = DataStreamError::None;
    for (int pair = 0; pair < count; ++pair) {
        const ByteView bytes = *orders_.readBytes(2);
        const DataStreamError pairError = applyPair(bytes[0], bytes[1], attributes, fieldOrder);
        if (error == DataStreamError::None) error = pairError;
    }
    return error;
}

DataStreamError Writer::applyPair(Byte kind, Byte value, Attributes& attributes, bool fieldOrder) {
    switch (kind) {
        case attribute_type::kHighlighting: {
            const Byte highlight = value == attribute_value::kBlink        ? xattr::kBlink
                                   : value == attribute_value::kReverse    ? xattr::kReverse
                                   : value == attribute_value::kUnderscore ? xattr::kUnderscore
                                                                           : Byte{0};
            attributes.extended = (attributes.extended & ~xattr::kHighlightMask) | highlight;
            return DataStreamError::None;
        }
        case attribute_type::kColor: {
            const Byte color =
                value >= attribute_value::kFirstColor
                    ? static_cast<Byte>((value - attribute_value::kFirstColor + 1) << xattr::kColorShift)
                    : 0;
            attributes.extended = (attributes.extended & ~xattr::kColorMask) | color;
            if (!screen_.extendedColorInUse) {
                screen_.extendedColorInUse = true;
                MarkAllChanged(session_);
            }
            return DataStreamError::None;
        }
        case attribute_type::kCharacterSet:
            attributes.characterSet = (attributes.characterSet & cset::kTransparencyMask) |
                                      (LcidToCharacterSet(value) & cset::kSetMask);
            return DataStreamError::None;
        case attribute_type::kTransparency: {
            const Byte transparency = value == attribute_value::kTransparentOr    ? cset::kOr
                                      : value == attribute_value::kTransparentXor ? cset::kXor
                                      : value == attribute_value::kOpaque         ? cset::kOpaque
                                                                                  : Byte{0};
            attributes.characterSet = (attributes.characterSet & cset::kSetMask) | transparency;
            return DataStreamError::None;
        }
        case attribute_type::kFieldAttribute:
            if (!fieldOrder) break;
            *attributes.field = (value & attr::kHostMask) | attr::kAttribute;
            return DataStreamError::None;
        case attribute_type::kFieldOutlining:
            if (!fieldOrder) break;
            *attributes.outline = value & 0x0F;
            return DataStreamError::None;
        default: break;
    }
    return DataStreamError::BadAttribute;
}

DataStreamError Writer::startFieldExtended() {
    orders_.skip(1);
    orderLast_ = true;
    const std::optional<Byte> count = orders_.readByte();
    if (!count || orders_.remaining() < 2u * *count) return DataStreamError::TruncatedOrder;
    const int at = screen_.bufferAddress;
    placeAttribute(at);
    Attributes field{.field = &planes_.fieldAttributes[at], .outline = &planes_.outlines[at]};
    const DataStreamError error = applyPairs(*count, field, true);
    planes_.extendedAttributes[at] = field.extended;
    planes_.characterSets[at] = field.characterSet;
    advance();
    return error;
}

DataStreamError Writer::modifyField() {
    orders_.skip(1);
    orderLast_ = true;
    const std::optional<Byte> count = orders_.readByte();
    if (!count || orders_.remaining() < 2u * *count) return DataStreamError::TruncatedOrder;
    const int at = screen_.bufferAddress;
    if (!(planes_.fieldAttributes[at] & attr::kAttribute)) return DataStreamError::TruncatedOrder;
    DataStreamError error = DataStreamError::None;
    if (*count > 0) {
        Attributes field{.extended = planes_.extendedAttributes[at],
                         .characterSet = planes_.characterSets[at],
                         .field = &planes_.fieldAttributes[at],
                         .outline = &planes_.outlines[at]};
        error = applyPairs(*count, field, true);
        planes_.extendedAttributes[at] = field.extended;
        planes_.characterSets[at] = field.characterSet;
        MarkAllChanged(session_);
    }
    advance();
    return error;
}

DataStreamError Writer::repeatToAddress() {
    orders_.skip(1);
    orderLast_ = true;
    const bool escaped = orders_.peek(2) == order::kGraphicEscape;
    if (orders_.remaining() < (escaped ? 4u : 3u)) return DataStreamError::TruncatedOrder;
    DataStreamError error = DataStreamError::None;
    const std::optional<int> stop = readScreenAddress(error);
    if (escaped) orders_.skip(1);
    const Byte character = *orders_.readByte();
    if (!stop) return error;

    const Byte characterSet = escaped ? current_.characterSet | cset::kApl : current_.characterSet;
    const int size = session_.screenSize();
    int count = (*stop - screen_.bufferAddress + size) % size;
    if (count == 0) count = size;
    bool attributeOverwritten = false;
    for (int step = 0; step < count; ++step) {
        const int at = StepPosition(session_, screen_.bufferAddress, step);
        attributeOverwritten |= (planes_.fieldAttributes[at] & attr::kAttribute) != 0;
        planes_.characters[at] = character;
        planes_.fieldAttributes[at] = 0;
        planes_.extendedAttributes[at] = current_.extended;
        planes_.characterSets[at] = characterSet;
        planes_.outlines[at] = 0;
        MarkChanged(session_, at);
    }
    if (attributeOverwritten) MarkAllChanged(session_);
    screen_.bufferAddress = *stop;
    return DataStreamError::None;
}

void Writer::storeCharacter(Byte character) {
    const int at = screen_.bufferAddress;
    const bool wasAttribute = planes_.fieldAttributes[at] & attr::kAttribute;
    planes_.characters[at] = character;
    planes_.fieldAttributes[at] = 0;
    planes_.extendedAttributes[at] = current_.extended;
    planes_.characterSets[at] = current_.characterSet;
    planes_.outlines[at] = 0;
    if (wasAttribute) {
        MarkAllChanged(session_);
    } else {
        MarkChanged(session_, at);
    }
    advance();
    if (screen_.sscpLuMode) screen_.cursor = screen_.bufferAddress;
    dataStored_ = true;
    orderLast_ = false;
}

}  // namespace

WriteOutcome InterpretOrders(Session& session, ByteReader& orders) {
    return Writer(session, orders).run();
}

}  // namespace vantro
