// The screen as lines of plain text, as it is saved to a file, written to a port or printed raw.
#pragma once

#include <string>

#include "engine/session.h"

namespace vantro {

enum class ScreenTextTarget { File, Printer };

// Every row without its trailing blanks, each ending CR LF. A file gets a dashed rule and the status line
// after the rows when "Capture OIA" is on and the screen shows a status line; otherwise the text ends
// with a form feed when the profile's "Print Raw Formfeed" is on.
std::string ScreenAsText(Session& session, ScreenTextTarget target);

// The VT or line-mode row of the cursor, all its positions, without its trailing blanks and nulls, ending CR
// LF.
std::string CursorRowText(const Session& session);

}  // namespace vantro
