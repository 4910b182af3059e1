// The emulator's side of the graphics library beyond what the engines call through the front end: the
// library's end, the session windows it draws on, and the picture that the painter shows under the text.
#pragma once

#include <windows.h>

#include <span>

#include "engine/session.h"

namespace vantro {

// At shut-down, when the library was loaded.
void UnloadGraphicsLibrary();
// A session window that the library should know of, once the session has its window.
void SetGraphicsWindow(Session& session);
// After the cell size or the window size changed.
void ReattachGraphics(Session& session);
// Frees the session's picture; when the session block is freed.
void ReleaseGraphicsBitmap(Session& session);
// Copies the session's picture into the device context under the terminal area.
void PaintGraphicsBitmap(Session& session, HDC dc);
// Around the emulator's own drawing and on focus changes, while GIN is enabled.
void ShowGinCursor(Session& session);
void HideGinCursor(Session& session);
// Mouse input over the terminal area while the GIN cursor is shown; true when the message is taken.
bool HandleGinMouse(Session& session, UINT message, WPARAM keys, LPARAM position);
// Cells of a programmed-symbol set: each byte stands for the symbol 0x40 above it. False when the library
// is not loaded, so nothing was drawn. The colour byte holds the background in its low half.
bool DrawProgrammedSymbols(HDC dc, int x, int y, std::span<const Byte> text, int store, Byte colours);

}  // namespace vantro
