// The macro recorder's side of the host keys. Recording comes with macros; until then no session
// records, and an AID has no recording to wait for.
#include "engine/frontend.h"
#include "engine/session.h"

namespace vantro {

void RecordMacroWait(Session&) {}

}  // namespace vantro
