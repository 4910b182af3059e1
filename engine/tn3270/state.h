// What a 3270 session keeps between records beyond its shared block.
#pragma once

#include <array>

#include "engine/session.h"
#include "engine/tn3270/structured_fields.h"

namespace vantro {

struct Tn3270State {
    Byte lastCommand = 0;
    Byte lastWcc = 0;
    // The last write held Set Buffer Address orders only, so a Read Buffer starts at the buffer address.
    bool readBufferFromAddress = false;
    ReplyMode replyMode = ReplyMode::Field;
    // The attribute types listed with character reply mode; 0 marks an unused slot.
    std::array<Byte, 5> replyAttributeTypes{};
    // A Read Partition Query was answered; a Read Modified before the next write answers it again.
    bool queryReplyPending = false;
    // Highlighting, colour, character set and transparency as last sent in this inbound record.
    std::array<Byte, 4> lastSentAttributes{};
    Bytes savedReadPartition;
    bool inStructuredField = false;
    // The field chosen by the selector pen, for its attention record; -1 when none.
    int selectorPenField = -1;
};

inline Tn3270State& State3270(Session& session) {
    return session.state<Tn3270State>();
}

inline const Tn3270State& State3270(const Session& session) {
    return session.state<Tn3270State>();
}

}  // namespace vantro
