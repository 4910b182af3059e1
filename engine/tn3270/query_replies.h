// The replies to a Read Partition query.
#pragma once

#include "engine/session.h"
#include "shared/bytes.h"

namespace vantro {

// Appends the replies that the Read Partition structured field asks for; the Null reply when it asks
// for none that this terminal has.
void AppendQueryReplies(const Session& session, ByteView readPartition, Bytes& out);

}  // namespace vantro
