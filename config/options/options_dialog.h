// The options dialog, which edits every setting of one session on a copy of its profile, and the second
// container of the VT pages, which adds the pages of the stored encryption and Kerberos settings.
#pragma once

#include <windows.h>

#include "engine/session.h"

namespace vantro {

// The dialog "NEWOPTIONS" over the session's pages: those of its terminal class, less the disabled
// categories. Gives IDOK when the settings were taken over, else 0. Only the settings that were changed
// in the dialog reach the session, so what the host did meanwhile stays; a setting that sizes the screen
// is taken into use through the routine that resizes it, or at the next connect while connected.
INT_PTR ShowOptionsDialog(Session& session);

// The VT options container: the VT pages and the two security pages, whose values are stored in the
// profile and nothing more (the connection is not encrypted). Same results as ShowOptionsDialog.
INT_PTR ShowVtOptionsDialog(Session& session);

}  // namespace vantro
