// The 3270 data-stream interpreter: host records in, changed planes, cursor and keyboard state out.
#pragma once

#include <optional>

#include "engine/screen/changes.h"
#include "engine/session.h"
#include "shared/bytes.h"

namespace vantro {

inline constexpr Byte kRecordType3270 = 0xC4;

// One record as the telnet layer hands it over: 0xC4, the command byte and the rest. Records that are
// too short or of another type are ignored. Gives the error that ended the record, if any; the error is
// also kept in the session and shown on the status line until the next record.
DataStreamError Process3270Record(Session& session, ByteView record);

enum class CommandResult { Done = 0, UnknownCommand = 1, OrderFailed = 3 };

// One command: its byte, the WCC and the orders. Also used for the Outbound 3270DS structured field.
CommandResult Process3270Command(Session& session, ByteView bytes);

// The position moved by the step, wrapped once round the screen.
int StepPosition(const Session& session, int position, int step);

enum class MdtAction { Keep = 0, Reset = 1, Set = 2 };

// Nulls the unprotected positions from `from` up to `to` (wrapping; equal positions cover the whole
// screen) and gives the first position erased, or 0 when none was.
int EraseUnprotectedRange(Session& session, int from, int to, MdtAction mdt, bool clearExtended);

// Buffer addresses on the wire: 12-bit coded below 4096, 14-bit binary above.
void Encode3270Address(Bytes& out, int position);
// Nothing when the two bytes are not there.
std::optional<int> Read3270Address(ByteReader& record);

// The six-bit value through the address code table, as addresses and inbound attributes use it.
Byte AddressCode(unsigned sixBits);

}  // namespace vantro
