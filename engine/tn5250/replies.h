// The records that a 5250 session sends to the host: read replies, error reports, Attention, Test Request
// and the System Request line.
#pragma once

#include "engine/session.h"
#include "shared/bytes.h"

namespace vantro {

namespace aid5250 {
inline constexpr Byte kNone = 0x00;
inline constexpr Byte kEnter = 0xF1;
inline constexpr Byte kHelp = 0xF3;
inline constexpr Byte kRollDown = 0xF4;
inline constexpr Byte kRollUp = 0xF5;
inline constexpr Byte kPrint = 0xF6;
inline constexpr Byte kRecordBackspace = 0xF8;
inline constexpr Byte kClear = 0xBD;
inline constexpr Byte kPa1 = 0x6C;
inline constexpr Byte kPa2 = 0x6E;
inline constexpr Byte kPa3 = 0x6B;
inline constexpr Byte kStructuredField = 0x88;
// The code of Pf1 to Pf24.
Byte ProgramFunction(int number);
}  // namespace aid5250

// The read commands that a reply answers; 0 is a key pressed with no read pending.
namespace read5250 {
inline constexpr Byte kNone = 0x00;
inline constexpr Byte kInputFields = 0x42;
inline constexpr Byte kMdtFields = 0x52;
inline constexpr Byte kMdtAlternate = 0x82;
inline constexpr Byte kImmediate = 0x72;
inline constexpr Byte kModifiedImmediateAlternate = 0x83;
}  // namespace read5250

inline constexpr int k5250HeaderSize = 10;
// The header flag of a reply typed on the System Request line.
inline constexpr Byte kSystemRequestFlag = 0x04;

// Operator-error codes: the four decimal digits packed.
enum class OperatorError5250 : std::uint16_t {
    DisplayedCode = 0x0000,
    IoField = 0x0004,
    NotInInputField = 0x0005,
    SystemRequestKey = 0x0006,
    MandatoryEnter = 0x0007,
    AlphaOnly = 0x0008,
    NumericOnly = 0x0009,
    SignedNumeric = 0x0010,
    SignPosition = 0x0011,
    NoRoomToInsert = 0x0012,
    MandatoryFill = 0x0014,
    FieldMinus = 0x0016,
    FieldExitPosition = 0x0017,
    FieldExitRequired = 0x0018,
    DupNotAllowed = 0x0019,
    MandatoryEnterEmpty = 0x0021,
    DigitsOnly = 0x0024,
};

// The TN5250 header of a record for the host, in front of `data` bytes.
void Put5250RecordHeader(Bytes& record, std::size_t dataLength, Byte flags, Byte opcode);
// Sends header and data as one record.
void Send5250Record(Session& session, ByteView data, Byte flags, Byte opcode);

// Sends an operator-error report, or a negative response to the data stream with its category and detail.
// False when the session is not invited, and then nothing is sent. The displayed code stands for the
// code shown on the error line, which is then given back.
bool Report5250Error(Session& session, OperatorError5250 code);
bool Report5250Error(Session& session, unsigned category, unsigned detail);

bool Send5250Attention(Session& session);
bool Send5250TestRequest(Session& session);
bool Enter5250SystemRequest(Session& session);

// The keyboard locks while the host answers.
void Send5250Aid(Session& session, Byte aid, Byte readCommand);
// Sends the fields that the read command asks for, with the cursor and AID in front.
void Send5250ReadReply(Session& session, Byte aid, Byte readCommand);

}  // namespace vantro
