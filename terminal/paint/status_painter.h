// Drawing the status row, and the small drawing services that the painters share.
#pragma once

#include <windows.h>

#include <string_view>

#include "engine/session.h"

namespace vantro {

void DrawStatusLine(Session& session, bool withSeparator);
// Draws one indicator with the value given; the lock codes are indicators of their own.
void DrawStatusIndicator(Session& session, int value, int indicator);
void DrawCursorPosition(Session& session, int position);
// Free text over the status row, until the row is drawn again.
void ShowStatusText(Session& session, std::string_view text);
void SetStatusColors(Session& session, HDC dc);

void DrawCrosshair(Session& session, bool shown);
void DrawWindowBackground(Session& session, HDC dc);
// A one-pixel line in the logical colour under a run of cells whose top is y.
void DrawUnderline(Session& session, HDC dc, int y, int x, int width, int color);

// The status row and, for block-mode sessions, the whole grid, with the caret placed again.
void RedrawSessionScreen(Session& session, bool withSeparator);

}  // namespace vantro
