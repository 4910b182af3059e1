/*
 * Carries out the Write To Display command: two control characters, then a run of orders and data
 * bytes that change the session's planes, field table, cursor and keyboard lock. One DisplayWriter
 * serves one command, and its run method passes each order to a handler. The handlers are tied
 * together by the buffer address, which lives in the session's screen block and outlasts the
 * command. A handler that returns false has already reported the error; run then stops without the
 * closing work in finish, and what earlier orders wrote stays.
 */
#include "engine/tn5250/data_stream.h"

#include <optional>

#include "engine/frontend.h"
#include "engine/screen/changes.h"
#include "engine/screen/fields.h"
#include "engine/screen/presentation_space.h"
#include "engine/tn5250/interpreter.h"
#include "engine/tn5250/replies.h"
#include "engine/tn5250/screen_image.h"
#include "engine/tn5250/state.h"
#include "engine/trace.h"
#include "shared/features.h"
#include "shared/text.h"

namespace vantro::tn5250 {
namespace {

// Appends an entry and hands it out through added; false means the table is full. A start inside
// the last entry gives true with added left untouched, so the caller presets it to nullptr and
// tests it. The exception is a lone entry over positions 1 to size - 1 with a blank attribute and
// format word 0, which is dropped to make way for the new field.
bool Add5250Field(Session& session, int first, int length, FieldEntry** added) {
    FieldList& list = session.fields();
    if (list.count > 0) {
        const FieldEntry& last = list.entries[list.count - 1];
        if (first < last.first + last.length) {
            const bool onlyDefault = list.count == 1 && last.first == 1 &&
                                     last.length == session.screenSize() - 1 &&
                                     last.extendedAttribute == kBlankAttribute && last.formatWord == 0;
            if (!onlyDefault) return true;
            list.count = 0;
        }
    }
    if (list.count >= kMaxFields) return false;
    list.entries[list.count] = {.first = first, .length = length};
    *added = &list.entries[list.count];
    ++list.count;
    return true;
}

class DisplayWriter {
public:
    DisplayWriter(Session& session, ByteReader& data) : session_(session), data_(data) {}

    // False when an order was rejected.
    bool run();

private:
    bool reject(Byte code, unsigned detailCode) {
        RejectOrder(session_, code, detailCode);
        return false;
    }
    // Can be -1 after Set Buffer Address with row 1, column 0, so it has to be brought to 0 before
    // it serves as an index.
    int& address() { return session_.screen().bufferAddress; }
    int size() const { return session_.screenSize(); }
    void startAtFirstPosition() {
        if (address() < 0) address() = 0;
    }
    void advance(int count = 1) {
        address() += count;
        if (address() >= size()) address() = 0;
    }
    std::optional<int> readPosition();
    void store(int position, Byte character, bool transparent) {
        session_.planes().characters[position] = character;
        Byte& flags = session_.planes().fieldAttributes[position];
        flags = transparent ? (flags | kTransparent) : (flags & ~kTransparent);
    }

    bool startOfHeader();
    bool repeatToAddress();
    bool eraseToAddress();
    bool transparentData();
    bool setBufferAddress();
    bool writeExtendedAttribute();
    bool insertCursor(bool move);
    bool startField();
    bool data(Byte byte);
    void finish();

