// The orders and data of one write command.
#pragma once

#include "engine/session.h"
#include "shared/bytes.h"

namespace vantro {

struct WriteOutcome {
    DataStreamError error = DataStreamError::None;
    // The write held Set Buffer Address orders and nothing else.
    bool onlySetBufferAddress = false;
    bool dataStored = false;
};

WriteOutcome InterpretOrders(Session& session, ByteReader& orders);

}  // namespace vantro
