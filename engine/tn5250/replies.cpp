#include "engine/tn5250/replies.h"

#include <algorithm>

#include "engine/frontend.h"
#include "engine/screen/changes.h"
#include "engine/screen/ebcdic.h"
#include "engine/screen/fields.h"
#include "engine/telnet/send.h"
#include "engine/tn5250/interpreter.h"
#include "engine/tn5250/state.h"

namespace vantro {
namespace {

constexpr Byte kSetBufferAddress = 0x11;
using ebcdic::kBlank;
using ebcdic::kMinus;
constexpr Byte kSystemRequestAttribute = 0x34;
constexpr Byte kErrorFlag = 0x01;
constexpr Byte kAttentionFlag = 0x40;
constexpr Byte kTestRequestFlag = 0x02;

bool Invited(const Session& session) {
    return !Has5250State(session, Tn5250State::NotInvited);
}

void SendFlagsOnly(Session& session, Byte flags) {
    Bytes record;
    Put5250RecordHeader(record, 0, flags, 0);
    NetSend(session, record);
}

// The code of the error line: the four characters after its first position, by their low digits.
unsigned DisplayedCode(const Session& session) {
    const int start = ErrorRow5250(session) * session.columns();
    unsigned code = 0;
    for (int index = 1; index <= 4; ++index) {
        const int position = start + index;
        const Byte character = position < session.screenSize() ? session.planes().characters[position] : 0;
        code = code << 4 | (character & 0x0F);
    }
    return code;
}

bool SendErrorRecord(Session& session, unsigned code, std::optional<unsigned> detail) {
    if (!Invited(session)) return false;
    Tn5250Context& context = State5250(session);
    context.state &= ~Tn5250State::FieldExitRequired;
    Bytes data;
    AppendWord(data, code);
    if (detail) AppendWord(data, *detail);
    Send5250Record(session, data, kErrorFlag, 0);
    return true;
}

// The format-table entries in the order the host asked for; a chain that leaves the table ends there.
std::vector<int> FieldOrder(const Session& session) {
    const FieldList& list = session.fields();
    const int count = std::clamp(list.count, 0, kMaxFields);
    std::vector<int> order;
    const int start = State5250(session).resequenceStart;
    if (start == 0) {
        for (int index = 0; index < count; ++index) order.push_back(index);
        return order;
    }
    int index = start - 1;
    while (index >= 0 && index < count && static_cast<int>(order.size()) < count) {
        order.push_back(index);
        const unsigned word = list.entries[index].controlWord;
        if (HighByte(word) != 0x80) {
            ++index;
        } else if (LowByte(word) == 0xFF) {
            break;
        } else {
            index = LowByte(word) - 1;
        }
    }
    return order;
}

struct ReplyShape {
    bool modifiedOnly = true;
    bool setBufferAddress = true;
    bool nullsAsBlanks = true;
};

ReplyShape ShapeOf(Byte readCommand, bool systemRequest) {
    if (systemRequest) return {.modifiedOnly = true, .setBufferAddress = false, .nullsAsBlanks = true};
    switch (readCommand) {
        case read5250::kInputFields:
        case read5250::kImmediate:
        case read5250::kModifiedImmediateAlternate:
            return {.modifiedOnly = false, .setBufferAddress = false, .nullsAsBlanks = true};
        case read5250::kNone: return {.modifiedOnly = true, .setBufferAddress = true, .nullsAsBlanks = false};
        default: return {};
    }
}

bool SendsFieldData(const Session& session, Byte aid) {
    if (aid == aid5250::kHelp || aid == aid5250::kClear || aid == aid5250::kPrint) return false;
    for (int number = 1; number <= 24; ++number) {
        if (aid == aid5250::ProgramFunction(number)) {
            return !(State5250(session).commandKeyMask & (1u << (number - 1)));
        }
    }
    return true;
}

// False when a mandatory-enter field is empty; nothing is added then.
bool AppendField(const Session& session, const FieldEntry& entry, const ReplyShape& shape, Bytes& out) {
    const std::span<const Byte> characters = session.planes().characters;
    const int first = std::clamp(entry.first, 0, session.screenSize());
    const int end = std::clamp(entry.first + entry.length, first, session.screenSize());
    const bool signedNumeric = (entry.formatWord & ffw::kShiftMask) == ffw::shift::kSignedNumeric;
    const int dataEnd = signedNumeric && end > first ? end - 1 : end;
    Bytes field(characters.begin() + first, characters.begin() + dataEnd);
    if (signedNumeric && dataEnd < end && characters[dataEnd] == kMinus && !field.empty()) {
        field.back() = (field.back() & 0x0F) | 0xD0;
    }
    const bool empty = std::ranges::all_of(field, [](Byte byte) { return byte == 0; });
    if ((entry.formatWord & ffw::kMandatoryEnter) && empty) return false;
    if (shape.modifiedOnly) {
        while (!field.empty() && field.back() == 0) field.pop_back();
    }
    if (shape.nullsAsBlanks) std::ranges::replace(field, Byte{0}, kBlank);
    if (shape.setBufferAddress) {
        Append(out, {kSetBufferAddress, static_cast<Byte>(first / session.columns() + 1),
                     static_cast<Byte>(first % session.columns() + 1)});
    }
    Append(out, field);
    return true;
}

}  // namespace

namespace aid5250 {
Byte ProgramFunction(int number) {
    return static_cast<Byte>(number <= 12 ? 0x30 + number : 0xB0 + number - 12);
}
}  // namespace aid5250

void Put5250RecordHeader(Bytes& record, std::size_t dataLength, Byte flags, Byte opcode) {
    AppendWord(record, static_cast<unsigned>(dataLength + k5250HeaderSize));
    Append(record, {0x12, 0xA0, 0x00, 0x00, 0x04, flags, 0x00, opcode});
}

void Send5250Record(Session& session, ByteView data, Byte flags, Byte opcode) {
    Bytes record;
    Put5250RecordHeader(record, data.size(), flags, opcode);
    Append(record, data);
    NetSend(session, record);
}

bool Report5250Error(Session& session, OperatorError5250 code) {
    if (!Invited(session)) return false;
    unsigned value = ToInt(code);
    if (code == OperatorError5250::DisplayedCode) {
        value = DisplayedCode(session);
        Restore5250ErrorLine(session);
        State5250(session).state |= Tn5250State::ErrorCodeReported;
    }
    return SendErrorRecord(session, value, std::nullopt);
}

bool Report5250Error(Session& session, unsigned category, unsigned detail) {
    return SendErrorRecord(session, category, detail);
}

bool Send5250Attention(Session& session) {
    if (!Invited(session)) return false;
    SendFlagsOnly(session, kAttentionFlag);
    return true;
}

bool Send5250TestRequest(Session& session) {
    if (!Invited(session)) return false;
    State5250(session).state &= ~Tn5250State::FieldExitRequired;
    SendFlagsOnly(session, kTestRequestFlag);
    return true;
}

bool Enter5250SystemRequest(Session& session) {
    if (!Invited(session)) return false;
    Save5250ErrorLine(session);
    const int start = ErrorRow5250(session) * session.columns();
    const ScreenPlanes& planes = session.planes();
    for (const std::span<Byte> plane : {planes.characters, planes.extendedAttributes, planes.fieldAttributes,
                                        planes.characterSets, planes.outlines}) {
        std::fill_n(plane.begin() + start, session.columns(), 0);
    }
    FieldList& list = session.fields();
    list.entries[0] = {.first = start + 1, .length = session.columns() - 2};
    list.count = 1;
    session.screen().cursor = start + 1;
    Tn5250Context& context = State5250(session);
    context.state |= Tn5250State::SystemRequestLine;
    context.state &= ~Tn5250State::FieldExitRequired;
    planes.characters[start] = kSystemRequestAttribute;
    ClearChangeMarks(session);
    MarkChanged(session, start);
    RepaintScreen(session);
    SetSessionCaret(session);
    return true;
}

void Send5250Aid(Session& session, Byte aid, Byte readCommand) {
    SetKeyboardLock(session, KeyboardLock::WaitingForHost);
    session.screen().aid = aid;
    Send5250ReadReply(session, aid, readCommand);
}

void Send5250ReadReply(Session& session, Byte aid, Byte readCommand) {
    const bool systemRequest = Has5250State(session, Tn5250State::SystemRequestLine);
    const ReplyShape shape = ShapeOf(readCommand, systemRequest);
    const int cursor = std::clamp(session.screen().cursor, 0, std::max(session.screenSize() - 1, 0));
    Bytes data;
    if (!systemRequest) {
        Append(data, {static_cast<Byte>(cursor / session.columns() + 1),
                      static_cast<Byte>(cursor % session.columns() + 1), aid});
    }
    if (systemRequest || SendsFieldData(session, aid)) {
        for (const int index : FieldOrder(session)) {
            const FieldEntry& entry = session.fields().entries[index];
            if (shape.modifiedOnly && !(entry.formatWord & (ffw::kModified | ffw::kMandatoryEnter))) continue;
            if (!AppendField(session, entry, shape, data)) {
                Report5250Error(session, OperatorError5250::MandatoryEnter);
                return;
            }
        }
    }
    Byte flags = 0;
    Byte opcode = State5250(session).lastOpcode;
    if (systemRequest) {
        Restore5250ErrorLine(session);
        flags = kSystemRequestFlag;
        opcode = 0;
        SetKeyboardLock(session, KeyboardLock::Free);
    }
    Send5250Record(session, data, flags, opcode);
}

}  // namespace vantro
