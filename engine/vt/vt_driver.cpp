/*
 * Feeds received bytes to the session's VT parser, starting the VT session first if it is not
 * running.
 */
#include "engine/vt/vt_executor.h"
#include "engine/vt/vt_parser.h"
#include "engine/vt/vt_state.h"
#include "engine/vt/vt_terminal.h"

namespace vantro {

void VtDriveParser(Session& session, ByteView bytes) {
    VtState& state = VtStateOf(session);
    if (!state.started) VtStartSession(session);
    state.parser->feed(bytes);
}

}  // namespace vantro
