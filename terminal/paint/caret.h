// The caret of a session window, at the cursor.
#pragma once

#include "engine/session.h"

namespace vantro {

// Reports the cursor change, redraws the cursor indicators and moves the caret to the row and column.
void SetSessionCaret(Session& session, int row, int column);

}  // namespace vantro
