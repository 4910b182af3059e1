// Sending to the host: telnet framing and the send queue of the connection.
#pragma once

#include "shared/bytes.h"

namespace vantro {

class Session;

enum class SendFraming {
    // Telnet commands and replies, sent as given.
    Raw,
    // Host data: the TN3270E header when that option is agreed, every IAC doubled, and IAC EOR behind a
    // record in block mode.
    Framed,
};

enum class SendPlace {
    // Behind the bytes that wait in the send queue.
    AtEnd,
    // In front of the waiting bytes, but never inside a record that is partly sent.
    InFront,
    // At once as out-of-band data, past the queue.
    Urgent,
};

enum class SendResult { Done, NoMemory };

// Frames the data and queues it for the host; the queue goes out as soon as the socket takes it and the
// received data is no longer being processed. A record is passed as the host receives it, without any
// prefix of our own: for a 3270 session in block mode, from the AID (or the structured field) on. Nothing
// is sent, and the result is Done, while the session is not connected or is a VT session that is not
// online.
SendResult NetSend(Session& session, ByteView data, SendFraming framing = SendFraming::Framed,
                   SendPlace place = SendPlace::AtEnd);

// Sends the pending bytes, unless the received data is still being processed.
void NetFlush(Session& session);

// While on, sends wait in the queue; switching it off sends them.
void NetSetInReceive(Session& session, bool on);

// The socket can take data again.
void OnSocketWritable(Session& session);

}  // namespace vantro
