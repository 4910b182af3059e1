// The rectangle commands of a VT session: copy, fill, erase and the change or reversal of renditions, in
// page rows and columns as the host gives them. Each ends by marking the whole screen.
#pragma once

#include "engine/session.h"
#include "engine/vt/vt_codes.h"

namespace vantro {

// Top, left, bottom, right, source page, destination top, destination left, destination page.
void VtCopyRect(Session& session, const VtParams& params);
// Character, top, left, bottom, right.
void VtFillRect(Session& session, const VtParams& params);
// Top, left, bottom, right. A selective erase blanks only unprotected characters and keeps attributes.
void VtEraseRect(Session& session, const VtParams& params, bool selective);
// Top, left, bottom, right, renditions to set, renditions to clear.
void VtChangeRectAttrs(Session& session, const VtParams& params);
// Top, left, bottom, right, renditions to toggle.
void VtReverseRectAttrs(Session& session, const VtParams& params);

}  // namespace vantro