    Session& session_;
    ByteReader& data_;
    // Second control character. It is filled before the first order runs because startOfHeader,
    // startField and finish test its bits.
    Byte cc2_ = 0;
    bool cursorMoved_ = false;
    // Position of the attribute that closes the last field drawn; -1 stands for none and lets even
    // address -1 pass in startField.
    int previousFieldEnd_ = -1;
};

// Turns a 1-based row and column into a 0-based position: on 80 columns, row 2, column 5 is 1 * 80
// + 5 - 1 = 84. A missing or out-of-range byte gives nothing, but what was read stays consumed.
std::optional<int> DisplayWriter::readPosition() {
    const std::optional<Byte> row = data_.readByte();
    const std::optional<Byte> column = data_.readByte();
    if (!row || !column) return std::nullopt;
    if (*row < 1 || *row > session_.rows() || *column < 1 || *column > session_.columns())
        return std::nullopt;
    return (*row - 1) * session_.columns() + *column - 1;
}

bool DisplayWriter::startOfHeader() {
    const std::optional<Byte> length = data_.readByte();
    if (!length || *length < 1 || *length > 7) return reject(order::kStartOfHeader, detail::kBadHeaderLength);
    const std::optional<ByteView> header = data_.readBytes(*length);
    if (!header) return reject(order::kStartOfHeader, detail::kBadHeaderLength);
    // The header has been read in full by now, so a rejected order leaves the old field table in
    // place. previousFieldEnd_ is reset with the table because new fields may start anywhere
    // again.
    FieldList& list = session_.fields();
    list.entries.fill({});
    list.count = 0;
    session_.screen().lastAttributePosition = 0;
    session_.screen().insertCursor = -1;
    previousFieldEnd_ = -1;
    Store5250Header(session_, *header);
    if (!(cc2_ & cc2::kUnlock)) SetKeyboardLock(session_, KeyboardLock::System);
    return true;
}

bool DisplayWriter::repeatToAddress() {
    const std::optional<int> target = readPosition();
    const std::optional<Byte> character = data_.readByte();
    if (!target || !character) return reject(order::kRepeatToAddress, detail::kBadPosition);
    // The target itself is filled: from address 10 to target 14 five cells are written and the
    // address ends at 15. A target on the last position wraps the address to 0. Address -1 passes
    // this test and then counts as 0.
    if (*target < address()) return reject(order::kRepeatToAddress, detail::kTargetBeforeAddress);
    startAtFirstPosition();
    for (int position = address(); position <= *target; ++position) store(position, *character, false);
    address() = *target;
    advance();
    return true;
}

bool DisplayWriter::eraseToAddress() {
    const std::optional<int> target = readPosition();
    if (!target) return reject(order::kEraseToAddress, detail::kBadPosition);
    const std::optional<Byte> length = data_.readByte();
    // The length counts its own byte, so 2 to 5 means that one to four type bytes follow.
    if (!length || *length < 2 || *length > 5)
        return reject(order::kEraseToAddress, detail::kBadEraseToAddress);
    const std::optional<ByteView> types = data_.readBytes(*length - 1);
    if (!types) return reject(order::kEraseToAddress, detail::kBadEraseToAddress);
    bool eraseCharacters = false;
    // Every type is checked before the first cell changes. Types 0x01 and 0x02 clear no
    // characters, yet the address still moves past the target.
    for (const Byte type : *types) {
        if (type == 0x00 || type == 0xFF) {
            eraseCharacters = true;
        } else if (type != 0x01 && type != 0x02) {
            return reject(order::kEraseToAddress, detail::kBadEraseToAddress);
        }
    }
    if (*target < address()) return reject(order::kEraseToAddress, detail::kTargetBeforeAddress);
    startAtFirstPosition();
    if (eraseCharacters) {
        for (int position = address(); position <= *target; ++position) store(position, 0, false);
    }
    address() = *target;
    advance();
    return true;
}

bool DisplayWriter::transparentData() {
    const std::optional<std::uint16_t> length = data_.readWord();
    if (!length) return reject(order::kTransparentData, detail::kBeyondScreen);
    startAtFirstPosition();
    if (*length > size() - address()) return reject(order::kTransparentData, detail::kBeyondScreen);
    // Taken by length and not byte by byte in run, so values equal to an order code or the escape
    // are stored as data.
    const std::optional<ByteView> bytes = data_.readBytes(*length);
    if (!bytes) return reject(order::kTransparentData, detail::kBeyondScreen);
    for (std::size_t index = 0; index < bytes->size(); ++index) {
        store(address() + static_cast<int>(index), (*bytes)[index], true);
    }
    advance(*length);
    return true;
}

bool DisplayWriter::setBufferAddress() {
    const std::optional<ByteView> bytes = data_.readBytes(2);
    if (!bytes) return reject(order::kSetBufferAddress, detail::kBadPosition);
    // Row 1, column 0 stands for the position before the first, so that a field can begin at 0.
    if ((*bytes)[0] == 1 && (*bytes)[1] == 0) {
        address() = -1;
        return true;
    }
    const int row = (*bytes)[0];
    const int column = (*bytes)[1];
    if (row < 1 || row > session_.rows() || column < 1 || column > session_.columns()) {
        return reject(order::kSetBufferAddress, detail::kBadPosition);
    }
    address() = (row - 1) * session_.columns() + column - 1;
    return true;
}

bool DisplayWriter::writeExtendedAttribute() {
    const std::optional<ByteView> bytes = data_.readBytes(2);
    if (!bytes) return reject(order::kWriteExtendedAttribute, detail::kBadPosition);
    const Byte type = (*bytes)[0];
    const Byte value = (*bytes)[1];
    const int position = std::max(address(), 0);
    if (type == 0x01 && value >= 0x80 && value <= 0x9F)
        session_.planes().extendedAttributes[position] = value;
    if (type == 0x03 && value >= 0x80 && value <= 0x8F) session_.planes().characterSets[position] = value;
    return true;
}

// The later order decides: Insert Cursor after Move Cursor clears cursorMoved_, so finish may
// place the cursor again.
bool DisplayWriter::insertCursor(bool move) {
    const std::optional<int> position = readPosition();
    if (!position) return reject(move ? order::kMoveCursor : order::kInsertCursor, detail::kBadPosition);
    if (move) {
        session_.screen().cursor = *position;
        cursorMoved_ = true;
    } else {
        session_.screen().insertCursor = *position;
        cursorMoved_ = false;
    }
    return true;
}

// Reads the optional format and control words, the attribute and the length, then draws an
// attribute cell on each side of the field. At address 10 with length 5 the attribute goes to 10,
// the field covers 11 to 15 and the closing attribute lands on 16. Rejections come before the
// planes are touched.
bool DisplayWriter::startField() {
    std::optional<std::uint16_t> formatWord;
    std::uint16_t controlWord = 0;
    if (const std::optional<Byte> next = data_.peek(); next && (*next & 0xC0) == 0x40) {
        formatWord = data_.readWord();
        if (!formatWord) return reject(order::kStartField, detail::kBadAttribute);
        while (const std::optional<Byte> control = data_.peek()) {
            if ((*control & 0xC0) != 0x80) break;
            const std::optional<std::uint16_t> word = data_.readWord();
            if (!word) return reject(order::kStartField, detail::kBadAttribute);
            if (HighByte(*word) == 0x80) controlWord = *word;
        }
    }
    const std::optional<Byte> attribute = data_.readByte();
    if (!attribute || *attribute < 0x20 || *attribute > 0x3F)
        return reject(order::kStartField, detail::kBadAttribute);
    const std::optional<std::uint16_t> length = data_.readWord();
    if (!length || *length == 0) return reject(order::kStartField, detail::kZeroFieldLength);
    // Equality is allowed: a field may put its attribute on the cell that closes the previous one.
    if (address() < previousFieldEnd_) return reject(order::kStartField, detail::kFieldBeforePrevious);
    const int end = address() + *length + 1;
    // An end equal to the size is valid; the field then runs through the last position and gets no
    // closing attribute.
    if (end > size()) return reject(order::kStartField, detail::kFieldBeyondScreen);

    FieldList& list = session_.fields();
    const int first = address() + 1;
    const int existing = FieldEntryStartingAt(session_, first);
    // A field that starts where an entry already does keeps that entry's length and control word.
    // A missing format word sets the entry's to 0.
    if (existing < list.count) {
        list.entries[existing].formatWord = formatWord.value_or(0);
        list.entries[existing].extendedAttribute = *attribute;
    } else if (formatWord) {
        FieldEntry* added = nullptr;
        if (!Add5250Field(session_, first, *length, &added))
            return reject(order::kStartField, detail::kFormatTableFull);
        // Null when the field starts inside the last entry: its attributes are still drawn, but it
        // gets no entry of its own.
        if (added) {
            added->formatWord = *formatWord;
            added->controlWord = controlWord;
            added->extendedAttribute = *attribute;
        }
    }
    if (!(cc2_ & cc2::kUnlock)) SetKeyboardLock(session_, KeyboardLock::System);
    session_.screen().aid = 0;

    // A field that begins at position 0 has no cell before it, so its attribute goes to the last
    // one, 1919 on a screen of 1920.
    const int attributeAt = address() < 0 ? size() - 1 : address();
    store(attributeAt, *attribute, false);
    session_.screen().lastAttributePosition = address();
    if (end < size()) {
        store(end, kBlankAttribute, false);
        previousFieldEnd_ = end;
    }
    // Points at the field's first position, not behind its end, so the data that follows fills the
    // field.
    address() = address() < 0 ? 0 : address() + 1;
    if (address() >= size()) address() = 0;
    return true;
}

bool DisplayWriter::data(Byte byte) {
    startAtFirstPosition();
    // Other codes below 0x20 leave their cell unchanged but still move the address by one.
    const bool stored = byte == 0x00 || byte == 0x1C || byte == 0x1F || byte >= 0x20;
    if (stored) {
        if (address() >= size()) return reject(byte, detail::kBeyondScreen);
        store(address(), byte, false);
    }
    advance();
    return true;
}

void DisplayWriter::finish() {
    ScbScreenState& screen = session_.screen();
    if (Has5250State(session_, Tn5250State::UnlockedByWrite) && !(cc2_ & cc2::kKeepCursor) && !cursorMoved_) {
        screen.cursor = FirstInputPosition(session_);
    }
    if (session_.block().options.capturing && !IsDisabled(Feature::Capturing) && !session_.isTransferring()) {
        CaptureScreen(session_);
    }
    // The flag set below makes this happen once until something clears it. A lock other than
    // WaitingForHost, such as the System lock from startField, is kept.
    if (!screen.hostDataReceived) {
        if (screen.keyboardLock == KeyboardLock::WaitingForHost)
            SetKeyboardLock(session_, KeyboardLock::Free);
        screen.hostDataReceived = true;
        AnnounceFirstHostData(session_);
    }
}

bool DisplayWriter::run() {
    const std::optional<std::uint16_t> controls = data_.readWord();
    if (!controls) return reject(command::kWriteToDisplay, detail::kNoEscape);
    cc2_ = LowByte(*controls);
    Apply5250ControlCharacters(session_, *controls);
    while (const std::optional<Byte> next = data_.peek()) {
        // The escape is only peeked at, so the caller finds it as the next unread byte.
        if (*next == kEscape) break;
        data_.skip(1);
        bool ok = true;
        switch (*next) {
            case order::kStartOfHeader: ok = startOfHeader(); break;
            case order::kRepeatToAddress: ok = repeatToAddress(); break;
            case order::kEraseToAddress: ok = eraseToAddress(); break;
            case order::kTransparentData: ok = transparentData(); break;
            case order::kSetBufferAddress: ok = setBufferAddress(); break;
            case order::kWriteExtendedAttribute: ok = writeExtendedAttribute(); break;
            case order::kInsertCursor: ok = insertCursor(false); break;
            case order::kMoveCursor: ok = insertCursor(true); break;
            case order::kStartField: ok = startField(); break;
            default: ok = data(*next); break;
        }
        if (!ok) return false;
    }
    finish();
    return true;
}

}  // namespace

void RejectOrder(Session& session, Byte code, unsigned detailCode) {
    tprintf("[%i] Order Reject. Order 0x%2.2X, AS Flags 0x%8.8lX, Rc %i %i\r\n", session.number(), code,
            static_cast<unsigned long>(State5250(session).state), kDataCategory, detailCode);
    Report5250Error(session, kDataCategory, detailCode);
}

bool WriteToDisplay(Session& session, ByteReader& data) {
    return DisplayWriter(session, data).run();
}

}  // namespace vantro::tn5250
