// The mouse and the clipboard of a session window: marking with the mouse and the keys, drawing the
// marking by exclusive-or, dragging marked text, the mouse actions, and the Edit menu's commands.
// ClearSelection is declared in engine/frontend.h.
#pragma once

#include <windows.h>

#include <optional>

#include "engine/session.h"
#include "shared/function_code.h"
#include "shared/menu_command_id.h"

namespace vantro {

// Every mouse message of the session window. Key-state flags and the point as the message gave them.
void OnSessionMouse(Session& session, UINT message, WPARAM keys, POINT client);

// Draws the marking once more, as it is: after a screen that the block-mode painter does not draw was
// painted over it.
void RedrawMarking(Session& session);
// The block-mode painter drew count cells from the position, on one row: the part of the marking over
// them is drawn again, so that erasing the marking later by exclusive-or leaves them as painted.
void RedrawMarkingOverCells(Session& session, HDC dc, int position, int count);

// Edit-SelectAll.
void MarkWholeScreen(Session& session);
// The pop-up menu of the session's kind at the last mouse position; its commands come to the window.
void ShowTrackMenu(Session& session);
// Select-Line ... Select-Word-Right; nothing for any other code.
std::optional<KeyResult> RunSelectionFunction(Session& session, FunctionCode code);

// Copy, Cut, Delete and Copy Append on the marking.
void CopySelection(Session& session, MenuCommandId command);
// Paste, Paste Overlay, Paste Continue and Insert (which pastes inserting).
void PasteCommand(Session& session, MenuCommandId command);
// Whether the last paste stopped early, so that Paste Continue has something to do.
bool CanContinuePaste();
// The Paste Special dialog: the mode and separator chosen are kept and pasted with.
void PasteSpecialCommand(Session& session);

// The bitmap announced by a copy, when another program asks for it; the clipboard is open.
void RenderClipboardFormat(Session& session, UINT format);

// The registered private clipboard format.
UINT PrivateClipboardFormat();

}  // namespace vantro
