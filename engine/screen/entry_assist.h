// Entry assist: margins, tab stops, a bell column and word wrap for documents typed into input fields
// that span several rows. The keyboard calls these only while the profile's "Entry Assist" is on, but
// for Tab, Back-Tab and Newline, which fall back to the plain field moves.
#pragma once

#include "engine/session.h"

namespace vantro {

// After a character was stored in overtype mode with the cursor on it: at the right margin, moves the
// word being typed to the next row of the field and the cursor behind it. True when the cursor moved.
bool WordWrapOnType(Session& session, int& cursor, Byte character, bool forced);

enum class InsertRoom { None = -1, NotHandled = 0, Made = 1 };

// Before a character is inserted at the cursor: opens a null position there, pushing the row's last word
// down into the field's next row when the row is full. The cursor follows text that moves.
InsertRoom InsertWithWordWrap(Session& session, int& cursor, Byte character, bool forced);

int TabToStop(Session& session, int position);
int BackTabToStop(Session& session, int position);
int NewLineToMargin(Session& session, int position);

}  // namespace vantro
