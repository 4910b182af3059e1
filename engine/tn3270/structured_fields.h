// Write Structured Field records: routing, Set Reply Mode, Read Partition and the query replies.
#pragma once

#include "engine/session.h"
#include "shared/bytes.h"

namespace vantro {

enum class ReplyMode : Byte { Field = 0, ExtendedField = 1, Character = 2 };

// The structured fields of a record, from the first one on (after the command byte).
DataStreamError Process3270StructuredFields(Session& session, ByteView fields);

// Answers a Read Partition query; an empty field answers the saved one again.
DataStreamError Send3270QueryReply(Session& session, ByteView readPartition);

void BuildOemAuxDeviceReply(const Session& session, Bytes& out);

}  // namespace vantro
