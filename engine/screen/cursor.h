// Moving the cursor of a block-mode screen, by keys or by a point of the terminal grid.
#pragma once

#include "engine/session.h"

namespace vantro {

// The position brought back onto the screen, round either end; 0 for a screen of no size.
int WrapPosition(const Session& session, int position);

enum class CursorMove { Left, Right, Up, Down, Place };
enum class Caret { Place, Leave };

// Moves the position by count positions (left, right) or rows (up, down), wrapping around the screen,
// and makes it the cursor. With Caret::Place the caret follows and the bell column is tested.
void MoveCursor(Session& session, CursorMove move, int count, int& position, Caret caret = Caret::Place);
// The cursor to the cell under a point of the terminal grid, in pixels.
void MoveCursorToPoint(Session& session, int x, int y, Caret caret);

}  // namespace vantro
