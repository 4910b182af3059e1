// DFT mode: the host moves the file with file-transfer structured fields, and each is answered with an
// inbound structured field.
#pragma once

#include "engine/session.h"
#include "shared/bytes.h"

namespace vantro {

// One structured field, whole from its length; the one-byte record 0xFF asks for the last Get block again.
void HandleDftField(Session& session, ByteView field);

}  // namespace vantro
