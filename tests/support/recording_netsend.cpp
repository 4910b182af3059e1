// Stands in for the telnet layer's send routine until that layer frames records itself.
#include "engine/telnet/send.h"
#include "tests/support/recording_frontend.h"
#include "tests/support/test_data.h"

namespace vantro {

SendResult NetSend(Session&, ByteView data, SendFraming framing, SendPlace) {
    if (framing == SendFraming::Raw) {
        Append(test::Recorded().wire, data);
    } else {
        Append(test::Recorded().wire, test::TelnetRecord(data));
    }
    return SendResult::Done;
}

}  // namespace vantro
