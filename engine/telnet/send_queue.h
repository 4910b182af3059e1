// The bytes that wait for the socket, kept as the units they were queued in, so that nothing put in
// front can split a record that is partly sent.
#pragma once

#include <cstddef>
#include <deque>

#include "engine/telnet/send.h"
#include "shared/bytes.h"

namespace vantro {

class SendQueue {
public:
    // In front goes behind a unit that is partly sent and behind the units put in front before it, so
    // replies keep the order of their requests.
    void push(Bytes unit, SendPlace place);

    bool empty() const { return units_.empty(); }
    // The unsent bytes of the first unit.
    ByteView next() const;
    // The socket took this many bytes of next().
    void consume(std::size_t count);
    void clear();

private:
    struct Unit {
        Bytes bytes;
        bool inFront;
    };

    std::deque<Unit> units_;
    std::size_t sentOfFirst_ = 0;
};

}  // namespace vantro
