// The records that a 3270 session sends to the host: read replies, attention keys and SSCP-LU text.
#pragma once

#include "engine/session.h"
#include "shared/bytes.h"

namespace vantro {

// Attention identifiers.
namespace aid {
inline constexpr Byte kNone = 0x60;
inline constexpr Byte kEnter = 0x7D;
inline constexpr Byte kPa1 = 0x6C;
inline constexpr Byte kPa2 = 0x6E;
inline constexpr Byte kPa3 = 0x6B;
inline constexpr Byte kClear = 0x6D;
inline constexpr Byte kTestRequest = 0xF0;
inline constexpr Byte kSelectorPen = 0x7E;
inline constexpr Byte kSysReq = 0xE8;
inline constexpr Byte kStructuredField = 0x88;
// The code of Pf1 to Pf24.
Byte ProgramFunction(int number);
}  // namespace aid

// The second byte of the internal prefix that every record for the host starts with, after 0xC4.
enum class InboundKind : Byte { SscpLuText = 0x00, ReadBuffer = 0x02, ReadModified = 0x06 };

enum class ReadType { Buffer = 0, Modified = 1, SelectorPen = 2, ModifiedAll = 3 };

// Builds the reply and sends it with the AID: 0 means the session's stored AID, any other is stored first.
// The record is always sent whole, however large the screen and reply mode make it.
void Build3270InboundRecord(Session& session, ReadType type, Byte code = 0);

// What one position contributes; advances the position, wrapping.
void Append3270PositionData(Session& session, int& position, Bytes& out, ReadType type);

// The positions to send for the field whose attribute stands at the position, the attribute included.
int MeasureField(const Session& session, int attributePosition, bool keepTrailingNulls);

// The text part of an SSCP-LU record: the non-null characters from the buffer address up to the cursor.
void CollectSscpLuText(const Session& session, Bytes& out);

// The one hand-off to the telnet layer: the record with its two-byte internal prefix.
void SendInboundRecord(Session& session, ByteView record);
// The text typed on an SSCP-LU screen, for the host.
void SendSscpLuInput(Session& session);
// The Attention key: IAC IP under TN3270E, otherwise a break in the form that "Attn Format" names.
void TelnetSendAttention(Session& session);

}  // namespace vantro
