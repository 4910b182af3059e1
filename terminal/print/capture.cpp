// The capture of what a session shows to its capture file. Capture is switched on from the File menu,
// which offers it once capture files are written; until then no session captures anything.
#include "engine/frontend.h"
#include "engine/session.h"

namespace vantro {

void CaptureScreen(Session&) {}
void CaptureWrite(Session&, ByteView) {}

}  // namespace vantro
