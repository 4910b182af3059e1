#include "engine/telnet/send.h"
#include "engine/tn3270/inbound.h"

namespace vantro {

void SendInboundRecord(Session& session, ByteView record) {
    // The internal prefix, the record type and the kind, is ours alone.
    if (record.size() >= 2 && record[0] == 0xC4) record = record.subspan(2);
    NetSend(session, record);
}

}  // namespace vantro
