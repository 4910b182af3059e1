// Host printing through the session: print data that a Write carries between a start and a stop
// sequence, and print data of the PC-services structured field. It goes to the destination that the
// profile's "TPrint Output" names, between the profile's "Printer Init" and "Printer Deinit".
#pragma once

#include "engine/session.h"
#include "shared/bytes.h"

namespace vantro {

// Print data of a Write that follows the print marker; the host is answered in every case.
void PassPrintReceive(Session& session, ByteView bytes);
// The whole PC-services structured field whose service is printing.
void PrintHostPcData(Session& session, ByteView field);

void PassPrintStart(Session& session);
// False when the bytes did not reach an open destination.
bool PassPrintWrite(Session& session, ByteView bytes);
void PassPrintStop(Session& session);

// Erase/Write ends printing between a start and a stop sequence.
void StopTransparentPrinting(Session& session);
// The user asks that the PC-services print job end after the chunk that comes next.
void CancelHostPrinting(Session& session);

bool IsHostPrintOpen(const Session& session);

}  // namespace vantro
